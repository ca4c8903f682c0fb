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

// The kind a file's name names: a kind name or a well-known alias of one anywhere in the name
// (case, '-', '_' and '.' aside; "PDInfo_03.bin" names pd-info), the longest that matches; null
// when the name names none.
const Kind *kindNamedBy(const std::string &fileName);

// The guess for a file: the guesses in order, the one its name names first when that one is
// among them. `confidence` says what decided: "name", "content" (one kind explains the most), or
// "tie" (two or more explain as much and the name names none of them; `tied` lists them).
struct Choice {
  std::vector<Guess> guesses;
  std::string confidence;
  std::vector<std::string> tied;
};
Choice chooseKind(const Capture &capture, const Options &base, const std::string &fileName);

}  // namespace dump
