// SPDX-License-Identifier: MIT
// decod-pack's encoders of the iSCSI families.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"

namespace pack {
namespace detail {

// A count at `countAt` of `countWidth` bytes, then records of one size from `first`. The library
// reads the count only from a payload with room for the head and one record, so a buffer of no
// records still has that room (zeros), and reads as a count of 0.
static uint64_t countedRun(Out &out, const Node &doc, uint64_t countAt, unsigned countWidth,
                           uint64_t first, uint64_t size, const char *idKey, uint64_t idAt,
                           const char *indexKey = "index", uint64_t indexFrom = 0) {
  const std::vector<Node> records = doc.list("records");
  const uint64_t end = fixedRun(out, records, first, size, idKey, 2, idAt, indexKey, indexFrom);
  const uint64_t count = out.settle(doc, "record_count", records.size(),
                                    countWidth == 4 ? kU32 : kU16, "the records given");
  out.put(countAt, countWidth, count, doc.path);
  return std::max<uint64_t>(end, first + size);  // the count is read only beside one record's room
}

uint64_t encodePortSettings(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 72, 16, "port_id", 2, nullptr);
}
uint64_t encodePortData(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 72, 32, "port_id", 0, nullptr);
}
uint64_t encodeSlp(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 70, 24, "port_id", 6, nullptr);
}
uint64_t encodeIsns(Out &o, const Node &d) {
  return countedRun(o, d, 68, 2, 72, 312, "port_id", 0, nullptr);
}
uint64_t encodeSessions(Out &o, const Node &d) {
  return countedRun(o, d, 70, 2, 72, 448, nullptr, 0);
}
uint64_t encodeInitiators(Out &o, const Node &d) {
  return countedRun(o, d, 64, 2, 72, 264, nullptr, 0);
}
uint64_t encodeChap(Out &o, const Node &d) {
  return countedRun(o, d, 64, 4, 80, 368, nullptr, 0, "number", 1);
}

uint64_t encodeNodeSettings(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("records");
  out.settle(doc, "record_count", records.size(), kU32, "the records given");
  const uint64_t end = fixedRun(out, records, 80, 332, nullptr, 0);
  return std::max<uint64_t>(end, 80 + 332);  // the buffer is read only beside one record's room
}

// Records whose length follows from an item count they carry.
static uint64_t itemRun(Out &out, const Node &doc, uint64_t countAt, unsigned countWidth,
                        uint64_t first, uint64_t fixed, uint64_t itemSize, uint64_t itemsAt,
                        unsigned itemsWidth) {
  const std::vector<Node> records = doc.list("records");
  uint64_t position = first;
  for (size_t i = 0; i < records.size(); ++i) {
    const Node &r = records[i];
    out.settle(r, "index", i, kU32, "the record order");
    const uint64_t at = out.settle(r, "offset", position, kU32, "the records before it");
    out.base(r, at);
    const uint64_t items =
        r.number("items", itemsWidth == 1 ? kU8 : kU32).value_or(out.get(at + itemsAt, itemsWidth));
    out.put(at + itemsAt, itemsWidth, items, r.path);
    const uint64_t size = fixed + itemSize * std::max<uint64_t>(1, items);
    out.settle(r, "length", size, kU32, "the record's items");
    out.rawWithin(r, size);
    out.reach(at + size, r.path);
    position = at + size;
  }
  const uint64_t count = out.settle(doc, "record_count", records.size(),
                                    countWidth == 4 ? kU32 : kU16, "the records given");
  out.put(countAt, countWidth, count, doc.path);
  return std::max<uint64_t>(position, first + fixed + itemSize);  // room for a one-item record
}

uint64_t encodeNodeInfo(Out &o, const Node &d) { return itemRun(o, d, 64, 4, 68, 296, 16, 288, 4); }
uint64_t encodeLmm(Out &o, const Node &d) { return itemRun(o, d, 64, 2, 72, 264, 8, 258, 1); }

// One statistics record at 72 with its presence marker at 68 and its bound at `boundAt`.
static uint64_t statsRecord(Out &out, const Node &doc, uint64_t size, uint64_t boundAt) {
  const auto record = doc.object("record");
  const uint64_t marker = doc.number("record_marker", kU16).value_or(record ? 1 : 0);
  out.put(68, 2, marker, member(doc.path, "record_marker"));
  if (!record) return 72;
  uint64_t position = 72;
  place(out, *record, position, size, "the payload head");
  if (const auto bound = record->number("bound", kU16)) out.put(boundAt, 2, *bound, record->path);
  return position;
}
uint64_t encodePortStats(Out &o, const Node &d) { return statsRecord(o, d, 288, 72); }
uint64_t encodeSessionStats(Out &o, const Node &d) { return statsRecord(o, d, 216, 74); }

}  // namespace detail
}  // namespace pack
