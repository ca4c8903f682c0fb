// SPDX-License-Identifier: MIT
// The plausibility warnings on small documents made by hand over a capture of 64 + 48 bytes:
// each doubt a layout can raise, and a clean document that raises none. Each document's
// "records" is also streamed (noted record by record, a placeholder left in the document), as
// decod-dump writes a long list, and so are "controllers" (each item's head, then its entries):
// the warnings must be the same.
//
//   decod_dump_warnings_check
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "warnings.hpp"

namespace {

// Builds the smallest item the rows need: a span given by its start and its size. Offsets count
// from the start of the capture, not of the payload, so rec(72, 20) covers bytes 72..91.
dump::Json rec(uint64_t offset, uint64_t length) {
  return dump::Json{{"offset", offset}, {"length", length}};
}

}  // namespace

int main() {
  dump::Capture capture;
  // 112 bytes are 64 before the payload and 48 of payload, so payload bytes have offsets 64..111.
  // Every offset and end in the expected texts rests on these two sizes. No byte is written here,
  // as the rows about a blank payload need it.
  capture.block = dump::Block(112);
  capture.payloadLength = 48;
  using dump::Json;
  // One case: a document and what it must raise. The name serves only to label a failure.
  struct Row {
    const char *name;
    Json doc;
    // The expected texts, in the order they must come; empty means the document must raise none.
    std::vector<std::string> warnings;
  };
  // Ends in the texts are inclusive: rec(64, 30) ends at 64 + 30 - 1 = 93, so a record at 90
  // overlaps it. Bytes left free before the first record raise nothing, as the first row shows
  // with 64..71, while a gap between records or after the last one does.
  const Row rows[] = {
      {"records tiling the payload after a head",
       Json{{"record_count", 2}, {"records", Json::array({rec(72, 20), rec(92, 20)})}},
       {}},
      {"a gap and trailing bytes",
       Json{{"records", Json::array({rec(64, 16), rec(88, 8)})}},
       {"payload bytes 80..87 (8 bytes) lie between records",
        "payload bytes 96..111 (16 bytes) follow the last record"}},
      {"a record past the payload end",
       Json{{"records", Json::array({rec(64, 50)})}},
       {"a record at offset 64 ends at 113, beyond the payload end 111"}},
      {"overlapping records of one list",
       Json{{"records", Json::array({rec(64, 30), rec(90, 22)})}},
       {"records[1] at offset 90 overlaps records[0], which ends at 93"}},
      {"nested records inside their parent do not overlap it",
       Json{{"arrays", Json::array({Json{{"offset", 64},
                                         {"length", 48},
                                         {"drives", Json::array({rec(64, 24), rec(88, 24)})}}})}},
       {}},
      {"a count that disagrees with the records found",
       Json{{"record_count", 3}, {"records", Json::array({rec(64, 24), rec(88, 24)})}},
       {"record_count is 3, but 2 records were found"}},
      {"no record in a payload",
       Json{{"record_count", 0}, {"records", Json::array()}},
       {"no record found in a payload of 48 bytes"}},
      {"an empty iSCSI list: its count of 0 over a blank payload",
       Json{{"kind", "iscsi-initiators"}, {"record_count", 0}, {"records", Json::array()}},
       {}},
      {"a count of 0 over a blank payload of a kind that keeps no room",
       Json{{"kind", "ld-info"}, {"record_count", 0}, {"records", Json::array()}},
       {"no record found in a payload of 48 bytes"}},
      {"an iSCSI list without records whose count is not 0",
       Json{{"kind", "iscsi-initiators"}, {"record_count", 1}, {"records", Json::array()}},
       {"no record found in a payload of 48 bytes", "record_count is 1, but 0 records were found"}},
      {"overlapping records listed out of buffer order",
       Json{{"records", Json::array({rec(90, 22), rec(64, 30)})}},
       {"records[0] at offset 90 overlaps records[1], which ends at 93"}},
      {"records before and after a list, and a gap the list leaves",
       Json{{"head", rec(64, 8)},
            {"records", Json::array({rec(72, 20), rec(100, 4), rec(96, 20)})},
            {"tail", rec(104, 12)}},
       {"a record at offset 96 ends at 115, beyond the payload end 111",
        "a record at offset 104 ends at 115, beyond the payload end 111",
        "payload bytes 92..95 (4 bytes) lie between records",
        "records[1] at offset 100 overlaps records[2], which ends at 115"}},
      {"a record the decoder could not place",
       Json{{"records", Json::array({Json{{"offset", 64}, {"length", 48}, {"error", "cut"}}})}},
       {"records[0]: cut"}},
      // Back-to-back records of one length are kept as one span and a repeat count when
      // streamed: the records of such a run must still be seen one by one.
      {"back-to-back records running past the payload end",
       Json{{"records", Json::array({rec(64, 24), rec(88, 24), rec(112, 24)})}},
       {"a record at offset 112 ends at 135, beyond the payload end 111"}},
      {"runs of like records broken by an overlapping one",
       Json{{"records", Json::array({rec(64, 8), rec(72, 8), rec(80, 8), rec(86, 10), rec(96, 8),
                                     rec(104, 8)})}},
       {"records[3] at offset 86 overlaps records[2], which ends at 87"}},
      {"runs of like records out of buffer order",
       Json{{"records", Json::array({rec(96, 8), rec(104, 8), rec(64, 8), rec(72, 8), rec(80, 8),
                                     rec(86, 10)})}},
       {"records[5] at offset 86 overlaps records[4], which ends at 87"}},
      // Entries grouped by owner: each owner's entries are a list of their own.
      {"entries by owner tiling the payload",
       Json{{"controller_count", 2},
            {"controllers",
             Json::array(
                 {Json{{"controller", 0}, {"entries", Json::array({rec(64, 20), rec(84, 12)})}},
                  Json{{"controller", 1}, {"entries", Json::array({rec(96, 16)})}}})}},
       {}},
      {"overlapping entries of one owner, in and out of buffer order",
       Json{
           {"controller_count", 3},
           {"controllers",
            Json::array(
                {Json{{"controller", 0}, {"entries", Json::array({rec(64, 20), rec(80, 10)})}},
                 Json{{"controller", 1}, {"entries", Json::array({rec(100, 12), rec(90, 14)})}}})}},
       {"controller_count is 3, but 2 controllers were found",
        "controllers[0].entries[1] at offset 80 overlaps controllers[0].entries[0], which ends at "
        "83",
        "controllers[1].entries[0] at offset 100 overlaps controllers[1].entries[1], which ends at "
        "103"}},
      {"an entry's own doubt before those of the members after the list",
       Json{{"controllers",
             Json::array(
                 {Json{{"controller", 0},
                       {"entries",
                        Json::array({Json{{"offset", 64}, {"length", 40}, {"error", "cut"}}})}}})},
            {"short_entries",
             Json::array({Json{{"offset", 104}, {"length", 4}, {"error", "short"}}})}},
       {"payload bytes 108..111 (4 bytes) follow the last record", "controllers[0].entries[0]: cut",
        "short_entries[0]: short"}},
  };
  // A count of 0 over payload bytes that are not blank: bytes of another kind, still doubted.
  dump::Capture stale;
  stale.block = dump::Block(112);
  stale.payloadLength = 48;
  // Offset 100 lies inside the payload (64..111), so this one byte is enough to make it not blank.
  stale.block.data()[100] = 0x5A;
  // The same document as the empty iSCSI row of the table, which must raise nothing over the blank
  // capture. Only the byte set above differs, so the warning has to come from the payload's
  // content.
  const Json emptyList{
      {"kind", "iscsi-initiators"}, {"record_count", 0}, {"records", Json::array()}};
  // Shared by all the checks below, which count a failure and carry on, so that one run reports
  // every mismatch.
  int failures = 0;
  if (dump::plausibilityWarnings(emptyList, stale) !=
      std::vector<std::string>{"no record found in a payload of 48 bytes"}) {
    ++failures;
    std::fprintf(stderr, "FAIL a count of 0 over bytes that are not blank raises no warning\n");
  }
  // Compares one result with its row and, if they differ, prints both lists in full. The form,
  // "whole" or "streamed", tells which of a row's two runs failed.
  const auto check = [&](const char *name, const char *form, const std::vector<std::string> &got,
                         const std::vector<std::string> &want) {
    // Vector equality also compares order and number, so a right warning in the wrong place or
    // given twice fails.
    if (got == want) return;
    ++failures;
    std::fprintf(stderr, "FAIL %s (%s):\n", name, form);
    for (const std::string &w : got) std::fprintf(stderr, "  got:  %s\n", w.c_str());
    for (const std::string &w : want) std::fprintf(stderr, "  want: %s\n", w.c_str());
  };
  size_t streamedRows = 0;
  for (const Row &row : rows) {
    check(row.name, "whole", dump::plausibilityWarnings(row.doc, capture), row.warnings);
    // Picks the list to stream. "records" wins if a document has both keys; one with neither, such
    // as the "arrays" row, is checked only whole.
    const char *key = row.doc.contains("records")       ? "records"
                      : row.doc.contains("controllers") ? "controllers"
                                                        : nullptr;
    if (key == nullptr) continue;
    dump::StreamedList streamed;
    streamed.key = key;
    // The key passed a contains test above, so this lookup finds it. An empty list notes nothing,
    // and the streamed form then carries only its key.
    for (const Json &item : row.doc[key]) {
      // A plain record is noted as it stands; an item with "entries" has to be opened, filled and
      // closed instead.
      if (!item.contains("entries")) {
        dump::noteStreamed(streamed, item);
        continue;
      }
      // Works on a copy, since the row is const and its entries are still read below. Without them
      // the head of the first owner is just {"controller": 0}.
      Json head = item;
      head.erase("entries");
      // The entries noted between opening and closing belong to this head. They must keep their
      // owner's number, as the warnings name them like controllers[1].entries[0].
      dump::openStreamed(streamed, head, "entries");
      for (const Json &r : item["entries"]) dump::noteStreamed(streamed, r);
      dump::closeStreamed(streamed);
    }
    // Only the list is emptied; the other members stay. In the first row record_count is still 2
    // beside an empty array, so the 2 records found must come from the streamed notes.
    Json placeholder = row.doc;
    placeholder[key] = Json::array();
    check(row.name, "streamed", dump::plausibilityWarnings(placeholder, capture, &streamed),
          row.warnings);
    ++streamedRows;
  }
  // A list of records of records is never streamed: its overlaps would be another list's.
  try {
    // Here success is the exception: noting an item that itself holds a list of records must throw
    // std::logic_error. Reaching the line after the call counts as a failure, and an exception of
    // another type is not caught here.
    dump::StreamedList streamed;
    streamed.key = "arrays";
    dump::noteStreamed(
        streamed, Json{{"offset", 64}, {"length", 48}, {"drives", Json::array({rec(64, 24)})}});
    ++failures;
    std::fprintf(stderr, "FAIL a record of records was taken into a streamed list\n");
  } catch (const std::logic_error &) {
  }
  // The summary is printed only when nothing failed; any failure gives exit status 1.
  if (failures != 0) return 1;
  std::printf("%zu documents raise exactly their warnings, %zu of them streamed too\n",
              sizeof rows / sizeof rows[0], streamedRows);
  return 0;
}
