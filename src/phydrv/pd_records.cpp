// SPDX-License-Identifier: MIT
// Physical drive information buffers (entries grouped by drive, each entry one page of a drive's
// information, its owner index the drive ID) and physical drive settings buffers (one entry: one
// settings page of one drive).
#include "decod.h"
#include "frame/entries.hpp"
#include "frame/cursor_steps.hpp"

namespace decod {
namespace {

// Payload offsets of a settings buffer's single entry.
constexpr uint64_t kSettingsPageOffset = 0;  // u16 page, 0 or 1
static_assert(DECOD_BUFFER_HEADER_SIZE + kSettingsPageOffset == DECOD_PHYDRV_SETTINGS_PAGE_OFFSET);
constexpr uint64_t kSettingsDriveIdOffset = 4;  // u16 drive ID, where the page 0 record starts
static_assert(DECOD_BUFFER_HEADER_SIZE + kSettingsDriveIdOffset ==
              DECOD_PHYDRV_SETTINGS_DRIVE_ID_OFFSET);
constexpr uint64_t kPage0RecordOffset = 4;
static_assert(DECOD_BUFFER_HEADER_SIZE + kPage0RecordOffset ==
              DECOD_PHYDRV_SETTINGS_PAGE0_RECORD_OFFSET);
constexpr uint64_t kPage1RecordOffset = 8;
static_assert(DECOD_BUFFER_HEADER_SIZE + kPage1RecordOffset ==
              DECOD_PHYDRV_SETTINGS_PAGE1_RECORD_OFFSET);
// The page, the entry length and the drive ID: what a settings buffer must hold to be looked at.
constexpr uint64_t kSettingsHeadSize = 6;

constexpr uint16_t kPage0 = 0;
constexpr uint16_t kPage1 = 1;

// Drive entries carry the two bytes of their drive ID inside the entry: a shorter entry has no
// drive ID and neither counts nor matches.
constexpr OwnerRule kDriveIdRule = OwnerRule::WholeIndex;

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_getBufferCountPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                        uint32_t *count) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  *count = countOwnerRuns(viewOf(buffer), kDriveIdRule);
  return DECOD_OK;
}

uint32_t decod_locateBufferPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize, uint16_t pdId,
                                      uint16_t page, const uint8_t **entry) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const uint8_t *found = findEntryAtOrAbove(viewOf(buffer), kDriveIdRule, pdId, page);
  if (found == nullptr) return DECOD_E_NOT_FOUND;
  *entry = found;
  return DECOD_OK;
}

uint32_t decod_locateBufferPhyDrvInfoPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                             uint32_t pdId, uint16_t page, const uint8_t **entry) {
  const uint8_t *found = nullptr;
  if (const uint32_t rc = decod_locateBufferPhyDrvInfo(buffer, bufferSize,
                                                       static_cast<uint16_t>(pdId), page, &found))
    return rc;
  // The page is judged only once an entry carries it: a page no entry has is simply not found.
  if (page != kPage0 && page != kPage1) return DECOD_E_INVALID_PARAM;
  // Only the first entry at or above the ID is examined: a higher drive there means the one
  // asked for has no such page.
  if (uint32_t{readU16(found + kOwnerIndexOffset)} != pdId) return DECOD_E_NOT_FOUND;
  *entry = found;
  return DECOD_OK;
}

uint32_t decod_locatePDPage0Settings(const uint8_t *buffer, uint32_t bufferSize, uint32_t pdId,
                                     const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const BufferView view = viewOf(buffer);
  if (!view.holds(0, kSettingsHeadSize)) return DECOD_E_NOT_FOUND;
  if (readU16(view.at(kSettingsPageOffset)) != kPage0) return DECOD_E_NOT_FOUND;
  if (uint32_t{readU16(view.at(kSettingsDriveIdOffset))} != pdId) return DECOD_E_NOT_FOUND;
  *record = view.at(kPage0RecordOffset);
  return DECOD_OK;
}

// The page 1 record is handed back for whichever drive the buffer holds: the drive ID asked for
// is not consulted.
uint32_t decod_locatePDPage1Settings(const uint8_t *buffer, uint32_t bufferSize, uint32_t /*pdId*/,
                                     const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const BufferView view = viewOf(buffer);
  if (!view.holds(0, kSettingsHeadSize)) return DECOD_E_NOT_FOUND;
  if (readU16(view.at(kSettingsPageOffset)) != kPage1) return DECOD_E_NOT_FOUND;
  *record = view.at(kPage1RecordOffset);
  return DECOD_OK;
}

// The page selector is judged before the buffer is looked at.
uint32_t decod_locateBufferPhyDrvSettingsPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                                 uint32_t pdId, uint16_t page,
                                                 const uint8_t **record) {
  if (page == kPage0) return decod_locatePDPage0Settings(buffer, bufferSize, pdId, record);
  if (page == kPage1) return decod_locatePDPage1Settings(buffer, bufferSize, pdId, record);
  return DECOD_E_INVALID_PAGE;
}

// The entries that carry a drive ID, in buffer order, one a step.
uint32_t decod_walkPhyDrvInfo(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepOwnedEntry(buffer, bufferSize, kDriveIdRule, cursor);
}

}  // extern "C"
