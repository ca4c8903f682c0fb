// SPDX-License-Identifier: MIT
// iSCSI initiators: a u16 count at the start of the payload, then 264-byte records, located by
// index.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kInitiators = {
    /*countOffset*/ 64,
    /*countWidth*/ 2,
    /*head*/ 8,
    /*recordSize*/ 264,
    /*countMinimum*/ 272,
    /*order*/ iscsi::CheckOrder::NotFoundFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_INITIATOR_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_INITIATOR_NOT_FOUND,
    /*portIdOffset*/ 0,  // not searched by port ID
};
static_assert(iscsi::wellFormed(kInitiators));

}  // namespace

extern "C" {

uint32_t decod_getNumOfInitiator(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kInitiators, buffer, count);
}

uint32_t decod_locateBufferInitiator(const uint8_t *buffer, uint32_t index,
                                     const uint8_t **record) {
  return iscsi::locateByNumber(kInitiators, buffer, index, record);
}

}  // extern "C"
