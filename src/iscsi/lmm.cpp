// SPDX-License-Identifier: MIT
// LMM entries: a u16 count, then entries of 264 bytes plus m 8-byte items (room for one item even
// when m is 0), m being the byte at entry offset 258. Located by index, walking.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kLmm = {
    /*countOffset*/ 64,
    /*countWidth*/ 2,
    /*head*/ 8,
    /*recordSize*/ 272,  // the smallest entry: the fixed part and one item
    /*countMinimum*/ 280,
    /*order*/ iscsi::CheckOrder::NotFoundFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_LMM_ENTRY_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_LMM_ENTRY_NOT_FOUND,
    /*portIdOffset*/ 0,  // not searched by port ID
};
constexpr iscsi::Items kLmmItems = {
    /*countOffset*/ 258,
    /*countWidth*/ 1,
    /*fixedSize*/ 264,
    /*itemSize*/ 8,
};
static_assert(iscsi::wellFormed(kLmm));
static_assert(iscsi::fits(kLmm, kLmmItems));

}  // namespace

extern "C" {

uint32_t decod_getNumOfLMMEntry(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kLmm, buffer, count);
}

uint32_t decod_locateBufferLMMEntry(const uint8_t *buffer, uint32_t index, const uint8_t **entry) {
  return iscsi::locateVariable(kLmm, kLmmItems, buffer, index, entry);
}

}  // extern "C"
