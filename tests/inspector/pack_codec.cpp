// SPDX-License-Identifier: MIT
// decod-pack's encoders and the field codec against bytes worked out by hand from the layouts:
// a table of kinds, documents and the bytes each must put where; the codec's reads and writes of
// integer and array fields; the refusals that name the member at fault; and the one kinds table
// that both tools list, against samples/MANIFEST.
//
//   decod_pack_codec SAMPLES_DIR
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue_table.hpp"
#include "expect.hpp"
#include "field_codec.hpp"
#include "kinds.hpp"
#include "pack.hpp"

namespace {

using Bytes = std::vector<uint8_t>;

using inspector_test::expect;
using inspector_test::failures;

// The bytes expected at one place. The offset counts from the start of the whole buffer, header
// included, so the second 200-byte record of a payload that starts at 64 is found at 264.
struct At {
  size_t offset;
  Bytes bytes;
};

// One document and what packing it must give. Only the total size and the listed stretches are
// compared, so a byte that no At names can change without failing the case. For the two logical
// drives of the first row, the size is 64 + 2 x 200 = 464 and the payload length 400 is 0x190,
// stored as 0x90, 0x01; ID 258 is 0x0102, stored as 0x02, 0x01.
struct Case {
  const char *name;
  const char *kind;
  const char *document;
  size_t size;  // the whole buffer
  std::vector<At> expect;
};

// Payload length at 36 (u32) and the fields each layout puts, little-endian.
const Case kCases[] = {
    {"ld-info: IDs at record offset 0 of 200-byte records from 64",
     "ld-info",
     R"({"logical_drives": [{"id": 258}, {"id": 7}]})",
     464,
     {{36, {0x90, 0x01, 0, 0}}, {64, {0x02, 0x01}}, {264, {0x07, 0x00}}}},
    {"pd-settings page 1: record at 72, entry length the bytes behind the head",
     "pd-settings",
     R"({"page": 1, "drive_id": 3, "settings": {"length": 8}})",
     80,
     {{36, {16, 0, 0, 0}}, {64, {1, 0, 12, 0, 3, 0}}}},
    {"pd-settings page 0: an entry length given is written as given",
     "pd-settings",
     R"({"page": 0, "drive_id": 513, "entry_length": 500, "settings": {"length": 4}})",
     72,
     {{36, {8, 0, 0, 0}}, {64, {0, 0, 0xF4, 0x01, 0x01, 0x02}}}},
    {"ctrl-info: an entry, then a short entry without an owner",
     "ctrl-info",
     R"({"controllers": [{"controller": 1, "entries": [{"key": 5}]}],
         "short_entries": [{"key": 9, "data_length": 1}]})",
     75,
     {{36, {11, 0, 0, 0}}, {64, {5, 0, 2, 0, 1, 0}}, {70, {9, 0, 1, 0, 0}}}},
    {"pd-info page 0: array ID at 6, sequence number at 24, configuration word at 84",
     "pd-info",
     R"({"drives": [{"drive": 2, "entries": [{"page": 0, "array_id": 772, "sequence_number": 5,
         "configuration_word": 1048578}]}]})",
     152,
     {{36, {88, 0, 0, 0}},
      {64, {0, 0, 84, 0, 2, 0, 4, 3}},
      {88, {5, 0}},
      {148, {0x02, 0x00, 0x10, 0x00}}}},
    {"da-config: three list slots and no drives make a 64-byte record",
     "da-config",
     R"({"disk_arrays": [{"list_slots": 3, "flags": 16}]})",
     128,
     {{36, {64, 0, 0, 0}}, {98, {0, 0, 0, 0}}, {108, {16, 0, 0, 0, 3, 0, 0, 0}}}},
    {"da-config: a drive at record offset 56 with a 1GB physical size (2097152 sectors)",
     "da-config",
     R"({"disk_arrays": [{"drives": [{"id": 9, "physical_size": "1GB"}]}]})",
     196,
     {{36, {132, 0, 0, 0}},
      {100, {1, 0}},
      {112, {0, 0, 0, 0, 0, 0, 0, 0}},
      {120, {9, 0}},
      {148, {0, 0, 0x20, 0, 0, 0, 0, 0}}}},
    {"da-config: a logical drive's extent in sectors at 164 and 172",
     "da-config",
     R"({"disk_arrays": [{"drives": [{}], "logical_drives": [{"extent_start": {"sectors": 5},
         "extent_size": "1KiB"}]}]})",
     404,
     {{36, {84, 1, 0, 0}},
      {98, {1, 0, 1, 0}},
      {196 + 164, {5, 0, 0, 0, 0, 0, 0, 0}},
      {196 + 172, {2, 0, 0, 0, 0, 0, 0, 0}}}},
    {"spares: a spare of type 1 keeps its one array ID in its one slot",
     "spares",
     R"({"spares": [{"spare_type": 1, "array_ids": [4]}]})",
     196,
     {{36, {132, 0, 0, 0}}, {104, {1}}, {112, {1, 0, 0, 0, 4, 0, 0, 0}}}},
    {"da-settings: array ID at 0, list slots at 46, 108 + 4 x slots bytes",
     "da-settings",
     R"({"settings": [{"array_id": 3, "list_slots": 2}, {"array_id": 1}]})",
     292,
     {{36, {228, 0, 0, 0}}, {64, {3, 0}}, {110, {2, 0}}, {180, {1, 0}}, {226, {0, 0}}}},
    {"network kind 4: the entry length as given",
     "network",
     R"({"settings_kind": 4, "owner_index": 1, "entry_length": 9, "records": [{"port_id": 6}]})",
     224,
     {{36, {160, 0, 0, 0}}, {64, {4, 0, 9, 0, 1, 0, 1, 0}}, {72, {6, 0}}}},
    {"fru: a text field of two characters as given",
     "fru",
     R"({"fru_info": {"signature": "AB"}})",
     320,
     {{36, {0, 1, 0, 0}}, {64, {'A', 'B'}}}},
    {"a payload longer than its records is kept",
     "fru",
     R"({"payload_length": 300})",
     364,
     {{36, {0x2C, 0x01, 0, 0}}, {64, {'Q', 'X'}}}},
};

