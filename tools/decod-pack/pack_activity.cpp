// SPDX-License-Identifier: MIT
// decod-pack's encoders of progress records, statistics and events.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"
#include "field_codec.hpp"

namespace pack {
namespace detail {

// Progress records carry no field the tools read: they are placed by their index alone.
static uint64_t progress(Out &out, const Node &doc, uint64_t size, const char *record) {
  // The run starts at byte 64, the end of the header that packDocument reaches for before it calls
  // an encoder.
  return catalogueRun(out, doc.list("records"), 64, size, record, "index");
}
uint64_t encodeRebuild(Out &o, const Node &d) {
  return progress(o, d, DECOD_REBUILD_PROGRESS_RECORD_SIZE, "rebuild_progress");
}
uint64_t encodeSmallProgress(Out &o, const Node &d) {
  return progress(o, d, DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, "activity_progress");
}
uint64_t encodeMigration(Out &out, const Node &doc) {
  // No index key is passed here, unlike in progress().
  return catalogueRun(out, doc.list("records"), 64, DECOD_MIGRATION_PROGRESS_RECORD_SIZE,
                      "migration_progress");
}

// The type decides the layout: the library gives the record size for it, and the catalogue record
// is named after it, so type 3 is written as stats_type3.
uint64_t encodeStats(Out &out, const Node &doc) {
  const uint64_t type = doc.required("stats_type", kU8);
  uint32_t size = 0;
  if (decod_getStatsRecordSize(static_cast<uint8_t>(type), &size) != DECOD_OK)
    fail(member(doc.path, "stats_type"), "is not a statistics type 1 to 5");
  const std::vector<Node> records = doc.list("records");
  // A size of 0 gives no step from one record to the next, so a list with records is refused,
  // while an empty one passes.
  if (size == 0 && !records.empty())
    fail(member(doc.path, "records"), "statistics type 1 has no record layout to place them by");
  const tool_codec::FieldRow &countField = tool_codec::field("stats_buffer", "record_count");
  const std::string record = "stats_type" + std::to_string(type);  // its catalogue record
  // With no records the end is where the list would start, so the buffer still holds the fields
  // ahead of it.
  const uint64_t end =
      records.empty()
          ? tool_codec::field("stats_buffer", "records").offset
          : catalogueRun(out, records, tool_codec::field("stats_buffer", "records").offset, size,
                         record.c_str());
  // Type 1 gets this far without records, so its count has nothing to be compared with: the number
  // given stands, or 0. For the other types the count must agree with the list, unless
  // inconsistent values are kept.
  const uint64_t count = type == 1
                             ? doc.number("record_count", tool_codec::maxOf(countField)).value_or(0)
                             : out.settle(doc, "record_count", records.size(),
                                          tool_codec::maxOf(countField), "the records given");
  out.put(countField.offset, countField.width, count, doc.path);
  return end;
}

uint64_t encodeEvents(Out &out, const Node &doc) {
  const std::vector<Node> events = doc.list("events");
  // place() moves this on past the event it places, so after the loop it is the end of the
  // payload.
  uint64_t position = 64;
  for (size_t i = 0; i < events.size(); ++i) {
    const Node &e = events[i];
    out.settle(e, "index", i, kU32, "the event order");
    const uint64_t at = place(out, e, position, DECOD_EVENT_RECORD_SIZE, "the events before it");
    putRecordFields(out, e, at, "event");
  }
  return position;
}

}  // namespace detail
}  // namespace pack
