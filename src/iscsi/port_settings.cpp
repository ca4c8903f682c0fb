// SPDX-License-Identifier: MIT
// iSCSI port settings: a u16 count, then 16-byte records, each carrying its port ID at offset 2.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kPortSettings = {
    /*countOffset*/ 68,
    /*countWidth*/ 2,
    /*head*/ 8,
    /*recordSize*/ 16,
    /*countMinimum*/ 24,
    /*order*/ iscsi::CheckOrder::BufferFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_PORT_NOT_FOUND,  // settings that hold no port at all
    /*noMatchCode*/ DECOD_E_NOT_FOUND,
    /*portIdOffset*/ 2,
};
static_assert(iscsi::wellFormed(kPortSettings));

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfPortSettings(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kPortSettings, buffer, count);
}

uint32_t decod_locateISCSIPortSetting(const uint8_t *buffer, uint32_t portId,
                                      const uint8_t **record) {
  return iscsi::locateByPortId(kPortSettings, buffer, portId, record);
}

}  // extern "C"
