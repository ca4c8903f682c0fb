// SPDX-License-Identifier: MIT
// Disk array settings, array information and transition buffers: locating records by disk array
// ID, listing the array IDs, and the transition drive records.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"
#include "frame/fixed_records.hpp"
#include "frame/variable_records.hpp"

using namespace decod;

namespace {

// Disk array settings record: u16 array ID at 0, u16 S at 46, S list slots (at least one) at 108.
constexpr uint32_t kSettingsIdOffset = DECOD_DISKARRAY_SETTINGS_ARRAY_ID_OFFSET;
constexpr uint32_t kSettingsNumSlotsOffset = DECOD_DISKARRAY_SETTINGS_LIST_SLOTS_OFFSET;
constexpr uint32_t kSettingsSlotsOffset = DECOD_DISKARRAY_SETTINGS_SLOTS_OFFSET;
constexpr uint32_t kSettingsMinSize = DECOD_DISKARRAY_SETTINGS_MIN_SIZE;
constexpr uint32_t kSettingsSlotSize = DECOD_DISKARRAY_SETTINGS_SIZE_STRIDE;
static_assert(kSettingsSlotsOffset == DECOD_DISKARRAY_SETTINGS_SIZE_BASE);
static_assert(DECOD_DISKARRAY_SETTINGS_SIZE_MIN_COUNT == 1);  // `slots == 0 ? 1u : slots` below

// Array info record: fixed 186 bytes, u16 array ID at 0.
constexpr uint32_t kArrayInfoSize = DECOD_ARRAY_INFO_RECORD_SIZE;
constexpr uint32_t kArrayInfoIdOffset = DECOD_ARRAY_INFO_ARRAY_ID_OFFSET;

// Transition buffer: u16 N at buffer offset 64, records of 248 bytes from buffer offset 72. A
// count too large for the records is a broken buffer only once the index is known to be below it.
constexpr CountedLayout kTransition = CountedLayout{}
                                          .countAt(64, 2)
                                          .headOf(8)
                                          .recordsOf(DECOD_TRANSITION_PD_RECORD_SIZE)
                                          .checkedIn(CheckOrder::NotFoundFirst);
static_assert(wellFormed(kTransition));

// The measure of the settings walk. Only the first 112 bytes of a record have to lie inside the
// payload (they hold everything read here); the next record starts behind the list slots.
uint64_t settingsRecordEnd(const BufferView &view, uint64_t pos) {
  if (!view.holds(pos, kSettingsMinSize)) return kNoRecord;
  const uint32_t slots = readU16(view.at(pos) + kSettingsNumSlotsOffset);
  return pos + kSettingsSlotsOffset + kSettingsSlotSize * uint64_t{slots == 0 ? 1u : slots};
}

}  // namespace

extern "C" {

uint32_t decod_locateBufferDiskArraySettings(const uint8_t *buffer, uint32_t bufferSize,
                                             uint16_t arrayId, const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const BufferView view = viewOf(buffer);
  const uint8_t *found = nullptr;
  walkVariableRecords(view, settingsRecordEnd, [&](const VariableRecord &settings) {
    if (readU16(view.at(settings.offset) + kSettingsIdOffset) < arrayId) return true;
    found = view.at(settings.offset);
    return false;
  });
  if (found == nullptr) return DECOD_E_NOT_FOUND;
  *record = found;
  return DECOD_OK;
}

uint32_t decod_locateBufferNextArrayInfo(const uint8_t *buffer, uint32_t bufferSize,
                                         uint16_t arrayId, const uint8_t **record) {
  static_assert(kArrayInfoIdOffset == 0, "the frame's walk reads the ID at record offset 0");
  return locateFixedRecordAtOrAbove<kArrayInfoSize>(buffer, bufferSize, arrayId, DECOD_E_NOT_FOUND,
                                                    record);
}

// Lists what repeated locates would give, each asking for the last ID listed + 1 (0 first), in one
// pass. A locate for key k hands back the first record whose ID is at least k; every record before
// it has an ID below k and so below any later key, so the next match always lies further on and a
// forward scan that keeps the key finds the same records. The key is 32 bits wide: after an ID of
// 0xFFFF it is 0x10000, which no ID reaches, so the list ends there instead of starting over.
uint32_t decod_getBufferCountArrayIDs(const uint8_t *buffer, uint32_t bufferSize, uint32_t *count,
                                      uint32_t *arrayIds) {
  if (count == nullptr || arrayIds == nullptr) return DECOD_E_INVALID_PARAM;
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  uint32_t listed = 0;
  uint32_t key = 0;
  walkFixedRecords<kArrayInfoSize>(viewOf(buffer), 0, [&](const uint8_t *info) {
    const uint32_t id = readU16(info + kArrayInfoIdOffset);
    if (id >= key) {
      arrayIds[listed++] = id;
      key = id + 1;
    }
    return true;
  });
  *count = listed;
  return DECOD_OK;
}

uint32_t decod_getDANumOfTransitionPD(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kTransition, buffer, count);
}

uint32_t decod_locateDATransitionPD(const uint8_t *buffer, uint32_t index, const uint8_t **record) {
  return locateCountedRecord(kTransition, buffer, index, record);
}

uint32_t decod_walkArrayInfo(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepFixedRecord<kArrayInfoSize>(buffer, bufferSize, cursor);
}

// The records of the settings walk, whatever their array IDs, one a step.
uint32_t decod_walkDiskArraySettings(const uint8_t *buffer, uint32_t bufferSize,
                                     const uint8_t **cursor) {
  return stepVariableRecord(buffer, bufferSize, settingsRecordEnd, cursor);
}

}  // extern "C"
