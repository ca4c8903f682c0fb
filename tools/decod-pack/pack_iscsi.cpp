// SPDX-License-Identifier: MIT
// decod-pack's encoders of the iSCSI families.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"
#include "field_codec.hpp"

namespace pack {
namespace detail {

using tool_codec::field;

// A buffer of catalogue record `buffer` whose record_count counts records of one size from its
// records field, each of catalogue record `record`. The library
// reads the count only from a payload with room for the head and one record, so a buffer of no
// records still has that room (zeros), and reads as a count of 0.
static uint64_t countedRun(Out &out, const Node &doc, const char *buffer, const char *record,
                           uint64_t size, const char *indexKey = "index", uint64_t indexFrom = 0) {
  const std::vector<Node> records = doc.list("records");
  const uint64_t first = field(buffer, "records").offset;
  const uint64_t end = catalogueRun(out, records, first, size, record, indexKey, indexFrom);
  const tool_codec::FieldRow &count = field(buffer, "record_count");
  out.put(count.offset, count.width,
          out.settle(doc, "record_count", records.size(), tool_codec::maxOf(count),
                     "the records given"),
          doc.path);
  return std::max<uint64_t>(end, first + size);  // the count is read only beside one record's room
}

uint64_t encodePortSettings(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_port_settings_buffer", "iscsi_port_setting",
                    tool_codec::sizeOf("iscsi_port_setting"), nullptr);
}
uint64_t encodePortData(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_port_data_buffer", "iscsi_port_data",
                    tool_codec::sizeOf("iscsi_port_data"), nullptr);
}
uint64_t encodeSlp(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_slp_buffer", "iscsi_slp", tool_codec::sizeOf("iscsi_slp"),
                    nullptr);
}
uint64_t encodeIsns(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_isns_buffer", "iscsi_isns", tool_codec::sizeOf("iscsi_isns"),
                    nullptr);
}
uint64_t encodeSessions(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_sessions_buffer", "iscsi_session",
                    tool_codec::sizeOf("iscsi_session"));
}
uint64_t encodeInitiators(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_initiators_buffer", "iscsi_initiator",
                    tool_codec::sizeOf("iscsi_initiator"));
}
uint64_t encodeChap(Out &o, const Node &d) {
  return countedRun(o, d, "iscsi_chap_buffer", "iscsi_chap", tool_codec::sizeOf("iscsi_chap"),
                    "number", 1);
}

uint64_t encodeNodeSettings(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("records");
  out.settle(doc, "record_count", records.size(), kU32, "the records given");
  const uint64_t first = field("iscsi_node_settings_buffer", "records").offset;
  const uint64_t end = catalogueRun(out, records, first, 332, "iscsi_node_setting", "index");
  return std::max<uint64_t>(end, first + 332);  // the buffer is read only beside one record's room
}

// Records of catalogue record `record` whose length follows from the item count they carry, in a
// buffer of catalogue record `buffer` that counts them.
static uint64_t itemRun(Out &out, const Node &doc, const char *buffer, const char *record) {
  const std::vector<Node> records = doc.list("records");
  const char *itemsName = tool_codec::sizeRule(record).count;
  const tool_codec::FieldRow &itemsField = field(record, itemsName);
  const uint64_t first = field(buffer, "records").offset;
  uint64_t position = first;
  for (size_t i = 0; i < records.size(); ++i) {
    const Node &r = records[i];
    out.settle(r, "index", i, kU32, "the record order");
    const uint64_t at = out.settle(r, "offset", position, kU32, "the records before it");
    out.base(r, at);
    const uint64_t items = r.number(itemsName, tool_codec::maxOf(itemsField))
                               .value_or(out.get(at + itemsField.offset, itemsField.width));
    out.put(at + itemsField.offset, itemsField.width, items, r.path);
    const uint64_t size = tool_codec::sizeOf(record, items);
    out.settle(r, "length", size, kU32, "the record's items");
    out.rawWithin(r, size);
    out.reach(at + size, r.path);
    position = at + size;
  }
  const tool_codec::FieldRow &count = field(buffer, "record_count");
  out.put(count.offset, count.width,
          out.settle(doc, "record_count", records.size(), tool_codec::maxOf(count),
                     "the records given"),
          doc.path);
  return std::max<uint64_t>(position, first + tool_codec::sizeOf(record));  // a least record's room
}

uint64_t encodeNodeInfo(Out &o, const Node &d) {
  return itemRun(o, d, "iscsi_node_info_buffer", "iscsi_node_info");
}
uint64_t encodeLmm(Out &o, const Node &d) { return itemRun(o, d, "iscsi_lmm_buffer", "iscsi_lmm"); }

// One statistics record of catalogue record `record` in a buffer of catalogue record `buffer`,
// marked present by its record_marker.
static uint64_t statsRecord(Out &out, const Node &doc, const char *buffer, const char *record,
                            uint64_t size) {
  const auto r = doc.object("record");
  const tool_codec::FieldRow &marker = field(buffer, "record_marker");
  out.put(marker.offset, marker.width,
          doc.number("record_marker", tool_codec::maxOf(marker)).value_or(r ? 1 : 0),
          member(doc.path, "record_marker"));
  uint64_t position = field(buffer, "records").offset;
  if (!r) return position;
  putRecordFields(out, *r, place(out, *r, position, size, "the payload head"), record);
  return position;
}
uint64_t encodePortStats(Out &o, const Node &d) {
  return statsRecord(o, d, "iscsi_port_stats_buffer", "iscsi_port_stats", 288);
}
uint64_t encodeSessionStats(Out &o, const Node &d) {
  return statsRecord(o, d, "iscsi_session_stats_buffer", "iscsi_session_stats", 216);
}

}  // namespace detail
}  // namespace pack