// A document that must be rejected with a PackError. Its message is compared by its start, so the
// packer may add detail behind it, but the path of the member and the reason must come first.
struct Refusal {
  const char *kind;
  const char *document;
  const char *message;  // the start of the message
};

// The values sit just past what is allowed. 36028797018963968 sectors are 2^55, and times 512 that
// is 2^64, one more than a u64 holds; drive ID 65536 is one more than a u16 holds. The lone
// logical drive record takes 200 bytes, which is why a given payload length of 100 is a
// contradiction.
const Refusal kRefusals[] = {
    {"da-config", R"({"disk_arrays": [{"drives": [{"physical_size": "100GiB "}]}]})",
     "disk_arrays[0].drives[0].physical_size: \"100GiB \" is not a size: trailing characters"},
    {"da-config",
     R"({"disk_arrays": [{"drives": [{"configurable_size": {"sectors": 36028797018963968,
         "bytes": 0}}]}]})",
     "disk_arrays[0].drives[0].configurable_size.bytes: 0 is not sectors x 512 (past 2^64 - 1)"},
    {"da-config", R"({"disk_arrays": [{"list_slots": 2, "drives": [{"record_offset": 56}]}]})",
     "disk_arrays[0].drives[0].record_offset: 56 contradicts the array's list slots"},
    {"spares", R"({"spares": [{"spare_type": 3, "array_ids": [1, 2]}]})",
     "spares[0].array_ids[1]: lies beyond the spare's 1 list slot"},
    {"pd-settings", R"({"page": 1, "drive_id": 65536})",
     "drive_id: 65536 is not a whole number from 0 to 65535"},
    {"fru", R"({"fru_info": {"signature": "QXY"}})", "fru_info.signature: is not 2 characters"},
    {"ld-info", R"({"logical_drives": [{"id": 1}], "payload_length": 100})",
     "payload_length: 100 contradicts the records, which make it 200"},
};

