// SPDX-License-Identifier: MIT
// Physical drive values and texts: transfer modes, location, type, protocol version, the copies
// of model, serial number and firmware revision, and the unconfigured test.
#include <cstddef>
#include <cstdio>

#include "decod.h"
#include "text/ascii.hpp"
#include "text/name_copy.hpp"
#include "text/tables.hpp"

namespace decod {
namespace {

// Ultra DMA modes 0 to 5 and multiword DMA modes 0 to 2, by mode.
constexpr const char *kUltraDmaNames[] = {"UDMA0", "UDMA1", "UDMA2", "UDMA3", "UDMA4", "UDMA5"};
constexpr const char *kMultiDmaNames[] = {"MDMA0", "MDMA1", "MDMA2"};
constexpr const char *kNotSelected = "Not Selected";

// Typed modes parse into the set-transfer-mode codes of SET FEATURES: 0x40 + mode for Ultra DMA,
// 0x20 + mode for multiword DMA.
constexpr uint8_t kUltraDmaCode = 0x40;
constexpr uint8_t kMultiDmaCode = 0x20;

// The texts take a DMA mode number instead: 0 is "not selected", n + 1 is mode n.
template <size_t N>
const char *dmaModeText(const char *const (&names)[N], uint8_t dmaMode) {
  return dmaMode >= 1 && dmaMode <= N ? names[dmaMode - 1] : kNotSelected;
}

template <size_t N>
bool parseDmaMode(const char *const (&names)[N], uint8_t baseCode, const char *text,
                  uint8_t *transferMode) {
  for (size_t mode = 0; mode < N; ++mode) {
    if (equalsNoCase(text, names[mode])) {
      *transferMode = static_cast<uint8_t>(baseCode + mode);
      return true;
    }
  }
  return false;
}

constexpr uint16_t kNotReported = 0xFFFF;  // enclosure, slot or version number the drive lacks

constexpr size_t kLocationRoom = DECOD_ROOM_PHYDRVLOCATION;  // "Encl 65534 Slot 65534" and the zero
constexpr size_t kProtocolVersionRoom =
    DECOD_ROOM_PHYDRVPROTOCOLVERSION;  // "Not reported" and the zero

constexpr uint32_t kModelLimit = DECOD_ROOM_PHYDRVMODEL - 1;
constexpr uint32_t kSerialNoLimit = DECOD_ROOM_PHYDRVSERIALNO - 1;
constexpr uint32_t kFirmwareRevLimit = DECOD_ROOM_PHYDRVFIRMWAREREV - 1;

constexpr uint8_t kUnconfigured = DECOD_PHYDRV_CONFIG_TYPE_UNCONFIGURED;

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_getPDTransferMode(const char *text, uint8_t *transferMode) {
  if (parseDmaMode(kUltraDmaNames, kUltraDmaCode, text, transferMode)) return DECOD_OK;
  if (parseDmaMode(kMultiDmaNames, kMultiDmaCode, text, transferMode)) return DECOD_OK;
  return DECOD_E_UNKNOWN_KEYWORD;
}

const char *decod_getStringPDUltraDMAMode(uint8_t dmaMode) {
  return dmaModeText(kUltraDmaNames, dmaMode);
}

const char *decod_getStringPDMultiDMAMode(uint8_t dmaMode) {
  return dmaModeText(kMultiDmaNames, dmaMode);
}

void decod_getStringPhyDrvLocation(char *text, uint16_t enclosure, uint16_t slot) {
  if (enclosure == kNotReported || slot == kNotReported) {
    std::snprintf(text, kLocationRoom, "%s", kUnknownText);
    return;
  }
  std::snprintf(text, kLocationRoom, "Encl %u Slot %u", unsigned{enclosure}, unsigned{slot});
}

const char *decod_getStringPhyDrvType(void) { return "SATA"; }

void decod_getStringPhyDrvProtocolVersion(char *text, uint16_t major, uint16_t minor) {
  if (major == kNotReported || minor == kNotReported) {
    std::snprintf(text, kProtocolVersionRoom, "Not reported");
    return;
  }
  std::snprintf(text, kProtocolVersionRoom, "%u.%02u", unsigned{major}, unsigned{minor});
}

int32_t decod_getStringPhyDrvModel(char *text, const char *model) {
  return copyName<kModelLimit>(text, model);
}

int32_t decod_getStringPhyDrvSerialNo(char *text, const char *serialNo) {
  return copyName<kSerialNoLimit>(text, serialNo);
}

int32_t decod_getStringPhyDrvFirmwareRev(char *text, const char *firmwareRev) {
  return copyName<kFirmwareRevLimit>(text, firmwareRev);
}

uint8_t decod_isPhyDrvUnconfigured(uint8_t configType) { return configType == kUnconfigured; }

}  // extern "C"
