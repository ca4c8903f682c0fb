// SPDX-License-Identifier: MIT
// iSCSI node information: a u32 count, then records of 296 bytes plus m 16-byte items (room for
// one item even when m is 0), m being the u32 at record offset 288. Located by index, walking.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kNodeInfo = {
    /*countOffset*/ 64,
    /*countWidth*/ 4,
    /*head*/ 4,
    /*recordSize*/ 312,  // the smallest record: the fixed part and one item
    /*countMinimum*/ 316,
    /*order*/ iscsi::CheckOrder::NotFoundFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_NOT_FOUND,
    /*portIdOffset*/ 0,  // not searched by port ID
};
constexpr iscsi::Items kNodeInfoItems = {
    /*countOffset*/ 288,
    /*countWidth*/ 4,
    /*fixedSize*/ 296,
    /*itemSize*/ 16,
};
static_assert(iscsi::wellFormed(kNodeInfo));
static_assert(iscsi::fits(kNodeInfo, kNodeInfoItems));

}  // namespace

extern "C" {

uint32_t decod_getNodeInfoNumOfNode(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kNodeInfo, buffer, count);
}

uint32_t decod_locateNodeInfoData(const uint8_t *buffer, uint32_t index, const uint8_t **record) {
  return iscsi::locateVariable(kNodeInfo, kNodeInfoItems, buffer, index, record);
}

}  // extern "C"