// A document that carries the buffer's bytes gives them back, but a field edited in it wins over
// the bytes under it: one 200-byte logical drive record of 0xAA bytes whose ID is edited to 9.
void editedFieldWins() {
  // 64 header bytes and one 200-byte record. The filler 0xAA is not zero, so a packer that drops
  // the carried bytes and starts from a zeroed buffer gives a different result.
  Bytes buffer(264, 0xAA);
  // The payload length is a little-endian u32; 200 fits in its lowest byte, and the other three
  // must lose their filler or the length would be far too large.
  buffer[36] = 200;
  buffer[37] = buffer[38] = buffer[39] = 0;
  // Two lower-case digits per byte, high half first: 200 becomes "c8".
  std::string hex;
  for (const uint8_t b : buffer) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  // The first raw string ends just inside the opening quote of the "hex" value, and the last one
  // supplies the closing quote and brace.
  const std::string doc =
      R"({"logical_drives": [{"offset": 64, "length": 200, "id": 9}], "hex": ")" + hex + R"("})";
  // The ID takes two bytes, and both must change: writing the low one alone would leave 0xAA09
  // instead of 9.
  Bytes want = buffer;
  want[64] = 9;
  want[65] = 0;
  // The whole buffer is compared, so this also catches a change to any byte outside the ID, the
  // header included.
  expect(pack::packText(doc, "ld-info", pack::PackOptions{}) == want,
         "an edited ID does not win over the bytes under it, or the other bytes are not kept");
}

// Checks the codec directly, without a document: one array element written and read back, the
// width and place of a single field, and the refusal of an unknown field name.
void codecFields() {
  // The fragment table's starts: u64 elements 16 bytes apart from offset 8.
  const tool_codec::FieldRow &start = tool_codec::field("fragment_table", "start");
  // 520 bytes are 8 + 16 x 32, which leaves room for every element up to index 31 used below.
  Bytes table(520, 0);
  // All eight bytes of the value differ, so a wrong byte order shows as well as a wrong place.
  // Index 2 puts it at 8 + 16 x 2 = 40.
  tool_codec::write(start, table.data(), 0x1122334455667788u, 2);
  const Bytes want = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
  expect(Bytes(table.begin() + 40, table.begin() + 48) == want,
         "codec: fragment start 2 is not written at 8 + 16 x 2");
  expect(tool_codec::read(start, table.data(), 2) == 0x1122334455667788u,
         "codec: fragment start 2 does not read back");
  expect(tool_codec::endOf(start) == 8 + 16 * 31 + 8, "codec: the starts do not end at 504");
  const tool_codec::FieldRow &type = tool_codec::field("spare", "spare_type");
  expect(tool_codec::maxOf(type) == 0xFF && type.offset == 40, "codec: spare_type is not u8 at 40");
  // The lookup must throw std::logic_error; if it returns, the flag stays false and the
  // expectation fails. An exception of another type is not caught here and would end the program.
  bool refused = false;
  try {
    tool_codec::field("spare", "colour");
  } catch (const std::logic_error &) {
    refused = true;
  }
  expect(refused, "codec: a field the catalogue lacks is not refused");
}

// A buffer of `records` records of `record` back to back from `first`, record i's count field
// holding counts[i], each as long as the catalogue's size rule says, and a payload that ends
// behind them.
Bytes countedBuffer(const char *record, uint64_t first, const std::vector<uint64_t> &counts) {
  // The rule names the field that holds the record's count, so the same code can fill records of
  // different layouts.
  const tool_catalogue::SizeRow &rule = tool_codec::sizeRule(record);
  // The first pass only adds up sizes, so that the buffer can be allocated at its final length;
  // the second writes the counts at the same steps.
  uint64_t end = first;
  for (uint64_t n : counts) end += tool_codec::sizeOf(record, n);
  Bytes b(end, 0);
  // The payload is counted from the end of the 64-byte header, not from `first`: a list that
  // starts at 68 has 4 payload bytes before its first record. `first` must be at least 64, or the
  // subtraction can wrap.
  const uint32_t payload = static_cast<uint32_t>(end - 64);
  for (int i = 0; i < 4; ++i) b[36 + i] = static_cast<uint8_t>(payload >> (8 * i));
  uint64_t at = first;
  for (uint64_t n : counts) {
    // Only the count is set. The rest of the record stays zero, and a caller that needs another
    // field, such as a spare's type or the buffer's own record count, writes it afterwards.
    tool_codec::write(tool_codec::field(record, rule.count), b.data() + at, n);
    at += tool_codec::sizeOf(record, n);
  }
  return b;
}

