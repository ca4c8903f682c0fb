// SPDX-License-Identifier: MIT
// ctrl-info: controller information entries, in the order the library's walk hands them out.
#include "decod.h"
#include "entries.hpp"
#include "kinds.hpp"

namespace dump {

Json shortEntries(const Capture &capture, const Options &options, uint64_t from, uint64_t to,
                  const char *record, const char *keyName) {
  Json entries = Json::array();
  for (uint64_t at = from; at + 4 <= to;) {
    Json head;
    addFields(head, capture, at, record, {keyName, "data_length"});
    const uint64_t dataLength = head["data_length"].get<uint64_t>();
    if (at + 4 + dataLength > to) break;
    Json entry = recordJson(at, 4 + dataLength);
    entry.update(head);
    addHex(capture, options, entry);
    entries.push_back(std::move(entry));
    at += 4 + uint64_t{dataLength};
  }
  return entries;
}

namespace {

// Controller information: every entry with a controller index, in buffer order, grouped by runs
// of one controller.
void decodeCtrlInfo(const Capture &capture, const Options &options, Json &doc) {
  addLibraryCount(capture, doc);
  listEntries(
      capture, options, doc, decod_walkCtrlInfo, "decod_walkCtrlInfo", "ctrl_info", "controllers",
      "controller", "controller", "key", [&capture](Json &entry, uint64_t at) {
        addRecordFields(entry, capture, at, "ctrl_info", {"key", "data_length", "controller"});
      });
}

const KindRegistration kCtrlInfo("ctrl-info", decodeCtrlInfo);

}  // namespace
}  // namespace dump
