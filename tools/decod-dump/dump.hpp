// SPDX-License-Identifier: MIT
// Shared pieces of decod-dump: the captured buffer, the errors that end a run, and the helpers
// every family decoder uses to describe what the library finds in a record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "decod.h"

namespace dump {

using Json = nlohmann::ordered_json;

// Exit statuses: 0 decoded, 1 the input could not be read or decoded, 2 usage, 3 decoded with
// warnings under --strict.
constexpr int kExitDecoded = 0;
constexpr int kExitInput = 1;
constexpr int kExitUsage = 2;
constexpr int kExitWarnings = 3;

// The version of the JSON documents' layout: a new field keeps it, a field renamed, moved or
// given another meaning raises it.
constexpr int kFormatVersion = 1;

// Ends a run with one line on standard error and the given exit status.
class ToolError : public std::runtime_error {
 public:
  ToolError(int status, const std::string &what) : std::runtime_error(what), status_(status) {}
  ToolError(int status, const std::string &what, std::string function, uint32_t result)
      : std::runtime_error(what),
        status_(status),
        function_(std::move(function)),
        result_(result) {}
  int status() const { return status_; }
  // The library call that failed, when one did ("" otherwise), and its result code.
  const std::string &function() const { return function_; }
  uint32_t result() const { return result_; }

 private:
  int status_;
  std::string function_;
  uint32_t result_ = 0;
};

inline ToolError inputError(const std::string &what) { return ToolError(kExitInput, what); }
inline ToolError usageError(const std::string &what) { return ToolError(kExitUsage, what); }

// A block of exactly `size` bytes on the heap, so that a sanitizer build notices any read
// beyond the bytes that were captured.
class Block {
 public:
  Block() = default;
  explicit Block(size_t size) : data_(new uint8_t[size == 0 ? 1 : size]()), size_(size) {}
  uint8_t *data() { return data_.get(); }
  const uint8_t *data() const { return data_.get(); }
  size_t size() const { return size_; }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

// What the plausibility checks keep of a list whose records went to a RecordSink instead of the
// document: 16 bytes a record, not the record.
// The offset and end of each record of a list, in list order: 16 bytes a record, except that a
// record that follows the one before back to back with the same length, as a walk of fixed-size
// records hands them out, only adds to that one's repeat count. 400,000 events take 16 bytes and
// one count, not 400,000 pairs.
class SpanList {
 public:
  void push_back(uint64_t begin, uint64_t end) {
    ++size_;
    if (!items_.empty() && begin == last_ && end >= begin &&
        end - begin == items_.back().second - items_.back().first) {
      if (repeats_.empty() || repeats_.back().first != items_.size() - 1)
        repeats_.emplace_back(items_.size() - 1, 0);
      ++repeats_.back().second;
      last_ = end;
      return;
    }
    items_.emplace_back(begin, end);
    last_ = end;
  }
  size_t size() const { return size_; }
  // visit(begin, end) for records [from, size()) in list order.
  template <typename Visit>
  void each(Visit &&visit, size_t from = 0) const {
    size_t index = 0;
    auto repeat = repeats_.begin();
    for (size_t i = 0; i < items_.size(); ++i) {
      uint64_t extra = 0;
      if (repeat != repeats_.end() && repeat->first == i) extra = (repeat++)->second;
      if (index + extra < from) {
        index += extra + 1;
        continue;
      }
      const uint64_t begin = items_[i].first, width = items_[i].second - begin;
      for (uint64_t k = 0; k <= extra; ++k, ++index)
        if (index >= from) visit(begin + k * width, begin + (k + 1) * width);
    }
  }