// The size rules the tools place records by (tool_codec::sizeOf) against where the library
// finds the records: each record must end where the library's next one starts.
void sizeRules() {
  // The counts include 0 and differ from each other, so a fixed step between records cannot pass.
  // The last one matters only for the buffer's end, or where a length is returned.
  const std::vector<uint64_t> counts = {0, 1, 3, 2};
  // A record type that the library finds by index: where its list starts, the function that finds
  // a record, and the field in the buffer's head that says how many records there are.
  struct Locate {
    const char *record;
    uint64_t first;
    uint32_t (*locate)(const uint8_t *, uint32_t, const uint8_t **);
    const char *countField;
  };
  const Locate locates[] = {{"iscsi_node_info", 68, decod_locateNodeInfoData, "record_count"},
                            {"iscsi_lmm", 72, decod_locateBufferLMMEntry, "record_count"}};
  for (const Locate &l : locates) {
    Bytes b = countedBuffer(l.record, l.first, counts);
    // The head fields are catalogued under the record's name with "_buffer" added, such as
    // "iscsi_lmm_buffer".
    const std::string buffer = std::string(l.record) + "_buffer";
    // countedBuffer fills only the count inside each record; the number of records, 4 here, must
    // be in place before the library is asked for one.
    tool_codec::write(tool_codec::field(buffer.c_str(), l.countField), b.data(), counts.size());
    uint64_t at = l.first;
    // `at` is the place worked out from the size rule. It moves on by the rule's size, not from
    // what the library found, so one misplaced record does not shift the places expected for the
    // later ones.
    for (uint32_t i = 0; i < counts.size(); ++i) {
      const uint8_t *found = nullptr;
      const uint32_t rc = l.locate(b.data(), i, &found);
      expect(rc == DECOD_OK && found == b.data() + at, std::string("size rule: ") + l.record + " " +
                                                           std::to_string(i) + " is not at " +
                                                           std::to_string(at));
      at += tool_codec::sizeOf(l.record, counts[i]);
    }
  }
  {  // disk array settings: the walk steps from record to record
    Bytes b = countedBuffer("diskarray_settings", 64, counts);
    // The walk keeps its position in the cursor: null asks for the first record, and each later
    // call gets the pointer that the call before left there.
    const uint8_t *cursor = nullptr;
    uint64_t at = 64;
    for (uint64_t n : counts) {
      const uint32_t rc =
          decod_walkDiskArraySettings(b.data(), static_cast<uint32_t>(b.size()), &cursor);
      // Compared before `at` moves on, because a call leaves the cursor at the start of the record
      // it reached, not behind it.
      expect(rc == DECOD_OK && cursor == b.data() + at,
             "size rule: disk array settings with " + std::to_string(n) + " slots misplaced");
      at += tool_codec::sizeOf("diskarray_settings", n);
    }
  }
  {  // spares: dedicated ones carry their list; one of another type has one slot
    Bytes b = countedBuffer("spare", 64, counts);
    const tool_codec::FieldRow &type = tool_codec::field("spare", "spare_type");
    uint64_t at = 64;
    // Every record is marked as dedicated before the first search. The sizes used here follow from
    // the counts, and that holds for a spare only when it has this type.
    for (uint64_t n : counts) {
      tool_codec::write(type, b.data() + at, DECOD_SPARE_SPARE_TYPE_DEDICATED);
      at += tool_codec::sizeOf("spare", n);
    }
    // The search continues from the offset of the record before; 0 asks for the first one.
    uint32_t previous = 0;
    at = 64;
    for (uint64_t n : counts) {
      const uint8_t *found = nullptr;
      uint32_t length = 0;
      const uint32_t rc = decod_locateBufferNextSpareInfo(b.data(), static_cast<uint32_t>(b.size()),
                                                          previous, &found, &length);
      // The returned length is compared too, which also measures the last spare, with no record
      // behind it to show where it ends.
      expect(rc == DECOD_OK && found == b.data() + at && length == tool_codec::sizeOf("spare", n),
             "size rule: a dedicated spare of " + std::to_string(n) + " arrays is not measured");
      // Must run before `at` moves on, since the next search needs the start of the record just
      // checked.
      previous = static_cast<uint32_t>(at);
      at += tool_codec::sizeOf("spare", n);
    }
  }
  expect(tool_codec::sizeOf("iscsi_session") == 448, "size rule: a session is not 448 bytes");
  // An array logical drive record: 208 bytes up to one axle, else 136 + 72 per axle, and 48 more
  // for each axle drive entry beyond one per axle.
  for (uint64_t axles = 0; axles <= 5; ++axles)
    for (uint64_t drives = 0; drives <= 12; ++drives) {
      // With 2 axles and 5 drive entries this is 136 + 144 + 48 x 3 = 424; with no axle and 1
      // entry it is 208 + 48 = 256. The test `drives > axles` keeps the unsigned difference from
      // wrapping when there are fewer entries than axles.
      const uint64_t want =
          (axles <= 1 ? 208 : 136 + 72 * axles) + (drives > axles ? 48 * (drives - axles) : 0);
      expect(tool_codec::sizeOf("diskarray_ld", axles, drives, axles) == want,
             "size rule: an array logical drive of " + std::to_string(axles) + " axles and " +
                 std::to_string(drives) + " axle drives is not " + std::to_string(want) + " bytes");
    }
  bool refused = false;
  try {
    tool_codec::sizeRule("api_buffer");
  } catch (const std::logic_error &) {
    refused = true;
  }
  expect(refused, "size rule: a record without a fixed or counted size is not refused");
}

