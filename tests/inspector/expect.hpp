// SPDX-License-Identifier: MIT
// The inspector's test programs check with one helper: a failed expectation is printed with what
// was expected and counted, and the program exits non-zero when the count is not 0.
#pragma once

#include <cstdio>
#include <string>

namespace inspector_test {

inline int failures = 0;

inline void expect(bool ok, const std::string &what) {
  if (ok) return;
  std::fprintf(stderr, "FAIL %s\n", what.c_str());
  ++failures;
}

}  // namespace inspector_test
