// SPDX-License-Identifier: MIT
// decod-bench: Google Benchmark's usual flags, plus --table to print one table (benchmark, records,
// time per record, its floor, their ratio, the ratio to the smallest count and the target) in
// place of the usual report. Exits non-zero when a benchmark computed a wrong result.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "bench.hpp"
#include "table.hpp"

int main(int argc, char **argv) {
  bool table = false;
  std::vector<char *> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--table") == 0) {
      table = true;
      continue;
    }
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  // Time stamps show in UTC whatever the machine's zone, so that their texts can be checked and
  // their figures compared between machines.
  setenv("TZ", "UTC", 1);
  tzset();

  using namespace decod::bench;
  registerCtrlInfo();
  registerPhyDrv();
  registerRecords();
  registerDiskArray();
  registerIscsi();
  registerTexts();
  registerRanges();

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  if (table) {
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return failureCount() == 0 ? 0 : 1;
}
