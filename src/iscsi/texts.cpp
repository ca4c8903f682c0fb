// SPDX-License-Identifier: MIT
// Texts of iSCSI node and session codes, and the session ISID.
#include <cstdio>

#include "decod.h"
#include "text/tables.hpp"

namespace {

constexpr unsigned kIsidRoom =
    DECOD_ROOM_ISCSISESSIONISID;  // twelve hex digits and the terminating zero

}  // namespace

extern "C" {

const char *decod_getStringISCSINodeStatus(uint32_t nodeStatus) {
  return (nodeStatus & 0x1u) != 0 ? "Up" : "Down";
}

const char *decod_getStringISCSIPortDigestMethod(uint8_t digestMethod) {
  return digestMethod == 1 ? "CRC-32" : "None";
}

const char *decod_getStringISCSISessionState(uint32_t sessionState) {
  return sessionState == 4 ? "Active" : "Failed";
}

const char *decod_getStringISCSISessionDeviceType(uint32_t deviceType) {
  if (deviceType == 1) return "Initiator";
  if (deviceType == 2) return "Target";
  return decod::kUnknownText;
}

int32_t decod_getStringISCSISessionISID(char *text, const uint8_t *isid) {
  return std::snprintf(text, kIsidRoom, "%02x%02x%02x%02x%02x%02x", isid[0], isid[1], isid[2],
                       isid[3], isid[4], isid[5]);
}

}  // extern "C"
