// SPDX-License-Identifier: MIT
// Op status texts, the single texts many families show, and user privileges.
#include "text/op_status.hpp"

#include <cstdint>

#include "decod.h"
#include "text/tables.hpp"

namespace decod {
namespace {

// One row per op status code, 0 to 50. Both spellings of the reserved rows are as the adapter
// reports them.
constexpr const char *kOpStatusText[] = {
    kUnknownText,                  // 0
    "Other",                       // 1
    "OK",                          // 2
    "Degraded",                    // 3
    "Stressed",                    // 4
    "PFA",                         // 5
    "Error",                       // 6
    "Fatal",                       // 7
    "Starting",                    // 8
    "Stopping",                    // 9
    "Stopped",                     // 10
    "In Service",                  // 11
    "No Contact",                  // 12
    "Lost Communication",          // 13
    "Aborted",                     // 14
    "Dormant",                     // 15
    "Supporting Entity in Error",  // 16
    "Completed",                   // 17
    "Reserved-18",                 // 18
    "Reserved-19",                 // 19
    "Dead",                        // 20
    "Missing",                     // 21
    "Forced Online",               // 22
    "Forced Offline",              // 23
    "Temporary Offline",           // 24
    "Rebuilding",                  // 25
    "Media Patrol On",             // 26
    "Accessible",                  // 27
    "Not Accessible",              // 28
    "Not Present",                 // 29
    "Migration Active",            // 30
    "Transition Active",           // 31
    "PDM Active",                  // 32
    "Reserved-33",                 // 33
    "Reserved-34",                 // 34
    "Critical",                    // 35
    "Offline",                     // 36
    "Initializing",                // 37
    "Initialized",                 // 38
    "Reserved-39",                 // 39
    "Reserved-40",                 // 40
    "InComplete",                  // 41
    "MissingPD",                   // 42
    "Reserved43",                  // 43
    "Reserved44",                  // 44
    "Not Applicable",              // 45
    kUnknownText,                  // 46
    "Inactive",                    // 47
    "Running",                     // 48
    "Queued",                      // 49
    "Paused",                      // 50
};
// A code is its row's position, so a row added or dropped in the middle shifts every later text.
// This check catches a changed row count, but not two rows swapped.
static_assert(countOf(kOpStatusText) == 51, "op status codes 0 to 50");

// The position is the privilege code, 0 to 4, so the order must stay as it is.
constexpr const char *kPrivilegeText[] = {"None", "View", "Maintenance", "Power", "Super"};

}  // namespace

// The room includes the terminating zero, and a text that does not fit is cut in the middle: room
// 8 with the codes 2, 50, 3 gives "OK, Deg", seven characters and the zero.
void joinOpStatusText(char *text, size_t room, const uint16_t *list, uint32_t count) {
  // Without this return the closing zero would still be written to text[0], which a room of 0 does
  // not have.
  if (room == 0) return;
  size_t used = 0;
  // Appends `part` as far as the room allows, keeping the last byte for the zero.
  auto append = [&](const char *part) {
    // Keeps used at most room - 1, so the final store of the zero stays in bounds. Once the text
    // is full, later parts add nothing.
    for (; *part != '\0' && used + 1 < room; ++part) text[used++] = *part;
  };
  for (uint32_t i = 0; i < count; ++i) {
    // Skipped before the lookup, so the table's row 50, "Paused", never appears in a joined text.
    if (list[i] == kOpStatusEmpty) continue;
    // Tests what has been written, not the index, so empty slots in front leave no stray
    // separator: 50, 2 gives "OK".
    if (used != 0) append(", ");
    append(decod_getStringOpStatus(list[i]));
  }
  // Also reached when count is 0 or every slot is empty, which leaves the empty text.
  text[used] = '\0';
}

void joinOpStatusText(char *text, const uint16_t *list, uint32_t count) {
  // SIZE_MAX means no cut in practice, so the caller's buffer must hold all the texts, two
  // characters per separator and the zero.
  joinOpStatusText(text, SIZE_MAX, list, count);
}

}  // namespace decod

using namespace decod;

extern "C" {

const char *decod_getStringOpStatus(uint16_t opStatus) { return textOf(kOpStatusText, opStatus); }

const char *decod_getStringNotApplicable(void) { return "N/A"; }

const char *decod_getStringNotSupported(void) { return "Not Supported"; }

const char *decod_getStringFeatureEnable(uint8_t enabled) {
  // Every nonzero value counts as enabled, not just 1.
  return enabled ? "Enabled" : "Disabled";
}

const char *decod_getStringFeatureSupport(uint8_t supported) { return supported ? "Yes" : "No"; }

// Codes above 4 have no privilege of their own and read as the other tables' fallback.
const char *decod_getStringUserPrivilege(uint8_t privilege) {
  return textOf(kPrivilegeText, privilege);
}

}  // extern "C"
