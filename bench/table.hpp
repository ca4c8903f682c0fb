// SPDX-License-Identifier: MIT
// The table decod-bench prints with --table: one row per benchmark and record count, with the time
// per record, its floor's, their ratio, the ratio to the same benchmark at its smallest count, the
// same ratio for the floor, and the target that row is held to.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace decod::bench {

class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context &context) override;
  void ReportRuns(const std::vector<Run> &runs) override;
  void Finalize() override;

 private:
  struct Row {
    std::string name;  // without ".floor"
    bool floor;
    int64_t records;
    double nsPerRecord;
    std::string error;
    int64_t family;  // registration order, which random interleaving does not keep
    int64_t instance;
  };
  std::vector<Row> rows_;
};

}  // namespace decod::bench
