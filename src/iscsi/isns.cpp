// SPDX-License-Identifier: MIT
// iSCSI iSNS discovery settings: a u16 count, then 312-byte records, each starting with its port
// ID. A buffer without records (also a missing one, or one too short to count) is "not found"
// here before its length is looked at.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kIsns = {
    /*countOffset*/ 68,
    /*countWidth*/ 2,
    /*head*/ 8,
    /*recordSize*/ 312,
    /*countMinimum*/ 320,
    /*order*/ iscsi::CheckOrder::NotFoundFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_NOT_FOUND,
    /*portIdOffset*/ 0,
};
static_assert(iscsi::wellFormed(kIsns));

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfISNSPort(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kIsns, buffer, count);
}

uint32_t decod_locateISCSIISNSData(const uint8_t *buffer, uint32_t portId, const uint8_t **record) {
  return iscsi::locateByPortId(kIsns, buffer, portId, record);
}

}  // extern "C"
