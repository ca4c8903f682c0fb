// SPDX-License-Identifier: MIT
#include "dump.hpp"

#include <cstdio>

#include "decod.h"
#include "field_codec.hpp"
#include "warnings.hpp"

namespace dump {

namespace {

// What the library names a value that is none of its result codes.
constexpr const char *kUnknownResult = "unknown result code";

// Being [[noreturn]], it lets the readers below carry on straight after a failed holds() test
// without an else; the exception carries kExitInput.
[[noreturn]] void beyondCapture(uint64_t offset, unsigned width, size_t size) {
  throw inputError("a " + std::to_string(width) + "-byte field at buffer offset " +
                   std::to_string(offset) + " lies beyond the " + std::to_string(size) +
                   " bytes read");
}

}  // namespace

std::string resultText(uint32_t code) {
  // The longest form, "0x" with eight digits and the closing NUL, takes 11 of the 16 bytes. Code
  // 1030 prints as 0x0406, code 0x10000 as 0x00010000.
  char number[16];
  std::snprintf(number, sizeof number, code > 0xFFFF ? "0x%08X" : "0x%04X",
                static_cast<unsigned>(code));
  // Held as a std::string so that the test against kUnknownResult compares characters, not two
  // pointers.
  const std::string name = decod_getResultName(code);
  if (name == kUnknownResult) return std::string("result ") + number;
  return name + " (" + number + ")";
}

Json resultJson(uint32_t code) {
  const std::string name = decod_getResultName(code);
  return Json{{"code", code}, {"name", name == kUnknownResult ? "unknown" : name}};
}

ToolError libraryError(const char *function, uint32_t code) {
  return ToolError(kExitInput, std::string(function) + " returned " + resultText(code), function,
                   code);
}

uint8_t Capture::u8(uint64_t offset) const {
  if (!holds(offset, 1)) beyondCapture(offset, 1, block.size());
  return data()[offset];
}

uint16_t Capture::u16(uint64_t offset) const {
  if (!holds(offset, 2)) beyondCapture(offset, 2, block.size());
  const uint8_t *p = data() + offset;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Capture::u32(uint64_t offset) const {
  if (!holds(offset, 4)) beyondCapture(offset, 4, block.size());
  const uint8_t *p = data() + offset;
  // Each byte is widened to unsigned before its shift: as a promoted int, a top byte of 0x80 or
  // more would be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t Capture::u64(uint64_t offset) const {
  // Checking all 8 bytes first makes the error name the whole field; u32 alone would report a
  // 4-byte field, perhaps at offset + 4.
  if (!holds(offset, 8)) beyondCapture(offset, 8, block.size());
  return static_cast<uint64_t>(u32(offset)) | (static_cast<uint64_t>(u32(offset + 4)) << 32);
}

std::string hexOf(const Capture &capture, uint64_t offset, uint64_t length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // A start at or past the end gives an empty string, and keeps the subtraction on the next line
  // from wrapping.
  if (offset >= capture.size()) return out;
  // The length is compared with what is left, so a huge one cannot overflow offset + length. With
  // 100 bytes captured, offset 90 and length 20 end at 100: ten bytes, twenty digits.
  const uint64_t end = length < capture.size() - offset ? offset + length : capture.size();
  out.reserve(static_cast<size_t>(2 * (end - offset)));
  for (uint64_t i = offset; i < end; ++i) {
    out.push_back(kDigits[capture.data()[i] >> 4]);
    out.push_back(kDigits[capture.data()[i] & 0xF]);
  }
  return out;
}

namespace {

void addField(Json &into, const Capture &capture, uint64_t origin, const tool_codec::FieldRow &f) {
  if (!capture.holds(origin + f.offset, tool_codec::endOf(f) - f.offset))
    beyondCapture(origin + f.offset, f.width, capture.size());
  if (tool_codec::isText(f)) {
    // The text is taken at its full fixed width, so NUL bytes or padding within the field stay in
    // the string.
    into[f.name] =
        std::string(reinterpret_cast<const char *>(capture.data() + origin + f.offset), f.width);
    return;
  }
  const uint64_t value = tool_codec::read(f, capture.data() + origin);
  into[f.name] = std::string(f.unit) == "sectors" ? sectorsJson(value) : Json(value);
}

}  // namespace

void addFields(Json &into, const Capture &capture, uint64_t origin, const char *record,
               std::initializer_list<const char *> names) {
  for (const auto *f : tool_codec::fields(record, names)) addField(into, capture, origin, *f);
}

void addRecordFields(Json &into, const Capture &capture, uint64_t origin, const char *record,
                     std::initializer_list<const char *> except) {
  for (const auto *f : tool_codec::plainFields(record, except)) addField(into, capture, origin, *f);
}

Json recordJson(uint64_t offset, uint64_t length) {
  return Json{{"offset", offset}, {"length", length}};
}

void addHex(const Capture &capture, const Options &options, Json &record) {
  if (!options.hex) return;
  // Reads back the members recordJson set, so "offset" and "length" must be in the record before
  // this call.
  record["hex"] =
      hexOf(capture, record["offset"].get<uint64_t>(), record["length"].get<uint64_t>());
}

RecordList::RecordList(Json &doc, const Options &options, const char *key)
    : doc_(doc), sink_(options.sink), key_(key) {
  if (sink_ == nullptr) return;
  // Clears the notes of any list the sink took before, so that sizes and spans start from nothing;
  // begun is set once begin() has returned.
  sink_->streamed = StreamedList();
  sink_->streamed.key = key_;
  sink_->begin(doc_, key_);
  sink_->begun = true;
}

void RecordList::add(Json record) {
  if (sink_ == nullptr) {
    list_.push_back(std::move(record));
    return;
  }
  noteStreamed(sink_->streamed, record);
  sink_->record(record);
}

void RecordList::open(Json head, const char *inner) {
  inner_ = inner;
  if (sink_ == nullptr) {
    head[inner_] = Json::array();
    list_.push_back(std::move(head));
    return;
  }
  openStreamed(sink_->streamed, head, inner_);
  sink_->open(head, inner_);
}

void RecordList::addInner(Json record) {
  if (sink_ == nullptr) {
    // Appends to the item open() pushed last, so open() must come first: on an empty list_ there
    // is no back().
    list_.back()[inner_].push_back(std::move(record));
    return;
  }
  noteStreamed(sink_->streamed, record);
  sink_->inner(record);
}

void RecordList::close() {
  if (sink_ == nullptr) return;
  closeStreamed(sink_->streamed);
  sink_->close();
}

void RecordList::finish() {
  if (sink_ != nullptr) sink_->end();
  // When streamed, list_ was never filled and the document gets an empty array. The list is moved
  // out, so finish() is the last call on this object.
  doc_[key_] = std::move(list_);
}

void listMarkedRun(const Capture &capture, const Options &options, Json &doc, const char *key,
                   const char *recordName, uint32_t size, const char *walkName, RunWalk walk,
                   const char *locateName, uint32_t notFound, RunLocate locate) {
  const auto step = [&](const uint8_t **cursor) {
    return walk(capture.data(), capture.size(), cursor);
  };
  // The walk's own failure comes before the locate's, as the records come before their marks.
  walkAhead(walkName, step);
  // With IDs 5, 9, 7, 12 in buffer order, asking for 0, 6 and 10 finds 5, 9 and 12, and the record
  // with ID 7 gets marked. The requests stop at 0xFFFF, so the cast to 16 bits loses nothing.
  const Reached reached(capture, locateName, notFound, [&](uint32_t id, const uint8_t **record) {
    return locate(capture.data(), capture.size(), static_cast<uint16_t>(id), record);
  });
  // Built after Reached because the constructor already calls the sink's begin(): a locate that
  // fails must throw before that.
  RecordList records(doc, options, key);
  walkRecords(walkName, step, [&](const uint8_t *record, uint32_t) {
    Json r = recordJson(capture.offsetOf(record), size);
    addRecordFields(r, capture, capture.offsetOf(record), recordName);
    addHex(capture, options, r);
    // Needs the "offset" from recordJson, and must precede add(), which gives the record away.
    reached.mark(r);
    records.add(std::move(r));
  });
  records.finish();
}

}  // namespace dump
