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

// The doubts about a decoded document, one line each, in payload order.
std::vector<std::string> plausibilityWarnings(const Json &doc, const Capture &capture);

// Payload bytes that the document's records cover (each byte once), and how many records it has:
// how much of the payload a kind explains.
struct Coverage {
  uint64_t coveredBytes = 0;
  uint64_t records = 0;
};
Coverage coverageOf(const Json &doc, const Capture &capture);

}  // namespace dump
