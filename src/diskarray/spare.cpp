// SPDX-License-Identifier: MIT
// Spare drives: the spare records of a spare buffer, the spares that serve one disk array, and the
// texts of spare types, background activity states and rebuild types.
#include "decod.h"
#include "frame/variable_records.hpp"
#include "frame/cursor_steps.hpp"
#include "text/op_status.hpp"

using namespace decod;

namespace {

// Spare record: u8 type at 40, u32 K at 48, the list of served array IDs at 52 (K slots, at least
// one, for a dedicated spare; one slot for any other type), then a 76-byte block.
constexpr uint32_t kTypeOffset = DECOD_SPARE_SPARE_TYPE_OFFSET;
constexpr uint32_t kNumArraysOffset = DECOD_SPARE_ARRAY_ID_COUNT_OFFSET;
constexpr uint32_t kArraysOffset = DECOD_SPARE_ARRAY_IDS_OFFSET;
constexpr uint32_t kSingleSlotEnd = 56;  // the list of one slot
constexpr uint32_t kTailSize = 76;
constexpr uint32_t kSlotSize = DECOD_SPARE_SIZE_STRIDE;
static_assert(kArraysOffset + kTailSize == DECOD_SPARE_SIZE_BASE);
static_assert(kSingleSlotEnd == kArraysOffset + kSlotSize * DECOD_SPARE_SIZE_MIN_COUNT);

constexpr uint32_t kDedicated = DECOD_SPARE_SPARE_TYPE_DEDICATED;
constexpr uint32_t kGlobal = DECOD_SPARE_SPARE_TYPE_GLOBAL;
constexpr uint32_t kTemporary = DECOD_SPARE_FLAGS_TEMPORARY;

// The measure of the spare walk: where the spare record at payload offset `pos` ends, or
// kNoRecord when it does not lie wholly inside the payload.
uint64_t spareRecordEnd(const BufferView &view, uint64_t pos) {
  const uint64_t end = view.payloadLength;
  uint64_t q = pos + kSingleSlotEnd;
  if (q >= end) return kNoRecord;
  const uint8_t *record = view.at(pos);
  const uint32_t arrays = readU32(record + kNumArraysOffset);
  if (record[kTypeOffset] == kDedicated && arrays >= 1) {
    q = pos + kArraysOffset + kSlotSize * uint64_t{arrays};
    if (q >= end) return kNoRecord;
  }
  q += kTailSize;
  if (q > end) return kNoRecord;
  return q;
}

// Whether the spare record serves disk array `arrayId`. A global spare serves every array; any
// other spare the arrays in its list, of which it holds K when dedicated and at most one otherwise
// (its record has a single slot, whatever K says).
bool serves(const uint8_t *record, uint32_t arrayId) {
  const uint8_t type = record[kTypeOffset];
  if (type == kGlobal) return true;
  uint32_t listed = readU32(record + kNumArraysOffset);
  if (type != kDedicated && listed > 1) listed = 1;
  for (uint32_t j = 0; j < listed; ++j)
    if (readU32(record + kArraysOffset + kSlotSize * uint64_t{j}) == arrayId) return true;
  return false;
}

// A text that is either the op status text of the same word or one of the table's own.
struct NameRow {
  uint8_t code;
  uint16_t opStatus;
  const char *own;  // null: the op status text
};

template <size_t N>
const char *nameOf(const NameRow (&rows)[N], uint8_t code) {
  for (size_t i = 0; i < N; ++i)
    if (rows[i].code == code)
      return rows[i].own != nullptr ? rows[i].own : decod_getStringOpStatus(rows[i].opStatus);
  return decod_getStringOpStatus(op::Unknown);
}

constexpr NameRow kBgaStates[] = {
    {0xFF, op::Inactive, nullptr},
    {1, op::Running, nullptr},
    {2, op::Queued, nullptr},
    {3, op::Paused, nullptr},
    {4, op::Completed, nullptr},
    {5, 0, "PausedInQ"},
    {6, 0, "Yielded"},
};

constexpr NameRow kRebuildTypes[] = {
    {0, 0, "Rebuild"},
    {1, 0, "Transition"},
    {2, 0, "PDM"},
};

}  // namespace

