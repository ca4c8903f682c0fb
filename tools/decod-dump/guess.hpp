// SPDX-License-Identifier: MIT
// --guess: every kind tried on one capture; the kinds that decode it without a warning, the kind
// that explains most of the payload first.
#pragma once

#include <string>
#include <vector>

#include "kinds.hpp"
#include "warnings.hpp"

namespace dump {

struct Guess {
  Kind kind;
  std::string options;  // the options the kind was tried with ("--stats-type 2"), or ""
  Coverage coverage;
  Options tried;  // those options, as the decoder took them
};

// Stats buffers are tried with every statistics type; enclosure buffers only with the counts
// given in `base` (their layout cannot be found without them).
std::vector<Guess> guessKinds(const Capture &capture, const Options &base);

}  // namespace dump