 private:
  std::deque<std::pair<uint64_t, uint64_t>> items_;
  std::deque<std::pair<size_t, uint64_t>> repeats_;  // an item's index, and its repeats
  uint64_t last_ = 0;                                // the end of the last record
  size_t size_ = 0;
};

// A grouped list (entries by owner) holds items that are no records themselves: a head, then a
// list of records under `inner`; its records' overlaps are checked item by item, as they close.
struct StreamedList {
  std::string key;                  // the document member the list stands under
  uint64_t size = 0;                // the list's items
  SpanList spans;                   // each record's offset and end, in list order
  std::vector<std::string> doubts;  // the records' own "error" members, with their paths
  bool grouped = false;
  std::string inner;     // a grouped item's list member
  size_t groupFrom = 0;  // the first span of the item open now
  // The overlaps among the records of the list (or of the item open now), found record by record
  // while they come in offset order, and the last record's span.
  bool inOrder = true;
  std::vector<std::string> overlaps;
  std::pair<uint64_t, uint64_t> last{0, 0};
};

// Takes the records of a document's long list one at a time as they are decoded, so that a
// capture of 400,000 events is written without ever holding 400,000 records. The document at
// begin() holds every member that comes before the list; the list's member is then added as an
// empty array, and the members after it follow once the decoder is done.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void begin(const Json &doc, const std::string &key) = 0;
  virtual void record(const Json &record) = 0;
  virtual void end() = 0;
  // An item of a grouped list: open() with the members before its own list (named `inner`), then
  // inner() per record of that list, then close(). A sink that keeps nothing need not take them.
  virtual void open(const Json &head, const std::string &inner) { (void)head, (void)inner; }
  virtual void inner(const Json &record) { (void)record; }
  virtual void close() {}
  StreamedList streamed;
  bool begun = false;
};

// What the command line asks of a decoder beyond the kind itself.
struct Options {
  bool hex = false;        // add each record's bytes
  int statsType = 0;       // stats: 1..5
  uint8_t counts[9] = {};  // enclosure: the element counts record
  bool haveCounts = false;
  uint32_t roundingUnit = 1048576;  // da-config: rounding unit of the size conversions, bytes
  bool havePlan = false;            // da-config: lay out a logical drive of this size
  uint64_t planSize = 0;            //   the size in bytes, from the strict size text
  std::string planText;             //   the size as typed
  std::string planLevelText;        //   the RAID level as typed, parsed with decod_getRAIDLevel
  RecordSink *sink = nullptr;       // where a decoder that streams its long list sends it
};

// One captured API buffer: the header and payload the management API filled, and whatever
// followed them in the file. The input layer has checked that 64 + payload length fits.
struct Capture {
  Block block;
  uint32_t payloadLength = 0;

  const uint8_t *data() const { return block.data(); }
  uint32_t size() const { return static_cast<uint32_t>(block.size()); }
  uint32_t payloadEnd() const { return 64u + payloadLength; }

  // True when [offset, offset + length) lies inside the captured bytes.
  bool holds(uint64_t offset, uint64_t length) const {
    return offset <= block.size() && length <= block.size() - offset;
  }
  // True when [offset, offset + length) lies inside the payload.
  bool inPayload(uint64_t offset, uint64_t length) const {
    return offset >= 64 && offset <= payloadEnd() && length <= payloadEnd() - offset;
  }
  // Little-endian fields at a buffer offset; a field outside the captured bytes ends the run.
  uint8_t u8(uint64_t offset) const;
  uint16_t u16(uint64_t offset) const;
  uint32_t u32(uint64_t offset) const;
  uint64_t u64(uint64_t offset) const;
  // The buffer offset of a pointer the library handed back.
  uint32_t offsetOf(const uint8_t *p) const { return static_cast<uint32_t>(p - data()); }
};

// The name of a library result code, "DECOD_E_INVALID_BUFFER (0x0406)"; unknown codes show as
// their number.
std::string resultText(uint32_t code);

// {"code": 1030, "name": "DECOD_E_INVALID_BUFFER"}: how a result code appears in a document.
Json resultJson(uint32_t code);

// A library call that had to succeed did not: the buffer cannot be decoded.
ToolError libraryError(const char *function, uint32_t code);

// {"bytes": N, "text": "465.76GB"}, the text from decod_getStringSize.
Json capacityJson(uint64_t bytes);
// {"sectors": S, "bytes": S * 512, "text": ...} for a sector count read from a record.
Json sectorsJson(uint64_t sectors);

// The plain fields `names` of catalogue record `record`, whose origin is buffer offset `origin`,
// read by the field codec into `into` under their own names: a count of sectors as
// sectorsJson, any other integer as a number. A field beyond the captured bytes ends the run.
void addFields(Json &into, const Capture &capture, uint64_t origin, const char *record,
               std::initializer_list<const char *> names);

// Every plain field of catalogue record `record` (tool_codec::plainFields, less `except`) read
// as addFields does, in the catalogue's order: a field added to the catalogue shows by itself.
void addRecordFields(Json &into, const Capture &capture, uint64_t origin, const char *record,
                     std::initializer_list<const char *> except = {});

// The start of a record's description: its buffer offset and length.
Json recordJson(uint64_t offset, uint64_t length);
// With --hex, ends a record's description with its bytes (as far as they were captured).
void addHex(const Capture &capture, const Options &options, Json &record);

// Lower-case hex of bytes [offset, offset + length) of the capture, cut at its end.
std::string hexOf(const Capture &capture, uint64_t offset, uint64_t length);

// A document's long list (events, progress and statistics records, logical drives, entries):
// built in the document, or, when options.sink is set, handed to the sink record by record, the
// sink's plausibility notes taken on the way.
class RecordList {
 public:
  // `doc` holds every member that precedes the list.
  RecordList(Json &doc, const Options &options, const char *key);
  void add(Json record);
  // For a grouped list: starts an item of members `head` and a list under `inner`, takes a record
  // of that list, and ends the item.
  void open(Json head, const char *inner);
  void addInner(Json record);
  void close();
  // Puts the list in the document (an empty placeholder when streamed).
  void finish();

