// SPDX-License-Identifier: MIT
// iSCSI node information: a u32 count, then records of 296 bytes plus m 16-byte items (room for
// one item even when m is 0), m being the u32 at record offset 288. Located by index, walking.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

// Records are counted at their smallest: the fixed part and one item.
constexpr CountedLayout kNodeInfo =
    CountedLayout{}.countAt(64, 4).headOf(4).recordsOf(312).checkedIn(CheckOrder::NotFoundFirst);
constexpr Items kNodeInfoItems = Items{}.countAt(288, 4).fixedPartOf(296).itemsOf(16);
static_assert(wellFormed(kNodeInfo));
static_assert(kNodeInfo.recordSize == DECOD_ISCSI_NODE_INFO_MIN_SIZE);
static_assert(kNodeInfo.countBufferOffset == DECOD_ISCSI_NODE_INFO_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kNodeInfo.head ==
              DECOD_ISCSI_NODE_INFO_BUFFER_RECORDS_OFFSET);
static_assert(fits(kNodeInfo, kNodeInfoItems));
static_assert(kNodeInfoItems.countRecordOffset == DECOD_ISCSI_NODE_INFO_ITEMS_OFFSET);
static_assert(kNodeInfoItems.fixedSize == DECOD_ISCSI_NODE_INFO_SIZE_BASE);
static_assert(kNodeInfoItems.itemSize == DECOD_ISCSI_NODE_INFO_SIZE_STRIDE);
static_assert(kNodeInfo.recordSize == DECOD_ISCSI_NODE_INFO_SIZE_BASE +
                                          DECOD_ISCSI_NODE_INFO_SIZE_STRIDE *
                                              DECOD_ISCSI_NODE_INFO_SIZE_MIN_COUNT);

}  // namespace

extern "C" {

uint32_t decod_getNodeInfoNumOfNode(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kNodeInfo, buffer, count);
}

uint32_t decod_locateNodeInfoData(const uint8_t *buffer, uint32_t index, const uint8_t **record) {
  return locateCountedItemRecord(kNodeInfo, kNodeInfoItems, buffer, index, record);
}

uint32_t decod_walkNodeInfo(const uint8_t *buffer, const uint8_t **cursor, uint32_t *index) {
  return stepCountedItemRecord(kNodeInfo, kNodeInfoItems, buffer, cursor, index);
}

}  // extern "C"
