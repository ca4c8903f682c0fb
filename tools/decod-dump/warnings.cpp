// SPDX-License-Identifier: MIT
#include "warnings.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace dump {

namespace {

struct Span {
  uint64_t begin;
  uint64_t end;  // one past the last byte
};

bool isCount(const Json &v) {
  return v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
}

bool isRecord(const Json &v) {
  return v.is_object() && v.contains("offset") && v.contains("length") && isCount(v["offset"]) &&
         isCount(v["length"]);
}

Span spanOf(const Json &record) {
  const uint64_t offset = record["offset"].get<uint64_t>();
  const uint64_t length = record["length"].get<uint64_t>();
  return {offset, length > UINT64_MAX - offset ? UINT64_MAX : offset + length};
}

std::string range(Span s) {
  return std::to_string(s.begin) + ".." + std::to_string(s.end - 1) + " (" +
         std::to_string(s.end - s.begin) + (s.end - s.begin == 1 ? " byte)" : " bytes)");
}

std::string overlapDoubt(const std::string &path, size_t later, uint64_t at, size_t earlier,
                         uint64_t earlierEnd) {
  return path + "[" + std::to_string(later) + "] at offset " + std::to_string(at) + " overlaps " +
         path + "[" + std::to_string(earlier) + "], which ends at " +
         std::to_string(earlierEnd - 1);
}

// Every record of the document, and the doubts that records of one list raise among themselves.
void collect(const Json &v, const std::string &path, std::vector<Span> &records,
             std::vector<std::string> &doubts) {
  if (v.is_object()) {
    if (isRecord(v)) records.push_back(spanOf(v));
    if (v.contains("error") && v["error"].is_string())
      doubts.push_back(path + ": " + v["error"].get<std::string>());
    for (auto it = v.begin(); it != v.end(); ++it)
      collect(it.value(), path.empty() ? it.key() : path + "." + it.key(), records, doubts);
    return;
  }
  if (!v.is_array()) return;
  std::vector<std::pair<Span, size_t>> listed;
  for (size_t i = 0; i < v.size(); ++i) {
    if (isRecord(v[i])) listed.emplace_back(spanOf(v[i]), i);
    collect(v[i], path + "[" + std::to_string(i) + "]", records, doubts);
  }
  std::sort(listed.begin(), listed.end(),
            [](const auto &a, const auto &b) { return a.first.begin < b.first.begin; });
  for (size_t i = 1; i < listed.size(); ++i) {
    const Span &a = listed[i - 1].first;
    const Span &b = listed[i].first;
    if (b.begin < a.end)
      doubts.push_back(overlapDoubt(path, listed[i].second, b.begin, listed[i - 1].second, a.end));
  }
}

// The payload bytes that records cover, merged into runs (touching runs become one): records go
// in one at a time, in any order, and only the runs are kept.
class Runs {
 public:
  explicit Runs(const Capture &capture) : end_(capture.payloadEnd()) {}
  void add(Span s) {
    s.begin = std::max<uint64_t>(s.begin, 64);
    s.end = std::min<uint64_t>(s.end, end_);
    if (s.begin >= s.end) return;
    auto it = runs_.upper_bound(s.end);
    while (it != runs_.begin()) {
      auto before = std::prev(it);
      if (before->second < s.begin) break;
      s.begin = std::min(s.begin, before->first);
      s.end = std::max(s.end, before->second);
      it = runs_.erase(before);
    }
    runs_.emplace(s.begin, s.end);
  }
  std::vector<Span> list() const {
    std::vector<Span> out;
    for (const auto &r : runs_) out.push_back({r.first, r.second});
    return out;
  }

 private:
  uint64_t end_;
  std::map<uint64_t, uint64_t> runs_;
};

std::vector<Span> coveredRuns(const std::vector<Span> &records, const Capture &capture) {
  Runs runs(capture);
  for (const Span &s : records) runs.add(s);
  return runs.list();
}

// The doubts that the records of a streamed list (or of its item open now) raise among
// themselves, as collect() finds them for a list `path` in the document: those noted on the way
// while the records came in offset order, as a walk hands them out, else found by an index
// sorted by offset.
void overlaps(const StreamedList &list, const std::string &path, std::vector<std::string> &doubts) {
  if (list.inOrder) {
    doubts.insert(doubts.end(), list.overlaps.begin(), list.overlaps.end());
    return;
  }
  std::vector<Span> spans;
  list.spans.each(
      [&](uint64_t begin, uint64_t end) {
        spans.push_back({begin, end});
      },
      list.groupFrom);
  std::vector<size_t> order(spans.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(),
            [&](size_t x, size_t y) { return spans[x].begin < spans[y].begin; });
  for (size_t k = 1; k < order.size(); ++k) {
    const Span &a = spans[order[k - 1]];
    const Span &b = spans[order[k]];
    if (b.begin < a.end)
      doubts.push_back(overlapDoubt(path, order[k], b.begin, order[k - 1], a.end));
  }
}

// A count the library gave beside the list of what the decoder found: they must agree, or the
// records the count promises do not fit the payload.
struct CountedList {
  const char *count;
  const char *list;
};
constexpr CountedList kCountedLists[] = {
    {"record_count", "records"},        {"controller_count", "controllers"},
    {"drive_count", "drives"},          {"event_count", "events"},
    {"spare_count", "spares"},          {"array_count", "disk_arrays"},
    {"missing_drive_count", "records"}, {"transition_drive_count", "transition_drives"},
    {"array_id_count", "array_ids"},
};

void countsAgree(const Json &doc, const StreamedList *streamed, std::vector<std::string> &out) {
  for (const CountedList &c : kCountedLists) {
    if (!doc.contains(c.count) || !doc.contains(c.list)) continue;
    const Json &count = doc[c.count];
    const Json &list = doc[c.list];
    if (!isCount(count) || !list.is_array()) continue;
    const uint64_t size =
        streamed != nullptr && streamed->key == c.list ? streamed->size : list.size();
    if (count.get<uint64_t>() != size)
      out.push_back(std::string(c.count) + " is " + std::to_string(count.get<uint64_t>()) +
                    ", but " + std::to_string(size) + " " + c.list + " were found");
  }
}

// True when an iSCSI buffer's own count says it holds no record and the room its list keeps is
// blank: that is what an empty list looks like, no doubt to warn of. (Bytes of another kind read
// as such a list seldom give a count of 0 over a blank payload, so they are still doubted.)
bool emptyList(const Json &doc, const Capture &capture) {
  const bool iscsi = doc.contains("kind") && doc["kind"].is_string() &&
                     doc["kind"].get<std::string>().rfind("iscsi-", 0) == 0;
  if (!iscsi) return false;
  bool countsNone = false;
  for (const CountedList &c : kCountedLists)
    if (doc.contains(c.count) && isCount(doc[c.count]) && doc[c.count].get<uint64_t>() == 0)
      countsNone = true;
  if (!countsNone) return false;
  for (uint64_t at = 64; at < capture.payloadEnd(); ++at)
    if (!capture.holds(at, 1) || capture.u8(at) != 0) return false;
  return true;
}

}  // namespace

