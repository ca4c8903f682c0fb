// SPDX-License-Identifier: MIT
// decod-pack's encoders of logical and physical drive information and settings.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"

namespace pack {
namespace detail {

uint64_t encodePdInfo(Out &out, const Node &doc) {
  return entryRun(
      out, entriesOf(doc, "drives", "drive"), "page",
      // A page 0 entry carries the drive's record up to its configuration word.
      [](const EntryRef &e) { return e.node.number("page", kU16) == 0u ? uint64_t{84} : 2; },
      [&out](const EntryRef &e, uint64_t at) {
        const Node &r = e.node;
        if (r.number("page", kU16) != 0u) return;
        if (const auto v = r.number("array_id", kU16)) out.put(at + 6, 2, *v, r.path);
        if (const auto v = r.number("sequence_number", kU16)) out.put(at + 24, 2, *v, r.path);
        if (const auto v = r.number("configuration_word", kU32)) out.put(at + 84, 4, *v, r.path);
      });
}

uint64_t encodeLdInfo(Out &out, const Node &doc) {
  return fixedRun(out, doc.list("logical_drives"), 64, DECOD_LOGDRV_INFO_RECORD_SIZE, "id", 2, 0,
                  nullptr);
}

uint64_t encodeLdSettings(Out &out, const Node &doc) {
  return fixedRun(out, doc.list("logical_drives"), 64, DECOD_LOGDRV_SETTINGS_RECORD_SIZE, "id", 2,
                  0, nullptr);
}

// One settings entry: page at 64, entry length at 66, drive ID at 68; the page 0 record starts at
// the drive ID, the page 1 record 4 bytes later, at 72.
uint64_t encodePdSettings(Out &out, const Node &doc) {
  const uint64_t page = doc.required("page", kU16);
  const uint64_t first = page == 1 ? 72 : 68;
  out.put(64, 2, page, member(doc.path, "page"));
  out.reach(first, doc.path);
  uint64_t end = first + 2;  // a page 0 record holds its drive ID at least
  if (const auto s = doc.object("settings")) {
    const uint64_t at = out.settle(*s, "offset", first, kU32, "the page's record start");
    const uint64_t raw = out.base(*s, at);
    uint64_t length = std::max<uint64_t>(raw, s->number("length", kU32).value_or(0));
    out.reach(at + length, s->path);
    end = std::max<uint64_t>(at + length, first == 72 ? 72 : end);
  }
  out.put(68, 2, doc.required("drive_id", kU16), member(doc.path, "drive_id"));
  const uint64_t entryLength =
      doc.number("entry_length", kU16).value_or(std::min<uint64_t>(kU16, end - 68));
  out.put(66, 2, entryLength, member(doc.path, "entry_length"));
  return end;
}

}  // namespace detail
}  // namespace pack
