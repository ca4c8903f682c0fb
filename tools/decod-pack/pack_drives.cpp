// SPDX-License-Identifier: MIT
// decod-pack's encoders of logical and physical drive information and settings.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"
#include "field_codec.hpp"

namespace pack {
namespace detail {

uint64_t encodePdInfo(Out &out, const Node &doc) {
  return entryRun(
      out, entriesOf(doc, "drives", "drive"), "phydrv_info", "page", "drive_id",
      // A page 0 entry carries the drive's record up to its configuration word.
      [](const EntryRef &e) {
        const uint64_t room =
            tool_codec::endOf(tool_codec::field("phydrv_info", "configuration_word"));
        return e.node.number("page", kU16) == 0u ? room - 4 : 2;
      },
      [&out](const EntryRef &e, uint64_t at) {
        if (e.node.number("page", kU16) != 0u) return;
        putRecordFields(out, e.node, at, "phydrv_info", {"page", "data_length", "drive_id"});
      });
}

uint64_t encodeLdInfo(Out &out, const Node &doc) {
  return catalogueRun(out, doc.list("logical_drives"), 64, DECOD_LOGDRV_INFO_RECORD_SIZE,
                      "logdrv_info");
}

uint64_t encodeLdSettings(Out &out, const Node &doc) {
  return catalogueRun(out, doc.list("logical_drives"), 64, DECOD_LOGDRV_SETTINGS_RECORD_SIZE,
                      "logdrv_settings");
}

// One settings entry: page at 64, entry length at 66, drive ID at 68; the page 0 record starts at
// the drive ID, the page 1 record 4 bytes later, at 72.
uint64_t encodePdSettings(Out &out, const Node &doc) {
  using tool_codec::field;
  const uint64_t page = doc.required("page", tool_codec::maxOf(field("phydrv_settings", "page")));
  doc.required("drive_id", tool_codec::maxOf(field("phydrv_settings", "drive_id")));
  const uint64_t first =
      field("phydrv_settings", page == 1 ? "page1_record" : "page0_record").offset;
  out.reach(first, doc.path);
  uint64_t end = std::max<uint64_t>(first, tool_codec::endOf(field("phydrv_settings", "drive_id")));
  if (const auto s = doc.object("settings")) {
    const uint64_t at = out.settle(*s, "offset", first, kU32, "the page's record start");
    const uint64_t raw = out.base(*s, at);
    uint64_t length = std::max<uint64_t>(raw, s->number("length", kU32).value_or(0));
    out.reach(at + length, s->path);
    end = std::max(end, at + length);
  }
  putRecordFields(out, doc, 0, "phydrv_settings", {"entry_length"});
  // The entry length, which the library does not read: as given, else the bytes behind the head.
  const tool_codec::FieldRow &length = field("phydrv_settings", "entry_length");
  const uint64_t behind = end - tool_codec::endOf(field("phydrv_settings", "page")) - length.width;
  out.put(length.offset, length.width,
          doc.number("entry_length", tool_codec::maxOf(length))
              .value_or(std::min(tool_codec::maxOf(length), behind)),
          member(doc.path, "entry_length"));
  return end;
}

}  // namespace detail
}  // namespace pack
