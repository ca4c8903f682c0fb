// SPDX-License-Identifier: MIT
// Controller information buffers: entries grouped by controller, the owner index of each entry
// being the controller index, walked with the frame's entry shape (src/frame/entries.hpp). The
// other half of the controller, the texts and parsers of its attributes, is in ctrl_attr.cpp.
#include "frame/entries.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

extern "C" {

uint32_t decod_getBufferCountCtrlInfo(const uint8_t *buffer, uint32_t bufferSize, uint32_t *count) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (count == nullptr) return DECOD_E_INVALID_PARAM;
  *count = countOwnerRuns(viewOf(buffer), OwnerRule::NonEmpty);
  return DECOD_OK;
}

uint32_t decod_locateBufferCtrlInfo(const uint8_t *buffer, uint32_t bufferSize, uint16_t ctrlIndex,
                                    uint16_t key, const uint8_t **entry) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (entry == nullptr) return DECOD_E_INVALID_PARAM;
  const uint8_t *found = findEntryAtOrAbove(viewOf(buffer), OwnerRule::NonEmpty, ctrlIndex, key);
  if (found == nullptr) return DECOD_E_NOT_FOUND;
  *entry = found;
  return DECOD_OK;
}

uint32_t decod_locateBufferCtrlInfoPrecise(const uint8_t *buffer, uint32_t bufferSize,
                                           uint32_t ctrlIndex, uint16_t key,
                                           const uint8_t **entry) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (entry == nullptr) return DECOD_E_INVALID_PARAM;
  const uint8_t *found = nullptr;
  if (const uint32_t rc = decod_locateBufferCtrlInfo(buffer, bufferSize,
                                                     static_cast<uint16_t>(ctrlIndex), key, &found))
    return rc;
  // Only the first entry at or above the index is examined: a higher controller there means
  // the one asked for has no such entry.
  if (uint32_t{readU16(found + kOwnerIndexOffset)} != ctrlIndex) return DECOD_E_NOT_FOUND;
  *entry = found;
  return DECOD_OK;
}

// The entries that carry a controller index, in buffer order, one a step.
uint32_t decod_walkCtrlInfo(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepOwnedEntry(buffer, bufferSize, OwnerRule::NonEmpty, cursor);
}

}  // extern "C"
