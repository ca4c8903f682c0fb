// SPDX-License-Identifier: MIT
// decod-pack's encoder of controller information entries.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"

namespace pack {
namespace detail {

// Flattens the entries of all controllers into one list, each with its controller number as owner,
// and lets entryRun place them. The minimum of 2 data bytes makes room for that owner number.
uint64_t encodeCtrlInfo(Out &out, const Node &doc) {
  std::vector<EntryRef> entries;
  for (const Node &c : doc.list("controllers")) {
    const uint64_t controller = c.required("controller", kU16);
    for (const Node &e : c.list("entries")) entries.push_back({e, controller, entries.size()});
  }
  const uint64_t end = entryRun(
      out, entries, "key", [](const EntryRef &) { return uint64_t{2}; },
      [](const EntryRef &, uint64_t) {});
  return end;
}

}  // namespace detail
}  // namespace pack
