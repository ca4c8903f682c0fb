// SPDX-License-Identifier: MIT
// Plausibility: what a decoded document's records imply about the payload they came from. A
// capture read as the wrong kind, or a damaged one, usually leaves bytes that no record
// explains, records that run past the payload or records that overlap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dump.hpp"

namespace dump {

// The doubts about a decoded document, one line each, in payload order. With `streamed`, the
// document's member of that key is a placeholder for the list the notes describe.
std::vector<std::string> plausibilityWarnings(const Json &doc, const Capture &capture,
                                              const StreamedList *streamed = nullptr);

// Takes the notes of the next record of a streamed list. A record of records is the tool's own
// fault (std::logic_error): only flat lists are streamed.
void noteStreamed(StreamedList &list, const Json &record);
// The notes of a grouped list: an item opens with its head (which holds no record: the tool's own
// fault otherwise), its records go to noteStreamed, and it closes, when their overlaps are noted.
void openStreamed(StreamedList &list, const Json &head, const std::string &inner);
void closeStreamed(StreamedList &list);

// Payload bytes that the document's records cover (each byte once), and how many records it has:
// how much of the payload a kind explains.
struct Coverage {
  uint64_t coveredBytes = 0;
  uint64_t records = 0;
};
Coverage coverageOf(const Json &doc, const Capture &capture);

}  // namespace dump