// The enclosure status runs the tools place elements by (tool_codec::runStart) against the
// library's accessors: in a run whose every byte holds its own offset, each accessor must read
// the byte at the run's start plus its index.
void enclosureRuns() {
  // The counts the library's accessors take, one byte per kind of element. The non-zero ones move
  // the runs behind them, so a start worked out from the wrong count is likely to show.
  const uint8_t counts[9] = {2, 3, 4, 0, 2, 0, 0, 0, 3};
  // Gives runStart the same counts by name. A name not listed gets the last count, 3, so a further
  // counted element in the catalogue needs its own branch here.
  const auto countOf = [&](const char *name) -> uint64_t {
    const std::string n = name;
    return n == "fans"                  ? counts[0]
           : n == "power_supplies"      ? counts[1]
           : n == "slots"               ? counts[2]
           : n == "temperature_sensors" ? counts[4]
                                        : counts[8];
  };
  const auto run = [&](const char *name) {
    return tool_codec::runStart("enclosure_status", name, countOf);
  };
  // 256 bytes is the most for which each offset still fits in its own byte; a longer buffer would
  // repeat values and hide a misplaced read.
  Bytes b(256);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i);
  // Points into `b`, so the speed codes written below are seen through it. `b` must not be resized
  // while it is in use.
  const uint8_t *buffer = b.data();
  using Element = uint8_t (*)(const uint8_t *, uint8_t, const uint8_t *);
  const struct {
    const char *run;
    Element read;
    uint8_t count;
  } elements[] = {{"fan_status", decod_getEnclFanStatus, counts[0]},
                  {"power_supply_status", decod_getEnclPsuStatus, counts[1]},
                  {"slot_location", decod_getEnclSlotLocation, counts[2]},
                  {"temperature", decod_getEnclTemperature, counts[4]},
                  {"voltage", decod_getEnclVoltage, counts[8]}};
  // The byte an accessor returns is its own offset, so it can be compared with the computed place
  // directly.
  for (const auto &e : elements)
    for (uint8_t i = 0; i < e.count; ++i)
      expect(e.read(counts, i, buffer) == run(e.run) + i,
             std::string("enclosure run: ") + e.run + " " + std::to_string(i) + " misplaced");
  using Closing = uint8_t (*)(const uint8_t *, const uint8_t *);
  // Single bytes behind the counted runs. Their accessors take no index but still need the counts,
  // because the length of the runs before them decides where they lie.
  const struct {
    const char *run;
    Closing read;
  } closing[] = {{"temperature_warning", decod_getEnclTempThWarning},
                 {"temperature_critical", decod_getEnclTempThCritical},
                 {"poll_interval", decod_getEnclPollInterval},
                 {"controller_temperature", decod_getEnclCtrlTemp},
                 {"controller_temperature_warning", decod_getEnclCtrlTempThWarning},
                 {"controller_temperature_critical", decod_getEnclCtrlTempThCritical}};
  for (const auto &c : closing)
    expect(c.read(counts, buffer) == run(c.run),
           std::string("enclosure run: ") + c.run + " misplaced");
  // Fan 1's speed code: a code of 0 reads as no speed, any other as a speed.
  b[run("fan_speed_code") + 1] = 0;
  // Kept in a variable because the same byte is overwritten before the second reading. Both writes
  // break the offset pattern, so this check has to come after the ones that rely on it.
  const bool stopped = decod_getEnclFanSpeed(counts, 1, buffer) == 0;
  b[run("fan_speed_code") + 1] = 9;
  expect(stopped && decod_getEnclFanSpeed(counts, 1, buffer) != 0,
         "enclosure run: fan speed codes misplaced");
  // runEnd gives the offset just behind the last byte, hence the 1 added to the start of a
  // one-byte run.
  expect(
      tool_codec::runEnd("enclosure_status", countOf) == run("controller_temperature_critical") + 1,
      "enclosure run: the runs do not end behind the last threshold");
}

