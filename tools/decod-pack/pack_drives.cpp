// SPDX-License-Identifier: MIT
// decod-pack's encoders of logical and physical drive information and settings.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"

namespace pack {
namespace detail {

// Lays drive records and settings from offset 64 and returns where the payload ends. Physical
// drive entries come grouped by drive, so encodePdInfo flattens them, keeping each one's drive and
// document order, and gives entryRun the two rules that differ by page: the least data and the
// named fields. Logical drives are plain runs of fixed size, while encodePdSettings writes its
// single entry itself.
uint64_t encodePdInfo(Out &out, const Node &doc) {
  std::vector<EntryRef> entries;
  for (const Node &d : doc.list("drives")) {
    const uint64_t drive = d.required("drive", kU16);
    for (const Node &e : d.list("entries")) entries.push_back({e, drive, entries.size()});
  }
  return entryRun(
      out, entries, "page",
      // A page 0 entry carries the drive's record up to its configuration word.
      [](const EntryRef &e) { return e.node.number("page", kU16) == 0u ? uint64_t{84} : 2; },
      [&out](const EntryRef &e, uint64_t at) {
        const Node &r = e.node;
        if (r.number("page", kU16) != 0u) return;
        if (const auto v = r.number("array_id", kU16)) out.put(at + 6, 2, *v, r.path);
        if (const auto v = r.number("sequence_number", kU16)) out.put(at + 24, 2, *v, r.path);
        // These four bytes end at 88: the key and length take 4 bytes, and the 84 of minimum data
        // the rest.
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

// The entry's data starts at 68 with the drive ID, so its length is at least 2. Ten raw bytes and
// no given length make it 10 and the payload end 78.
uint64_t encodePdSettings(Out &out, const Node &doc) {
  out.put(64, 2, doc.required("page", kU16), member(doc.path, "page"));
  out.put(68, 2, doc.required("drive_id", kU16), member(doc.path, "drive_id"));
  uint64_t length = 2;
  uint64_t at = 68;
  if (const auto s = doc.object("settings")) {
    at = out.settle(*s, "offset", 68, kU32, "the entry head");
    const uint64_t raw = out.base(*s, at);
    length = std::max<uint64_t>(length, raw);
    if (const auto given = s->number("length", kU16); given && *given >= 2) length = *given;
    // Raw bytes laid at 68 cover the drive ID written above, so it is written again.
    out.put(68, 2, doc.required("drive_id", kU16), member(doc.path, "drive_id"));
  }
  out.put(66, 2, length, doc.path);
  return at + length;
}

}  // namespace detail
}  // namespace pack
