// SPDX-License-Identifier: MIT
// The options a samples/MANIFEST line gives its sample ("--stats-type N", "--counts F,P,L,T,V"),
// read with the tool's own option readers, for the inspector's test programs.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>

#include "report.hpp"

inline dump::Options manifestOptions(const std::string &text) {
  dump::Options options;
  std::istringstream in(text);
  std::string name, value;
  while (in >> name >> value) {
    if (name == "--stats-type") options.statsType = std::stoi(value);
    if (name == "--counts" && !dump::parseCounts(value, options))
      throw std::runtime_error("MANIFEST: --counts '" + value + "' is not five numbers 0..255");
  }
  return options;
}