// Both tools list the kinds of the one table, and samples/MANIFEST is that list with the options
// each sample is read with.
void oneKindsTable(const std::string &samples) {
  std::vector<std::string> fromTable, fromDump;
  std::string manifest;
  // Builds the expected manifest along with the names. The tab is written even where a kind's
  // options are empty, so such a line must end in a tab in the file as well.
  for (const tool_catalogue::KindRow &row : tool_catalogue::kKinds) {
    fromTable.push_back(row.name);
    manifest += std::string(row.name) + "\t" + row.sampleOptions + "\n";
  }
  for (const dump::Kind &k : dump::allKinds()) fromDump.push_back(k.name);
  // Comparing the vectors checks number, spelling and order at once; a kind added to one tool
  // alone fails here.
  expect(fromDump == fromTable, "decod-dump's kinds are not the table's, in its order");
  expect(pack::kindNames() == fromTable, "decod-pack's kinds are not the table's, in its order");
  // A manifest that cannot be opened is not reported as such: no lines are read, and the
  // comparison below fails.
  std::ifstream file(samples + "/MANIFEST");
  std::string lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') lines += line + "\n";
  expect(lines == manifest, "samples/MANIFEST is not the kinds table's list and sample options");
}

}  // namespace

// Runs the two tables and then the separate checks, which share nothing but the failure count. A
// failed expectation does not stop the run, so one run reports as many mismatches as it can. The
// exit status is 2 for a missing argument and 1 when anything failed.
int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: decod_pack_codec SAMPLES_DIR\n");
    return 2;
  }
  for (const Case &c : kCases) {
    Bytes got;
    // A document that is wrongly refused counts as one failure, and the loop goes on with the
    // next, as there are no bytes to compare.
    try {
      got = pack::packText(c.document, c.kind, pack::PackOptions{});
    } catch (const std::exception &e) {
      expect(false, std::string(c.name) + ": " + e.what());
      continue;
    }
    expect(got.size() == c.size, std::string(c.name) + ": " + std::to_string(got.size()) +
                                     " bytes, not " + std::to_string(c.size));
    for (const At &at : c.expect) {
      // A wrong size does not end the case, so the buffer may be too short for a listed stretch.
      // This test comes first in the condition and keeps iterators past the end from being formed.
      const bool within = at.offset + at.bytes.size() <= got.size();
      expect(within && Bytes(got.begin() + static_cast<std::ptrdiff_t>(at.offset),
                             got.begin() + static_cast<std::ptrdiff_t>(
                                               at.offset + at.bytes.size())) == at.bytes,
             std::string(c.name) + ": wrong bytes at " + std::to_string(at.offset));
    }
  }
  for (const Refusal &r : kRefusals) {
    // Stays empty when the document is accepted, and an empty message does not start with the
    // expected text, so a missing refusal fails too.
    std::string message;
    try {
      pack::packText(r.document, r.kind, pack::PackOptions{});
    } catch (const pack::PackError &e) {
      message = e.what();
    }
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    expect(message.rfind(r.message, 0) == 0, std::string(r.kind) + " " + r.document +
                                                 ": message '" + message + "' does not start '" +
                                                 r.message + "'");
  }
  editedFieldWins();
  codecFields();
  sizeRules();
  enclosureRuns();
  oneKindsTable(argv[1]);
  // The last number counts failed expectations, not documents: one document with a wrong size and
  // two wrong stretches adds 3.
  std::printf("%zu documents, %zu refusals, the codec and the kinds table: %d failed\n",
              sizeof kCases / sizeof kCases[0], sizeof kRefusals / sizeof kRefusals[0], failures);
  return failures == 0 ? 0 : 1;
}
