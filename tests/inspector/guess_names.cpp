// SPDX-License-Identifier: MIT
// The kind a file's name names, for --guess to break a tie with: kind names and aliases anywhere
// in the name, case and separators aside, the longest match winning; and names that name none.
//
//   decod_dump_guess_names
#include <cstdio>
#include <string>

#include "guess.hpp"

int main() {
  struct Row {
    const char *file;
    const char *kind;  // "" for none
  };
  const Row rows[] = {
      {"pd-info.bin", "pd-info"},
      {"PDInfo_03.bin", "pd-info"},                      // case and separators aside
      {"host7.phydrv.hex", "pd-info"},                   // an alias
      {"captures/2026/ld-settings.bin", "ld-settings"},  // only the file's own name counts
      {"iscsi-port-stats.bin", "iscsi-port-stats"},      // longer than "stats"
      {"stats-3.bin", "stats"},
      {"rc-progress.bin", "rc-progress"},  // not ldi- or synch-progress
      {"synch_progress_old.bin", "synch-progress"},
      {"node-eventlog.bin", "events"},
      {"iscsi-node-settings.bin", "iscsi-node-settings"},  // not da- or pd-settings
      {"capture01.bin", ""},
      {"da-config/capture.bin", ""},  // a folder's name is no hint
      {"", ""},
  };
  int failures = 0;
  for (const Row &r : rows) {
    const dump::Kind *kind = dump::kindNamedBy(r.file);
    const std::string got = kind == nullptr ? "" : kind->name;
    if (got != r.kind) {
      std::printf("FAIL: %s names %s, not %s\n", r.file, got.empty() ? "no kind" : got.c_str(),
                  *r.kind ? r.kind : "no kind");
      ++failures;
    }
  }
  if (failures != 0) return 1;
  std::printf("%zu file names read as the kinds they name\n", sizeof rows / sizeof rows[0]);
  return 0;
}
