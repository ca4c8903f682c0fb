// SPDX-License-Identifier: MIT
// ctrl-info: controller information entries, found through the library's at-or-above locate.
#include <algorithm>
#include <map>

#include "decod.h"
#include "entries.hpp"
#include "kinds.hpp"

namespace dump {

// Lists controller information entries as JSON, grouped by controller. The library's locate must
// be given a key, so entryKeys first scans the entry headers for the distinct keys in the buffer.
// decodeCtrlInfo then steps each key through the controller numbers, collects the hits in a map
// ordered by controller, and sorts each group by offset before writing it.
std::vector<uint16_t> entryKeys(const Capture &capture) {
  std::vector<uint16_t> keys;
  uint64_t at = 64;
  // An entry is a 4-byte header, key then data length, followed by the data. A length of 6 at
  // offset 64 leads to 74. Even a zero length advances by 4, so the scan ends.
  while (at + 4 <= capture.payloadEnd()) {
    const uint16_t key = capture.u16(at);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    at += 4 + uint64_t{capture.u16(at + 2)};
  }
  return keys;
}

namespace {

struct FoundEntry {
  uint32_t offset;
  uint16_t key;
};

void decodeCtrlInfo(const Capture &capture, const Options &options, Json &doc) {
  uint32_t count = 0;
  uint32_t rc = decod_getBufferCountCtrlInfo(capture.data(), capture.size(), &count);
  if (rc != DECOD_OK) throw libraryError("decod_getBufferCountCtrlInfo", rc);
  doc["controller_count"] = count;

  // Every key the buffer holds, asked for from controller 0 and then from the last controller
  // found + 1, as the at-or-above locate is meant to be stepped.
  std::map<uint16_t, std::vector<FoundEntry>> byController;
  for (const uint16_t key : entryKeys(capture)) {
    // Kept in 32 bits so that controller 0xFFFF makes it 0x10000 and ends the loop; 16 bits would
    // wrap to 0 and start over.
    uint32_t from = 0;
    while (from <= 0xFFFF) {
      const uint8_t *entry = nullptr;
      rc = decod_locateBufferCtrlInfo(capture.data(), capture.size(), static_cast<uint16_t>(from),
                                      key, &entry);
      if (rc == DECOD_E_NOT_FOUND) break;
      if (rc != DECOD_OK) throw libraryError("decod_locateBufferCtrlInfo", rc);
      const uint32_t offset = capture.offsetOf(entry);
      const uint16_t controller = capture.u16(uint64_t{offset} + 4);
      if (controller < from) break;  // the locate never goes back; stop rather than loop
      byController[controller].push_back({offset, key});
      // If controllers 0 and 2 hold the key, the calls ask from 0, 1 and 3 and the last finds
      // nothing. Each pair of key and controller thus yields at most one entry.
      from = uint32_t{controller} + 1;
    }
  }

  Json controllers = Json::array();
  for (auto &[controller, entries] : byController) {
    // The groups were filled key by key; sorting by offset puts the entries back in buffer order.
    std::sort(entries.begin(), entries.end(),
              [](const FoundEntry &a, const FoundEntry &b) { return a.offset < b.offset; });
    Json list = Json::array();
    for (const auto &found : entries) {
      const uint16_t dataLength = capture.u16(uint64_t{found.offset} + 2);
      Json entry = recordJson(found.offset, 4 + uint64_t{dataLength});
      entry["key"] = found.key;
      entry["data_length"] = dataLength;
      addHex(capture, options, entry);
      list.push_back(std::move(entry));
    }
    controllers.push_back(Json{{"controller", controller}, {"entries", std::move(list)}});
  }
  doc["controllers"] = std::move(controllers);
}

const KindRegistration kCtrlInfo({10, "ctrl-info",
                                  "controller information entries, by controller and key",
                                  decodeCtrlInfo});

}  // namespace
}  // namespace dump
