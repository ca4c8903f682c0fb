// SPDX-License-Identifier: MIT
// Capacities appear in every document as a byte count and the library's size text.
#include "decod.h"
#include "dump.hpp"

namespace dump {

Json capacityJson(uint64_t bytes) {
  char text[DECOD_ROOM_SIZE];
  decod_getStringSize(text, bytes);
  return Json{{"bytes", bytes}, {"text", text}};
}

Json sectorsJson(uint64_t sectors) {
  Json out{{"sectors", sectors}};
  Json cap = capacityJson(sectors * 512);  // wraps modulo 2^64 like the library's arithmetic
  out["bytes"] = cap["bytes"];
  out["text"] = cap["text"];
  return out;
}

}  // namespace dump