 private:
  Json &doc_;
  RecordSink *sink_;
  std::string key_;
  std::string inner_;
  Json list_ = Json::array();
};

// Steps through the records of a family whose locate finds the first record with an identifier
// at or above the one asked for: ask for 0, then for the last identifier found + 1, up to
// `lastId`. `locate(id, &record)` calls the library, `idOf(record)` reads the identifier the
// library compared, `visit(record, id)` receives each record in turn.
template <typename Locate, typename IdOf, typename Visit>
void stepAtOrAbove(const char *function, uint32_t notFound, uint32_t lastId, Locate &&locate,
                   IdOf &&idOf, Visit &&visit) {
  uint32_t from = 0;
  while (from <= lastId) {
    const uint8_t *record = nullptr;
    const uint32_t rc = locate(from, &record);
    if (rc == notFound) break;
    if (rc != 0) throw libraryError(function, rc);
    const uint32_t id = idOf(record);
    if (id < from) break;  // the locate never goes back; stop rather than loop
    visit(record, id);
    from = id + 1;
  }
}

// A run listed in buffer order by the family's walk, whose locate finds the first record with an
// ID at or above the one asked for: the records that stepping the locate from ID 0 never hands
// back (an earlier record has an ID at or above theirs) are marked with an "error" that says so,
// for a reader of the run sees only what the locate reaches. The ID is the u16 at record offset 0.
// The locate reaches at most one record per ID, so the set is known before the run is listed,
// and a streamed run marks each record as it goes.
class Reached {
 public:
  template <typename Locate>
  Reached(const Capture &capture, const char *function, uint32_t notFound, Locate &&locate)
      : function_(function) {
    stepAtOrAbove(
        function, notFound, 0xFFFF, locate,
        [&](const uint8_t *record) { return capture.u16(capture.offsetOf(record)); },
        [&](const uint8_t *record, uint32_t) { offsets_.push_back(capture.offsetOf(record)); });
    std::sort(offsets_.begin(), offsets_.end());
  }
  // Adds the "error" to a record (its "offset" set) that the locate does not reach.
  void mark(Json &record) const {
    if (!std::binary_search(offsets_.begin(), offsets_.end(), record["offset"].get<uint64_t>()))
      record["error"] = std::string(function_) +
                        " does not reach this record: an earlier one has an ID at or above its own";
  }

 private:
  const char *function_;
  std::vector<uint64_t> offsets_;
};

// A run of fixed-size records of catalogue record `recordName` with an ID, every whole one the
// walk hands out in buffer order, each marked as Reached says (the at-or-above locate reaches
// only those whose IDs ascend), under `key` of the document: a RecordList.
using RunWalk = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);
using RunLocate = uint32_t (*)(const uint8_t *, uint32_t, uint16_t, const uint8_t **);
void listMarkedRun(const Capture &capture, const Options &options, Json &doc, const char *key,
                   const char *recordName, uint32_t size, const char *walkName, RunWalk walk,
                   const char *locateName, uint32_t notFound, RunLocate locate);

// The doubt a record raises whose port ID an earlier record of its run carries.
constexpr const char *kRepeatedPort =
    "an earlier record has the same port ID: the locate hands back that one";

// Steps one of the library's walks to its end: `visit(record, index)` receives each record; any
// end but DECOD_E_NOT_FOUND is the library's error.
template <typename Step, typename Visit>
void walkRecords(const char *function, Step &&step, Visit &&visit) {
  const uint8_t *record = nullptr;
  uint32_t index = 0;
  uint32_t rc = DECOD_OK;
  while ((rc = step(&record)) == DECOD_OK) visit(record, index++);
  if (rc != DECOD_E_NOT_FOUND) throw libraryError(function, rc);
}

// A streamed list is written as it is walked: a walk that fails must fail before the first byte
// of the document is written, so a decoder that streams walks once to the end first, with this.
// `visit(record, index)` may note what the list's members before it need (a count).
template <typename Step, typename Visit = void (*)(const uint8_t *, uint32_t)>
void walkAhead(
    const char *function, Step &&step, Visit &&visit = [](const uint8_t *, uint32_t) {}) {
  walkRecords(function, step, visit);
}

}  // namespace dump
