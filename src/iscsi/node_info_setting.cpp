// SPDX-License-Identifier: MIT
// iSCSI node info settings: a 16-byte head, then 332-byte records. No count is kept: a record is
// there when it lies wholly inside the payload.
#include "frame/fixed_records.hpp"

using namespace decod;

namespace {

constexpr uint32_t kHead = 16;
static_assert(DECOD_BUFFER_HEADER_SIZE + kHead == DECOD_ISCSI_NODE_SETTINGS_BUFFER_RECORDS_OFFSET);
constexpr uint32_t kRecordSize = DECOD_ISCSI_NODE_SETTING_SIZE;
constexpr uint32_t kMinimum = kHead + kRecordSize;  // 348: the head and one record

}  // namespace

extern "C" {

uint32_t decod_locateISCSINodeInfoSetting(const uint8_t *buffer, uint32_t index,
                                          const uint8_t **record) {
  if (buffer == nullptr || payloadLengthOf(buffer) < kMinimum) return DECOD_E_INVALID_BUFFER;
  // 64-bit arithmetic: a large index cannot wrap back to a record inside the payload.
  const uint8_t *found = recordAt(viewOf(buffer), kHead, kRecordSize, index);
  if (found == nullptr) return DECOD_E_INVALID_BUFFER;
  *record = found;
  return DECOD_OK;
}

}  // extern "C"