extern "C" {

uint32_t decod_locateBufferNextSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                         uint32_t prevOffset, const uint8_t **record,
                                         uint32_t *recordLength) {
  return locateNextVariableRecord(buffer, bufferSize, spareRecordEnd, prevOffset, record,
                                  recordLength);
}

uint32_t decod_getBufferCountSpareInfo(const uint8_t *buffer, uint32_t bufferSize,
                                       uint32_t *count) {
  return countBufferVariableRecords(buffer, bufferSize, spareRecordEnd, count);
}

// Walks on from the previous offset as repeated next-spare locates would, in one pass: they visit
// the records of the same walk in order. Every failure, a buffer that fails its check included,
// means there is no further spare for the array.
uint32_t decod_locateBufferNextSpareInfoOfArray(const uint8_t *buffer, uint32_t bufferSize,
                                                uint32_t prevOffset, uint32_t arrayId,
                                                const uint8_t **record, uint32_t *recordLength) {
  if (checkBuffer(buffer, bufferSize) != DECOD_OK) return DECOD_E_NOT_FOUND;
  const BufferView view = viewOf(buffer);
  bool found = false;
  walkVariableRecords(view, spareRecordEnd, [&](const VariableRecord &spare) {
    if (bufferOffsetOf(spare.offset) <= prevOffset || !serves(view.at(spare.offset), arrayId))
      return true;
    *record = view.at(spare.offset);
    *recordLength = static_cast<uint32_t>(spare.length);
    found = true;
    return false;
  });
  return found ? DECOD_OK : DECOD_E_NOT_FOUND;
}

// The spares that can serve the array, one a step: the spare walk, passing over the others
// (each only once along a whole walk). Like the per-array locate, it reports every failure of the
// buffer check as the end of the walk.
uint32_t decod_walkSpareInfoOfArray(const uint8_t *buffer, uint32_t bufferSize, uint32_t arrayId,
                                    const uint8_t **cursor, uint32_t *recordLength) {
  if (checkBuffer(buffer, bufferSize) != DECOD_OK) return DECOD_E_NOT_FOUND;
  if (cursor == nullptr || recordLength == nullptr) return DECOD_E_INVALID_PARAM;
  const uint8_t *spare = *cursor;
  uint32_t length = 0;
  for (;;) {
    if (const uint32_t rc = stepVariableRecord(buffer, bufferSize, spareRecordEnd, &spare, &length))
      return rc;
    if (!serves(spare, arrayId)) continue;
    *cursor = spare;
    *recordLength = length;
    return DECOD_OK;
  }
}

const char *decod_getStringSpareType(uint32_t spareType) {
  if (spareType == kGlobal) return "Global";
  if (spareType == kDedicated) return "Dedicated";
  return decod_getStringOpStatus(op::Unknown);
}

uint8_t decod_isSpareDedicated(uint32_t spareType) { return spareType == kDedicated; }

uint8_t decod_isSpareTemporary(uint32_t spareFlags) { return (spareFlags & kTemporary) != 0; }

const char *decod_getStringBGAState(uint8_t bgaState) { return nameOf(kBgaStates, bgaState); }

const char *decod_getStringRebuildType(uint8_t rebuildType) {
  return nameOf(kRebuildTypes, rebuildType);
}

// What decod_locateBufferNextSpareInfo hands back from the record found last, one a step.
uint32_t decod_walkSpareInfo(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor,
                             uint32_t *recordLength) {
  return stepVariableRecord(buffer, bufferSize, spareRecordEnd, cursor, recordLength);
}

}  // extern "C"
