// SPDX-License-Identifier: MIT
// iSCSI SLP discovery settings: a u16 count, then 24-byte records right behind it (on even but
// not 4-byte boundaries), each carrying its port ID at offset 6.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kSlp = {
    /*countOffset*/ 68,
    /*countWidth*/ 2,
    /*head*/ 6,
    /*recordSize*/ 24,
    /*countMinimum*/ 30,
    /*order*/ iscsi::CheckOrder::BufferFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_NOT_FOUND,
    /*portIdOffset*/ 6,
};
static_assert(iscsi::wellFormed(kSlp));

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfSLPPort(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kSlp, buffer, count);
}

uint32_t decod_locateISCSISLPData(const uint8_t *buffer, uint32_t portId, const uint8_t **record) {
  return iscsi::locateByPortId(kSlp, buffer, portId, record);
}

}  // extern "C"
