// SPDX-License-Identifier: MIT
// iSCSI sessions: a u16 count at buffer offset 70, then 448-byte records, located by index.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kSessions = {
    /*countOffset*/ 70,
    /*countWidth*/ 2,
    /*head*/ 8,
    /*recordSize*/ 448,
    /*countMinimum*/ 456,
    /*order*/ iscsi::CheckOrder::BufferFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_NOT_FOUND,
    /*portIdOffset*/ 0,  // not searched by port ID
};
static_assert(iscsi::wellFormed(kSessions));

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfSessions(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kSessions, buffer, count);
}

uint32_t decod_locateISCSISessionData(const uint8_t *buffer, uint32_t index,
                                      const uint8_t **record) {
  return iscsi::locateByNumber(kSessions, buffer, index, record);
}

}  // extern "C"
