// SPDX-License-Identifier: MIT
// decod-pack's encoders of disk array configurations, settings, information, transitions and
// spares.
#include "pack_document.hpp"

#include <algorithm>

#include "decod.h"
#include "field_codec.hpp"

namespace pack {
namespace detail {

// A drive's member state: the number given, else its text parsed by the library. Given both, the
// text must name the number's state.
static std::optional<uint8_t> memberState(const Node &drive) {
  const auto number = drive.number("member_state", kU8);
  const auto text = drive.text("member_state_text");
  // Without a text the number is passed on as it is, even if it names no state; with neither, the
  // caller leaves the state bits alone.
  if (!text) return number ? std::optional<uint8_t>(static_cast<uint8_t>(*number)) : std::nullopt;
  const std::string path = member(drive.path, "member_state_text");
  uint8_t parsed = 0;
  if (decod_getDiskArrayMemberState(text->c_str(), &parsed) != DECOD_OK)
    fail(path, "\"" + *text + "\" is not a member state (online, rebuilding or failed)");
  if (!number) return parsed;
  // The names are compared, not the numbers, so a number that the library gives the same name as
  // the parsed one is accepted.
  const std::string named = decod_getStringDiskArrayMemberState(static_cast<uint8_t>(*number));
  if (named != decod_getStringDiskArrayMemberState(parsed))
    fail(path, "\"" + *text + "\" contradicts member_state " + std::to_string(*number) +
                   ", which is \"" + named + "\"");
  // The document's own number is kept rather than the parsed one, so that its exact value reaches
  // the buffer.
  return static_cast<uint8_t>(*number);
}

// Writes the axle blocks of the logical drive at `at` and returns the sum of their drive entries,
// which encodeArray needs for axle_drive_count and the record's size. Two axles of 2 entries give
// 4.
static uint64_t encodeAxles(Out &out, const Node &ld, uint64_t at) {
  const std::vector<Node> axles = ld.list("axles");
  const tool_codec::FieldRow &indexField = tool_codec::field("diskarray_axle", "index");
  const tool_codec::FieldRow &entriesField = tool_codec::field("diskarray_axle", "drive_entries");
  uint64_t block = at + tool_codec::field("diskarray_ld", "axles").offset;
  uint64_t entries = 0;
  for (size_t k = 0; k < axles.size(); ++k) {
    const Node &a = axles[k];
    out.settle(a, "index", k, kU16, "the axle order");
    // The next block is counted from the offset settled here, so an offset kept as given shifts
    // the axles after it as well.
    const uint64_t offset = out.settle(a, "offset", block, kU32, "the axles before it");
    // The same place counted from the logical drive's start: an axle at 300 in a record at 200 has
    // record_offset 100.
    out.settle(a, "record_offset", offset - at, kU32, "the axles before it");
    // An axle that doesn't say how many drive entries it has gets one; the number sets the size of
    // its block.
    const uint64_t n = a.number("drive_entries", tool_codec::maxOf(entriesField)).value_or(1);
    out.put(offset + indexField.offset, indexField.width, k, a.path);
    out.put(offset + entriesField.offset, entriesField.width, n, a.path);
    block = offset + tool_codec::sizeOf("diskarray_axle", n);
    out.reach(block, a.path);
    entries += n;
  }
  return entries;
}

// Lays out one array as its fixed fields, list slots, drive entries and logical drives, and
// returns the end, where the next array starts by default. The raw bytes go in first because later
// steps read the slot count and the drives' state words back from them.
static uint64_t encodeArray(Out &out, const Node &a, uint64_t at) {
  out.base(a, at);
  const std::vector<Node> drives = a.list("drives");
  const std::vector<Node> lds = a.list("logical_drives");
  // The list slots before the drive entries: as many as the array gives, else as the first
  // drive's place says, else as its bytes say.
  using tool_codec::field;
  const tool_codec::FieldRow &slotsField = field("diskarray_config", "list_slots");
  const uint64_t list = field("diskarray_config", "slots").offset;
  const auto given = a.number("list_slots", tool_codec::maxOf(slotsField));
  uint64_t slots = given ? *given : out.get(at + slotsField.offset, slotsField.width);
  // Room is kept for one slot even when the count is 0, so counts 0 and 1 both put the first drive
  // at list + 4, and a count of 3 puts it at list + 12.
  uint64_t first = list + 4 * std::max<uint64_t>(1, slots);
  if (!drives.empty()) {
    // The first drive's place can disagree with the slot count. If the array gave the count, this
    // is a contradiction for settle() to judge; if the count came from the bytes, or from nothing,
    // the drive's place wins and the count is worked out from it.
    if (const auto ro = drives[0].number("record_offset", kU32); ro && *ro != first) {
      if (given)
        first = out.settle(drives[0], "record_offset", first, kU32, "the array's list slots");
      else if (*ro < list + 4 || *ro % 4 != 0)
        fail(member(drives[0].path, "record_offset"),
             std::to_string(*ro) + " is not " + std::to_string(list) + " + 4 x list slots (at least " +
                 std::to_string(list + 4) + ")");
      else {
        // The reverse of the sum above: a record_offset of list + 12 means 3 slots. The check
        // before it rules out a place below list + 4 or off a 4-byte step.
        slots = (*ro - list) / 4;
        first = *ro;
      }
    }
  }
  out.put(at + slotsField.offset, slotsField.width, slots, a.path);
  const uint64_t np =
      out.settle(a, "drive_count", drives.size(),
                 tool_codec::maxOf(field("diskarray_config", "drive_count")), "the drives given");
  const uint64_t nl =
      out.settle(a, "logical_drive_count", lds.size(),
                 tool_codec::maxOf(field("diskarray_config", "logical_drive_count")),
                 "the logical drives given");
  const tool_codec::FieldRow &npField = field("diskarray_config", "drive_count");
  const tool_codec::FieldRow &nlField = field("diskarray_config", "logical_drive_count");
  out.put(at + nlField.offset, nlField.width, nl, a.path);
  out.put(at + npField.offset, npField.width, np, a.path);
  // The three members named here were resolved and written above, so the general field writer has
  // to leave them alone.
  putRecordFields(out, a, at, "diskarray_config",
                  {"drive_count", "logical_drive_count", "list_slots"});

  uint64_t position = at + first;
  for (const Node &d : drives) {
    const uint64_t offset =
        place(out, d, position, DECOD_DISKARRAY_PD_SIZE, "the drives before it");
    // Offsets in a record count from the array's start, so a drive at 400 in an array at 64 has
    // record_offset 336.
    out.settle(d, "record_offset", offset - at, kU32, "the drives before it");
    putRecordFields(out, d, offset, "diskarray_pd", {"state"});
    // The state word: the member state and the predictive failure bit over the bytes under them.
    const tool_codec::FieldRow &stateField = tool_codec::field("diskarray_pd", "state");
    // Read back after the drive's raw bytes and other fields are in place, so that the bits not
    // changed below survive.
    uint64_t state = out.get(offset + stateField.offset, stateField.width);
    if (const auto member = memberState(d))
      state = (state & ~uint64_t{DECOD_DISKARRAY_PD_STATE_MEMBER_MASK}) |
              (uint64_t{*member} << DECOD_DISKARRAY_PD_STATE_MEMBER_SHIFT);
    // Three cases: true sets the bit, false clears it, and a missing member leaves what the raw
    // bytes had. The cast widens the bit before it is inverted, so the mask keeps the upper bits
    // of the 64-bit word.
    if (const auto pfa = d.flag("predictive_failure"))
      state = *pfa ? state | DECOD_DISKARRAY_PD_STATE_PFA
                   : state & ~uint64_t{DECOD_DISKARRAY_PD_STATE_PFA};
    out.put(offset + stateField.offset, stateField.width, state, d.path);
  }
  for (const Node &l : lds) {
    // The logical drives continue at the position the drives left, so the first one follows the
    // last drive, or the list slots if there are no drives.
    const uint64_t offset = out.settle(l, "offset", position, kU32, "the records before it");
    out.settle(l, "record_offset", offset - at, kU32, "the records before it");
    out.base(l, offset);
    // Runs before the counts are settled, since the sum of the drive entries is known only once
    // the axles have been walked.
    const uint64_t entries = encodeAxles(out, l, offset);
    const uint64_t axles =
        out.settle(l, "axle_count", l.list("axles").size(), kU16, "the axles given");
    const uint64_t drivesInAxles =
        out.settle(l, "axle_drive_count", entries, kU16, "the axles' drive entries");
    const tool_codec::FieldRow &axleField = tool_codec::field("diskarray_ld", "axle_count");
    const tool_codec::FieldRow &entryField = tool_codec::field("diskarray_ld", "axle_drive_count");
    out.put(offset + axleField.offset, axleField.width, axles, l.path);
    out.put(offset + entryField.offset, entryField.width, drivesInAxles, l.path);
    putRecordFields(out, l, offset, "diskarray_ld", {"axle_count", "axle_drive_count"});
    // The size follows from the settled counts, not from where the last axle ended. With counts
    // kept against the records, the next logical drive therefore starts where the counts say.
    const uint64_t size = tool_codec::sizeOf("diskarray_ld", axles, drivesInAxles, axles);
    // A given length is compared with the size, but the position below moves on by the computed
    // size even if another length is kept.
    out.settle(l, "length", size, kU32, "the record's axles");
    out.reach(offset + size, l.path);
    position = offset + size;
  }
  // Settled last, as the end is known only after the last logical drive. An array from 64 to 564
  // has length 500.
  out.settle(a, "length", position - at, kU32, "the array's drives and logical drives");
  return position;
}

uint64_t encodeDaConfig(Out &out, const Node &doc) {
  uint64_t position = 64;
  for (const Node &a : doc.list("disk_arrays")) {
    // An offset kept as given moves this array and those after it, because encodeArray returns an
    // end counted from it.
    const uint64_t at = out.settle(a, "offset", position, kU32, "the arrays before it");
    position = encodeArray(out, a, at);
  }
  return position;
}

uint64_t encodeDaSettings(Out &out, const Node &doc) {
  uint64_t position = 64;
  for (const Node &r : doc.list("settings")) {
    const uint64_t at = out.settle(r, "offset", position, kU32, "the records before it");
    out.base(r, at);
    const tool_codec::FieldRow &slotsField = tool_codec::field("diskarray_settings", "list_slots");
    // The document's count comes first, then the one in the record's raw bytes. It must be known
    // before the size, which sets where the next record starts.
    const uint64_t slots = r.number("list_slots", tool_codec::maxOf(slotsField))
                               .value_or(out.get(at + slotsField.offset, slotsField.width));
    const uint64_t size = tool_codec::sizeOf("diskarray_settings", slots);
    out.settle(r, "length", size, kU32, "the record's list slots");
    out.rawWithin(r, size);
    out.reach(at + size, r.path);
    putRecordFields(out, r, at, "diskarray_settings", {"list_slots"});
    out.put(at + slotsField.offset, slotsField.width, slots, r.path);
    position = at + size;
  }
  return position;
}

uint64_t encodeArrayInfo(Out &out, const Node &doc) {
  return catalogueRun(out, doc.list("arrays"), 64, DECOD_ARRAY_INFO_RECORD_SIZE, "array_info");
}

uint64_t encodeTransition(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("transition_drives");
  const tool_codec::FieldRow &count =
      tool_codec::field("transition_buffer", "transition_drive_count");
  // The run starts at the catalogue's offset for the records, not at byte 64, as the count field
  // has to fit ahead of it.
  const uint64_t end =
      catalogueRun(out, records, tool_codec::field("transition_buffer", "records").offset,
                   DECOD_TRANSITION_PD_RECORD_SIZE, "transition_pd", "index");
  out.put(count.offset, count.width,
          out.settle(doc, "transition_drive_count", records.size(), tool_codec::maxOf(count),
                     "the records given"),
          doc.path);
  return std::max<uint64_t>(end, 64 + 256);  // a transition buffer has a payload of 256 at least
}

// Whether a spare is dedicated decides its size, so the type is resolved before the array IDs are
// counted: from the document, else from the raw bytes.
uint64_t encodeSpares(Out &out, const Node &doc) {
  uint64_t position = 64;
  for (const Node &s : doc.list("spares")) {
    const uint64_t at = out.settle(s, "offset", position, kU32, "the spares before it");
    out.base(s, at);
    using tool_codec::field;
    const tool_codec::FieldRow &typeField = field("spare", "spare_type");
    const tool_codec::FieldRow &countField = field("spare", "array_id_count");
    const tool_codec::FieldRow &idField = field("spare", "array_ids");
    const uint64_t type = s.number("spare_type", tool_codec::maxOf(typeField))
                              .value_or(out.get(at + typeField.offset, typeField.width));
    out.put(at + typeField.offset, typeField.width, type, s.path);
    std::vector<uint64_t> ids;
    if (s.has("array_ids")) {
      const Node list = s.at("array_ids");
      if (!list.json->is_array()) fail(list.path, "is not a list");
      for (size_t i = 0; i < list.json->size(); ++i) {
        const Json &v = (*list.json)[i];
        // Negative numbers and fractions, 2.0 included, are refused here, as the JSON library
        // doesn't hold them as unsigned integers.
        if (!v.is_number_unsigned() || v.get<uint64_t>() > kU32)
          fail(item(list.path, i), v.dump() + " is not an array ID (0 to 4294967295)");
        ids.push_back(v.get<uint64_t>());
      }
    }
    // For a spare that isn't dedicated the given count is written without being compared with the
    // list; left out, it is the number of IDs.
    uint64_t listed = s.number("array_id_count", kU32).value_or(ids.size());
    const bool dedicated = decod_isSpareDedicated(static_cast<uint32_t>(type)) != 0;
    if (dedicated)
      listed = out.settle(s, "array_id_count", ids.size(), kU32, "the array IDs given");
    out.put(at + countField.offset, countField.width, listed, s.path);
    // A dedicated spare has a slot for each listed ID and at least one: 3 IDs take 3 slots, none
    // takes 1. Another spare has one slot whatever its count says.
    const uint64_t slots = dedicated ? std::max<uint64_t>(1, listed) : 1;
    const uint64_t size = tool_codec::sizeOf("spare", slots);
    // The IDs the per-array search compares, in the list slots from the first on.
    for (size_t i = 0; i < ids.size(); ++i) {
      // Reached by a second ID on a spare that isn't dedicated, or by a kept count smaller than
      // the list. Writing on would run past the record's computed size into the next spare.
      if (i >= slots)
        fail(item(member(s.path, "array_ids"), i), "lies beyond the spare's " +
                                                       std::to_string(slots) + " list slot" +
                                                       (slots == 1 ? "" : "s"));
      out.put(at + idField.offset + idField.width * i, idField.width, ids[i], s.path);
    }
    out.settle(s, "length", size, kU32, "the spare's type and array IDs");
    out.reach(at + size, s.path);
    position = at + size;
  }
  return position;
}

}  // namespace detail
}  // namespace pack
