// SPDX-License-Identifier: MIT
// Controller attributes: the words shown for the adapter's memory, modes, protocol, debug level,
// background-activity rate and capacity coercion, and the parsers of the settable ones. The other
// half of the controller, its information records (the buffers of subsystem 1), is in
// ctrl_info.cpp.
#include <cstddef>
#include <cstring>

#include "decod.h"
#include "text/ascii.hpp"
#include "text/tables.hpp"

namespace decod {
namespace {

// One row per code, from 0.
constexpr const char *kMemoryTypeText[] = {kUnknownText, "DDR SDRAM"};
constexpr const char *kFlashTypeText[] = {kUnknownText, "Flash Memory"};
constexpr const char *kNvramTypeText[] = {kUnknownText, "FRAM"};
constexpr const char *kMemoryECCTypeText[] = {"NO ECC", "ECC"};
constexpr const char *kMasterModeText[] = {kUnknownText, "Not Applicable", "Master", "Slave"};
constexpr const char *kActiveModeText[] = {kUnknownText, "Not Applicable", "Active", "Passive"};
constexpr const char *kCmdProtocolText[] = {kUnknownText, "Other", "SCSI-2", "SCSI-3"};
constexpr const char *kDebugLevelText[] = {kUnknownText, "Debug", "Info",  "Warning",
                                           "Error",      "Fatal", "Silent"};
constexpr const char *kCoercionMethodText[] = {"GBTruncate", "GrpRounding"};

// A background-activity rate name, the rate it sets, and the highest rate shown with it (the
// last row takes every rate above the one before it).
struct BgaRate {
  const char *name;
  uint8_t rate;
  uint8_t highest;
};
constexpr BgaRate kBgaRates[] = {{"Low", 25, 30}, {"Medium", 50, 70}, {"High", 75, 255}};

constexpr uint32_t kLowestBgaRate = 1;
constexpr uint32_t kHighestBgaRate = 100;

constexpr char kInterConnectText[] = "unsupported";
static_assert(sizeof kInterConnectText <= DECOD_ROOM_SUBSYSINTERCONNECTTYPE, "fits its room");

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

const char *decod_getStringMemoryType(uint8_t memoryType) {
  return textOf(kMemoryTypeText, memoryType);
}

const char *decod_getStringFlashType(uint8_t flashType) {
  return textOf(kFlashTypeText, flashType);
}

const char *decod_getStringNvramType(uint8_t nvramType) {
  return textOf(kNvramTypeText, nvramType);
}

const char *decod_getStringMemoryECCType(uint8_t eccType) {
  return textOf(kMemoryECCTypeText, eccType);
}

const char *decod_getStringMasterMode(uint8_t masterMode) {
  return textOf(kMasterModeText, masterMode);
}

const char *decod_getStringActiveMode(uint8_t activeMode) {
  return textOf(kActiveModeText, activeMode);
}

const char *decod_getStringCtrlCmdProtocol(uint8_t cmdProtocol) {
  return textOf(kCmdProtocolText, cmdProtocol);
}

const char *decod_getStringCtrlCacheLineSize(void) { return kUnknownText; }

char *decod_getStringSubsysInterConnectType(char *text) {
  std::memcpy(text, kInterConnectText, sizeof kInterConnectText);
  return text;
}

const char *decod_getStringControllerDebugLevel(uint8_t debugLevel) {
  return textOf(kDebugLevelText, debugLevel);
}

// "Unknown" is a name like the others and parses to 0.
uint32_t decod_getControllerDebugLevel(const char *text, uint8_t *debugLevel) {
  for (uint8_t code = 0; code < countOf(kDebugLevelText); ++code) {
    if (decod_stringCompareNoCase(text, kDebugLevelText[code]) != 0) continue;
    *debugLevel = code;
    return DECOD_OK;
  }
  return DECOD_E_UNKNOWN_DEBUG_LEVEL;
}

// The whole 32-bit rate counts: 356 is out of range although its low byte is 100.
uint32_t decod_validateBgaRate(uint32_t rate) {
  return rate >= kLowestBgaRate && rate <= kHighestBgaRate ? DECOD_OK : DECOD_E_INVALID_BGA_RATE;
}

uint32_t decod_getBgaRate(const char *text, uint8_t *rate) {
  for (const BgaRate &row : kBgaRates) {
    if (!equalsNoCase(text, row.name)) continue;
    *rate = row.rate;
    return DECOD_OK;
  }
  return DECOD_E_UNKNOWN_KEYWORD;
}

const char *decod_getStringBgaRate(uint8_t rate) {
  constexpr size_t kLast = countOf(kBgaRates) - 1;
  for (size_t i = 0; i < kLast; ++i)
    if (rate <= kBgaRates[i].highest) return kBgaRates[i].name;
  return kBgaRates[kLast].name;  // every rate above the row before
}

uint32_t decod_getCtrlCoercionMethod(const char *text, uint8_t *coercionMethod) {
  for (uint8_t code = 0; code < countOf(kCoercionMethodText); ++code) {
    if (!equalsNoCase(text, kCoercionMethodText[code])) continue;
    *coercionMethod = code;
    return DECOD_OK;
  }
  return DECOD_E_UNKNOWN_KEYWORD;
}

const char *decod_getStringCtrlCoercionMethod(uint8_t coercionMethod) {
  return textOf(kCoercionMethodText, coercionMethod);
}

}  // extern "C"
