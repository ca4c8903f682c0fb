// SPDX-License-Identifier: MIT
// Raw identifiers as display text: world-wide names, MAC and IPv4 addresses, firmware
// revisions; and dotted IPv4 text read back into address bytes.
#include <cstdio>
#include <cstring>

#include "decod.h"
#include "text/scan.hpp"

namespace decod {
namespace {

// Rooms of the texts, terminating zero included.
constexpr size_t kWWNRoom = DECOD_ROOM_WWN;                // "xxxx-xxxx-xxxx-xxxx"
constexpr size_t kMACRoom = DECOD_ROOM_MACADDRESS;         // "XX:XX:XX:XX:XX:XX"
constexpr size_t kIPv4Room = DECOD_ROOM_IPADDRESS;         // "255.255.255.255"
constexpr size_t kFwRevisionRoom = DECOD_ROOM_FWREVISION;  // "255.255.0255.255"

// Address types.
constexpr uint8_t kIPv4 = 4;
constexpr uint8_t kIPv6 = 6;

constexpr unsigned kIPv4Bytes = 4;

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

int32_t decod_getStringWWN(char *text, const uint8_t *wwn) {
  return std::snprintf(text, kWWNRoom, "%02x%02x-%02x%02x-%02x%02x-%02x%02x", wwn[0], wwn[1],
                       wwn[2], wwn[3], wwn[4], wwn[5], wwn[6], wwn[7]);
}

uint32_t decod_getStringMACAddress(char *text, const uint8_t *macAddress) {
  std::snprintf(text, kMACRoom, "%02X:%02X:%02X:%02X:%02X:%02X", macAddress[0], macAddress[1],
                macAddress[2], macAddress[3], macAddress[4], macAddress[5]);
  return DECOD_OK;
}

uint32_t decod_getStringIPAddress(char *text, uint8_t addressType, const uint8_t *address) {
  if (addressType == kIPv6) return DECOD_E_NOT_SUPPORTED;
  if (addressType != kIPv4) return DECOD_E_INVALID_TYPE;
  std::snprintf(text, kIPv4Room, "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
  return DECOD_OK;
}

int32_t decod_getStringFwRevision(char *text, uint8_t major, uint8_t minor, uint8_t build,
                                  uint8_t patch) {
  return std::snprintf(text, kFwRevisionRoom, "%d.%02d.%04d.%02d", major, minor, build, patch);
}

uint32_t decod_retrieveIPAddress(char *text, uint8_t addressType, uint8_t *address) {
  if (addressType != kIPv4) return DECOD_E_NOT_SUPPORTED;
  char *rest = text;
  for (unsigned i = 0; i < kIPv4Bytes; ++i) {
    // Each point is consumed (overwritten) before the number in front of it is read. Only the
    // last number may stand without a point behind it.
    char *point = std::strchr(rest, '.');
    if (point == nullptr && i + 1 < kIPv4Bytes) return DECOD_E_INVALID_IP_ADDRESS;
    if (point != nullptr) *point = '\0';
    const Decimal number = scanDecimal(rest, 0);
    if (!number.found) return DECOD_E_INVALID_IP_ADDRESS;
    address[i] = static_cast<uint8_t>(number.value());  // the number modulo 256
    if (point != nullptr) rest = point + 1;
  }
  return DECOD_OK;
}

}  // extern "C"
