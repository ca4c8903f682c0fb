// SPDX-License-Identifier: MIT
#include "size_text.hpp"

#include <algorithm>

#include "decod.h"

namespace tool_sizes {

// Asks the library's strict parser for the byte count and, when it refuses a text, builds the
// message from the fault code and the position it reports. parseSize cuts the text at that
// position and faultText quotes from the cut part where the wording needs it. No state is kept
// between calls.
const char *const kSizeForm =
    "a size is a number with at most two decimals and a unit KB, MB, GB or TB (or KiB, MiB, GiB, "
    "TiB), or a plain byte count";

namespace {

// What the library's fault means; `rest` is the text from where the fault lies.
std::string faultText(uint32_t fault, const std::string &rest) {
  switch (fault) {
    case DECOD_SIZE_FAULT_NEGATIVE:
      return "a size cannot be negative";
    case DECOD_SIZE_FAULT_NO_NUMBER:
      return "no number";
    case DECOD_SIZE_FAULT_NO_DECIMALS:
      return "no digits after the point";
    case DECOD_SIZE_FAULT_TOO_MANY_DECIMALS:
      return "more than two decimals";
    case DECOD_SIZE_FAULT_TOO_LARGE:
      return "larger than 2^64 - 1 bytes";
    case DECOD_SIZE_FAULT_BYTE_DECIMALS:
      return "a byte count has no decimals";
    case DECOD_SIZE_FAULT_UNKNOWN_UNIT:
      // Quotes at most three characters: a rest of "bytes" is shown as 'byt', while the trailing
      // fault below quotes the whole rest.
      return "unknown unit '" + rest.substr(0, std::min<size_t>(rest.size(), 3)) + "'";
    case DECOD_SIZE_FAULT_TRAILING:
      return "trailing characters '" + rest + "'";
    default:
      return "fault " + std::to_string(fault);
  }
}

}  // namespace

bool parseSize(const std::string &text, uint64_t &bytes, std::string &why) {
  uint64_t parsed = 0;
  uint32_t fault = DECOD_SIZE_FAULT_NONE;
  uint64_t at = 0;
  const uint32_t rc = decod_parseSizeStrict(text.c_str(), &parsed, &fault, &at);
  if (rc == DECOD_OK) {
    bytes = parsed;
    return true;
  }
  // substr throws when its start lies past the end, so the position is capped at the text's
  // length, which gives an empty rest. A result other than an invalid size has no fault to word
  // and is reported by its name; `bytes` keeps the caller's value on either path.
  why = rc == DECOD_E_INVALID_SIZE
            ? faultText(fault, text.substr(std::min<uint64_t>(at, text.size())))
            : "decod_parseSizeStrict returned " + std::string(decod_getResultName(rc));
  return false;
}

}  // namespace tool_sizes
