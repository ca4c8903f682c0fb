// SPDX-License-Identifier: MIT
#include "table.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

#include "bench.hpp"

namespace decod::bench {
namespace {

// ReportRuns cuts this ending off a floor's name, so a benchmark and its floor share one name and
// Finalize can pair them by name and record count.
constexpr const char *kFloorSuffix = ".floor";

// The size test must come first: the sizes are unsigned, so for a shorter s the subtraction would
// wrap to a huge offset.
bool endsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The format must take exactly one double. Text beyond 31 characters is cut off by snprintf.
std::string format(const char *fmt, double v) {
  char text[32];
  std::snprintf(text, sizeof text, fmt, v);
  return text;
}

// The figure a ratio target is checked against, and the target's text.
struct Target {
  // While this is false, Finalize skips the target and neither counts nor prints it.
  bool applies;
  double limit;
  const char *what;
};

}  // namespace

bool TableReporter::ReportContext(const Context &context) {
  const auto &cpu = benchmark::CPUInfo::Get();
  auto &out = GetOutputStream();
  out << "decod-bench on " << cpu.num_cpus << " CPUs at "
      << format("%.0f", cpu.cycles_per_second / 1e6) << " MHz";
  for (const auto &cache : cpu.caches)
    out << ", L" << cache.level
        << (cache.type == "Instruction" ? "i"
            : cache.type == "Data"      ? "d"
                                        : "")
        << " " << cache.size / 1024 << " KiB";
  // The library leaves this list empty where it cannot read the load, and the heading then leaves
  // the part out.
  if (!cpu.load_avg.empty()) {
    out << "; load average";
    for (const double l : cpu.load_avg) out << " " << format("%.2f", l);
  }
  out << "\n";
  (void)context;
  // Returning false would tell the library not to run the benchmarks.
  return true;
}

// The library calls this repeatedly as results come in, so it just gathers rows. Nothing is
// printed before Finalize, because ratios and growth need the floor and the other record counts as
// well.
void TableReporter::ReportRuns(const std::vector<Run> &runs) {
  for (const Run &run : runs) {
    // With repetitions the median stands for the benchmark; without, its one run.
    const bool repeated = run.repetitions > 1;
    // With three repetitions the library reports three single runs plus aggregates such as mean
    // and median; one row comes of them.
    if (repeated && !(run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
      continue;
    if (!repeated && run.run_type != Run::RT_Iteration) continue;
    Row row;
    row.name = run.run_name.function_name;
    row.floor = endsWith(row.name, kFloorSuffix);
    if (row.floor) row.name.resize(row.name.size() - std::string(kFloorSuffix).size());
    // The argument text is the record count, "10000" giving 10000. A benchmark registered without
    // an argument counts as one record.
    row.records = std::stoll(run.run_name.args.empty() ? "1" : run.run_name.args);
    row.nsPerRecord = 0;
    row.family = run.family_index;
    row.instance = run.per_family_instance_index;
    if (run.error_occurred) {
      row.error = run.error_message;
    } else {
      const auto it = run.counters.find("per_record");
      // The counter is in seconds, the table in nanoseconds. A missing counter gives 0, which
      // Finalize treats as no figure.
      row.nsPerRecord = it == run.counters.end() ? 0 : it->second.value * 1e9;
    }
    rows_.push_back(row);
  }
}

void TableReporter::Finalize() {
  // Sorting has to come before the maps below are filled: they hold pointers into rows_, and
  // moving rows afterwards would leave them pointing at other rows.
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row &a, const Row &b) {
    return a.family != b.family ? a.family < b.family : a.instance < b.instance;
  });
  // Floors and the smallest count of each benchmark, to divide by.
  std::map<std::pair<std::string, int64_t>, const Row *> floors;
  std::map<std::string, const Row *> smallest;
  for (const Row &row : rows_) {
    if (row.floor) {
      floors[{row.name, row.records}] = &row;
    } else if (row.error.empty()) {
      // A new map entry starts as a null pointer, so the first row of a name is taken and later
      // ones replace it if their count is smaller. Rows with an error stay out, as they have no
      // time to divide by.
      const Row *&s = smallest[row.name];
      if (s == nullptr || row.records < s->records) s = &row;
    }
  }
  std::map<std::string, int64_t> largest;
  // A missing entry starts at 0. Rows with an error do count here, so when the largest count
  // failed, no smaller one takes over its growth target.
  for (const Row &row : rows_)
    if (!row.floor && row.records > largest[row.name]) largest[row.name] = row.records;

  auto &out = GetOutputStream();
  char line[256];
  std::snprintf(line, sizeof line, "%-34s %7s %10s %10s %7s %7s %7s  %s\n", "benchmark", "records",
                "ns/record", "floor ns", "x floor", "x first", "floor x", "target");
  out << "\n" << line;
  out << std::string(std::string(line).size() - 1, '-') << "\n";
  int checked = 0;
  std::vector<std::string> misses;
  for (const Row &row : rows_) {
    if (row.floor) continue;
    // A failed row has no figures to judge, so it goes straight to the misses and does not raise
    // the number of checked targets.
    if (!row.error.empty()) {
      std::snprintf(line, sizeof line, "%-34s %7lld  ERROR %s\n", row.name.c_str(),
                    static_cast<long long>(row.records), row.error.c_str());
      out << line;
      misses.push_back(row.name + "/" + std::to_string(row.records) + ": error");
      continue;
    }
    const Info *info = infoOf(row.name);
    // A name without an entry is held to the targets of a plain walk.
    const Kind kind = info ? info->kind : Kind::Walk;
    const auto f = floors.find({row.name, row.records});
    // Requiring a positive time also keeps the ratio below from dividing by zero.
    const bool haveFloor =
        f != floors.end() && f->second->error.empty() && f->second->nsPerRecord > 0;
    const double floorNs = haveFloor ? f->second->nsPerRecord : 0;
    const double ratio = haveFloor ? row.nsPerRecord / floorNs : 0;
    // Not null here: this row is no floor and has no error, so the loop above entered it or a
    // smaller one under its name.
    const Row *first = smallest[row.name];
    // Only benchmarks run at several record counts have a growth figure.
    const double growth = first && first->nsPerRecord > 0 && largest[row.name] > first->records
                              ? row.nsPerRecord / first->nsPerRecord
                              : 0;
    // The same for the floor: how much of the growth the bytes themselves bring (caches).
    const auto firstFloor = first ? floors.find({row.name, first->records}) : floors.end();
    // A floor of 2 ns at the smallest count and 3 ns at this one gives 1.5.
    const double floorGrowth =
        haveFloor && growth > 0 && firstFloor != floors.end() && firstFloor->second->nsPerRecord > 0
            ? floorNs / firstFloor->second->nsPerRecord
            : 0;

    // Which target this row is held to: the floor ratio at 10,000 records (texts: always), and
    // linearity at the largest count.
    Target floorTarget{false, 0, ""};
    Target growthTarget{false, 0, ""};
    if (kind == Kind::Text) floorTarget = {true, 2.0, "x floor <= 2"};
    if (kind == Kind::EntryWalk && row.records == 10000) floorTarget = {true, 2.0, "x floor <= 2"};
    if (kind == Kind::Walk && row.records == 10000) floorTarget = {true, 3.0, "x floor <= 3"};
    // A range against its C loop, at every record count.
    if (kind == Kind::Range) floorTarget = {true, 1.1, "x C <= 1.1"};
    if ((kind == Kind::EntryWalk || kind == Kind::Walk) && first &&
        row.records == largest[row.name] && row.records > first->records)
      growthTarget = {true, 1.5, "x first <= 1.5"};
    // A cursor walk: its growth beyond what the bytes themselves bring, the floor's growth (taken
    // as 1 where the floor grew less).
    double growthChecked = growth;
    if (kind == Kind::Step && first && row.records == largest[row.name] &&
        row.records > first->records) {
      growthTarget = {true, 1.3, "x first / floor x <= 1.3"};
      // Growth of 1.8 over a floor growth of 1.5 is checked as 1.2 and passes; over a floor growth
      // of 0.9 it stays 1.8 and misses.
      growthChecked = floorGrowth > 1 ? growth / floorGrowth : growth;
    }

    std::string target;
    const std::pair<Target, double> checks[] = {{floorTarget, ratio},
                                                {growthTarget, growthChecked}};
    for (const auto &[t, v] : checks) {
      if (!t.applies) continue;
      // Zero stands for a figure that could not be worked out, so a row whose floor is missing
      // counts as missed rather than as within the limit.
      const bool ok = v > 0 && v <= t.limit;
      ++checked;
      if (!ok) misses.push_back(row.name + "/" + std::to_string(row.records) + ": " + t.what);
      if (!target.empty()) target += ", ";
      target += std::string(t.what) + (ok ? " ok" : " MISSED");
    }
    // A count read from the header costs the same whatever the records: its figures are per call.
    const double scale = kind == Kind::Constant ? static_cast<double>(row.records) : 1.0;
    // Growth compares times per record, so it is scaled back to times per call. A call of 50 ns at
    // 10 and at 10000 records has 5 and 0.005 ns per record, a growth of 0.001; times 10000 / 10
    // that shows 1.00.
    const double shown = kind == Kind::Constant && first
                             ? growth * scale / static_cast<double>(first->records)
                             : growth;
    if (kind == Kind::Constant) target = "no walk: ns per call, not per record";

    const double floorShown = kind == Kind::Constant ? 0 : floorGrowth;
    // The strings made by format() live until this whole call ends, so their c_str() pointers are
    // valid while snprintf reads them.
    std::snprintf(line, sizeof line, "%-34s %7lld %10.3f %10s %7s %7s %7s  %s\n", row.name.c_str(),
                  static_cast<long long>(row.records), row.nsPerRecord * scale,
                  haveFloor ? format("%.3f", floorNs * scale).c_str() : "-",
                  haveFloor ? format("%.2f", ratio).c_str() : "-",
                  shown > 0 ? format("%.2f", shown).c_str() : "-",
                  floorShown > 0 ? format("%.2f", floorShown).c_str() : "-", target.c_str());
    out << line;
  }
  out << "\n" << checked << " targets checked, " << misses.size() << " missed\n";
  for (const std::string &m : misses) out << "  missed: " << m << "\n";
}

}  // namespace decod::bench
