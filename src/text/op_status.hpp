// SPDX-License-Identifier: MIT
// Op status codes and the join of an op status list into one line, shared by the logical drive,
// physical drive and disk array status texts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace decod {

// The code the status functions preset every slot to: in a list it means "empty slot".
constexpr uint16_t kOpStatusEmpty = 50;

// Op status codes the status functions produce, by name.
namespace op {
constexpr uint16_t Unknown = 0, Other = 1, OK = 2, Degraded = 3, Stressed = 4, PFA = 5, Error = 6,
                   Fatal = 7, Starting = 8, Stopping = 9, Stopped = 10, InService = 11,
                   NoContact = 12, LostCommunication = 13, Aborted = 14, Dormant = 15,
                   SupportingEntityInError = 16, Completed = 17, Dead = 20, Missing = 21,
                   ForcedOnline = 22, ForcedOffline = 23, TemporaryOffline = 24, Rebuilding = 25,
                   MediaPatrolOn = 26, Accessible = 27, NotAccessible = 28, NotPresent = 29,
                   MigrationActive = 30, TransitionActive = 31, PDMActive = 32, Critical = 35,
                   Offline = 36, Initializing = 37, Initialized = 38, InComplete = 41,
                   MissingPD = 42, NotApplicable = 45, Inactive = 47, Running = 48, Queued = 49,
                   Paused = 50;
}  // namespace op

// Writes the texts of the codes of `list` that are not kOpStatusEmpty, in order, separated by
// ", ". A list with no such code writes the empty text. The caller gives the room.
void joinOpStatusText(char *text, const uint16_t *list, uint32_t count);

// The same join, cut to at most room - 1 characters and always terminated: the status writers
// call it with their documented room, so no list can write past it.
void joinOpStatusText(char *text, size_t room, const uint16_t *list, uint32_t count);

}  // namespace decod
