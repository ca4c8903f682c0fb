// SPDX-License-Identifier: MIT
// decod-pack's encoder of controller information entries.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"

namespace pack {
namespace detail {

uint64_t encodeCtrlInfo(Out &out, const Node &doc) {
  const uint64_t end = entryRun(
      out, entriesOf(doc, "controllers", "controller"), "ctrl_info", "key", "controller",
      [](const EntryRef &) { return uint64_t{2}; }, [](const EntryRef &, uint64_t) {});
  return end;
}

}  // namespace detail
}  // namespace pack