namespace {

std::string groupPath(const StreamedList &list) {
  return list.key + "[" + std::to_string(list.size - 1) + "]." + list.inner;
}

}  // namespace

void noteStreamed(StreamedList &list, const Json &record) {
  std::vector<Span> records;
  const std::string path = list.grouped ? groupPath(list) : list.key;
  const size_t index = list.spans.size() - list.groupFrom;
  collect(record, path + "[" + std::to_string(index) + "]", records, list.doubts);
  if (records.size() != 1 || !isRecord(record))
    throw std::logic_error("a streamed list holds a record of records under " + list.key);
  const Span s = records.front();
  if (index > 0 && s.begin < list.last.first) list.inOrder = false;
  if (index > 0 && list.inOrder && s.begin < list.last.second)
    list.overlaps.push_back(overlapDoubt(path, index, s.begin, index - 1, list.last.second));
  list.last = {s.begin, s.end};
  list.spans.push_back(s.begin, s.end);
  if (!list.grouped) ++list.size;
}

void openStreamed(StreamedList &list, const Json &head, const std::string &inner) {
  std::vector<Span> records;
  collect(head, list.key + "[" + std::to_string(list.size) + "]", records, list.doubts);
  if (!records.empty())
    throw std::logic_error("a streamed item's head holds a record under " + list.key);
  list.grouped = true;
  list.inner = inner;
  list.groupFrom = list.spans.size();
  list.inOrder = true;
  list.overlaps.clear();
  ++list.size;
}

void closeStreamed(StreamedList &list) { overlaps(list, groupPath(list), list.doubts); }

std::vector<std::string> plausibilityWarnings(const Json &doc, const Capture &capture,
                                              const StreamedList *streamed) {
  // The records and doubts of the members before a streamed list, and of those after it.
  std::vector<Span> records, after;
  std::vector<std::string> doubts;
  if (streamed == nullptr || !doc.is_object() || isRecord(doc) || doc.contains("error")) {
    streamed = nullptr;
    collect(doc, "", records, doubts);
  } else {
    bool past = false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() == streamed->key) {
        past = true;
        doubts.insert(doubts.end(), streamed->doubts.begin(), streamed->doubts.end());
        if (!streamed->grouped) overlaps(*streamed, streamed->key, doubts);
        continue;
      }
      collect(it.value(), it.key(), past ? after : records, doubts);
    }
  }
  const auto each = [&](auto &&visit) {
    for (const Span &s : records) visit(s);
    if (streamed != nullptr)
      streamed->spans.each([&](uint64_t begin, uint64_t end) { visit(Span{begin, end}); });
    for (const Span &s : after) visit(s);
  };
  std::vector<std::string> out;
  const uint64_t end = capture.payloadEnd();
  if (records.empty() && after.empty() && (streamed == nullptr || streamed->spans.size() == 0)) {
    if (capture.payloadLength != 0 && !emptyList(doc, capture))
      out.push_back("no record found in a payload of " + std::to_string(capture.payloadLength) +
                    " bytes");
  }
  each([&](const Span &s) {
    if (s.end > end)
      out.push_back("a record at offset " + std::to_string(s.begin) + " ends at " +
                    std::to_string(s.end - 1) + ", beyond the payload end " +
                    std::to_string(end - 1));
  });
  // Bytes before the first record may be the family's head; between and after the records they
  // must not be left over.
  Runs covered(capture);
  each([&](const Span &s) { covered.add(s); });
  const std::vector<Span> runs = covered.list();
  for (size_t i = 1; i < runs.size(); ++i)
    out.push_back("payload bytes " + range({runs[i - 1].end, runs[i].begin}) +
                  " lie between records");
  if (!runs.empty() && runs.back().end < end)
    out.push_back("payload bytes " + range({runs.back().end, end}) + " follow the last record");
  countsAgree(doc, streamed, out);
  out.insert(out.end(), doubts.begin(), doubts.end());
  return out;
}

Coverage coverageOf(const Json &doc, const Capture &capture) {
  std::vector<Span> records;
  std::vector<std::string> doubts;
  collect(doc, "", records, doubts);
  Coverage c;
  c.records = records.size();
  for (const Span &s : coveredRuns(records, capture)) c.coveredBytes += s.end - s.begin;
  return c;
}

}  // namespace dump
