// SPDX-License-Identifier: MIT
// The strict parsers' faults in words: one table for every surface.
#include <cstdint>

#include "decod.h"

namespace {

// Both functions return these two constants, so a code for no fault and an unlisted code read the
// same for sizes and for other typed text.
const char *const kNoFault = "no fault";
const char *const kUnknownFault = "an unknown fault";

}  // namespace

extern "C" {

// Each result is a string literal with static storage: the caller neither frees nor changes it,
// and it stays valid after later calls.
const char *decod_getSizeFaultText(uint32_t fault) {
  switch (fault) {
    case DECOD_SIZE_FAULT_NONE: return kNoFault;
    case DECOD_SIZE_FAULT_NEGATIVE: return "a minus sign";
    case DECOD_SIZE_FAULT_NO_NUMBER: return "no number";
    case DECOD_SIZE_FAULT_NO_DECIMALS: return "no digit after the point";
    case DECOD_SIZE_FAULT_TOO_MANY_DECIMALS: return "more than two decimals";
    case DECOD_SIZE_FAULT_TOO_LARGE: return "a size past 2^64 - 1 bytes";
    case DECOD_SIZE_FAULT_BYTE_DECIMALS: return "decimals of a byte count";
    case DECOD_SIZE_FAULT_UNKNOWN_UNIT: return "an unknown unit";
    case DECOD_SIZE_FAULT_TRAILING: return "trailing characters";
    // An unlisted code still gets a printable text, so the result is never null.
    default: return kUnknownFault;
  }
}

// Takes the DECOD_TEXT_FAULT codes only. Both functions accept a plain uint32_t, so the compiler
// does not notice a DECOD_SIZE_FAULT code passed here.
const char *decod_getTextFaultText(uint32_t fault) {
  switch (fault) {
    case DECOD_TEXT_FAULT_NONE: return kNoFault;
    case DECOD_TEXT_FAULT_NO_NUMBER: return "no number";
    case DECOD_TEXT_FAULT_TOO_FEW_DIGITS: return "too few digits";
    case DECOD_TEXT_FAULT_TOO_MANY_DIGITS: return "too many digits";
    case DECOD_TEXT_FAULT_NO_SEPARATOR: return "no separator";
    case DECOD_TEXT_FAULT_OUT_OF_RANGE: return "out of range";
    case DECOD_TEXT_FAULT_TRAILING: return "trailing characters";
    default: return kUnknownFault;
  }
}

}  // extern "C"
