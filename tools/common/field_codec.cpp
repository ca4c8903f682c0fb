// SPDX-License-Identifier: MIT
#include "field_codec.hpp"

#include <cstring>
#include <stdexcept>
#include <string>

namespace tool_codec {

// Searches the catalogue tables row by row and turns what it finds into sizes, run offsets and
// integer access. A lookup that misses throws std::logic_error, so callers never get a null row.
// The functions that take a FieldRow do no lookup: they work from the row's offset, step, count
// and width alone, and check no buffer bounds.
const FieldRow &field(const char *record, const char *name) {
  for (const FieldRow &f : tool_catalogue::kFields)
    if (std::strcmp(f.record, record) == 0 && std::strcmp(f.name, name) == 0) return f;
  throw std::logic_error(std::string("the catalogue has no field ") + record + "." + name);
}

const tool_catalogue::SizeRow &sizeRule(const char *record) {
  for (const tool_catalogue::SizeRow &s : tool_catalogue::kSizes)
    if (std::strcmp(s.record, record) == 0) return s;
  throw std::logic_error(std::string("the catalogue gives no size rule of ") + record);
}

uint64_t sizeOf(const char *record, uint64_t count, uint64_t extra, uint64_t less) {
  const tool_catalogue::SizeRow &s = sizeRule(record);
  // With base 16, stride 8 and atLeast 1, a count of 0 gives 24 and a count of 3 gives 40. The
  // extra part stops at zero because the unsigned subtraction would otherwise wrap to a huge size.
  return s.base + s.stride * (count > s.atLeast ? count : s.atLeast) +
         s.extraStride * (extra > less ? extra - less : 0);
}

namespace {

// Where run `run` begins, or (run null) where the runs end.
uint64_t runOffset(const char *record, const char *run,
                   const std::function<uint64_t(const char *)> &countOf) {
  bool known = false;
  uint64_t at = 0;
  for (const tool_catalogue::RunRow &r : tool_catalogue::kRuns) {
    if (std::strcmp(r.record, record) != 0) continue;
    // Only the record's first row supplies an offset; later runs start where the previous one
    // ended, so the order of the rows in kRuns matters.
    if (!known) at = r.at;
    known = true;
    if (run != nullptr && std::strcmp(r.name, run) == 0) return at;
    // A run without a count field has a fixed length of `bytes`; otherwise `bytes` is the size of
    // one element.
    at += r.count[0] != '\0' ? r.bytes * countOf(r.count) : r.bytes;
  }
  // A named run that exists has returned by now, so reaching this point with a name means it was
  // not found.
  if (!known || run != nullptr)
    throw std::logic_error(std::string("the catalogue has no run ") + record + "." +
                           (run != nullptr ? run : ""));
  return at;
}

}  // namespace

uint64_t runStart(const char *record, const char *run,
                  const std::function<uint64_t(const char *)> &countOf) {
  return runOffset(record, run, countOf);
}

uint64_t runEnd(const char *record, const std::function<uint64_t(const char *)> &countOf) {
  return runOffset(record, nullptr, countOf);
}

std::vector<const FieldRow *> fields(const char *record,
                                     std::initializer_list<const char *> names) {
  std::vector<const FieldRow *> out;
  for (const char *name : names) out.push_back(&field(record, name));
  return out;
}

std::vector<const FieldRow *> plainFields(const char *record,
                                          std::initializer_list<const char *> except) {
  for (const char *name : except) field(record, name);  // each must be one of its fields
  // Checked apart from the fields, so that an unknown record throws instead of giving an empty
  // list.
  bool known = false;
  for (const char *name : tool_catalogue::kRecords) known = known || std::strcmp(name, record) == 0;
  if (!known) throw std::logic_error(std::string("the catalogue has no record ") + record);
  std::vector<const FieldRow *> out;
  for (const FieldRow &f : tool_catalogue::kFields) {
    if (std::strcmp(f.record, record) != 0) continue;
    bool excepted = false;
    for (const char *name : except) excepted = excepted || std::strcmp(f.name, name) == 0;
    if (!excepted && (isInteger(f) || isText(f)) && f.count == 1) out.push_back(&f);
  }
  return out;
}

bool isInteger(const FieldRow &f) {
  using tool_catalogue::FieldType;
  return f.type != FieldType::Bytes && f.type != FieldType::Text && f.type != FieldType::Rest;
}

bool isText(const FieldRow &f) { return f.type == tool_catalogue::FieldType::Text; }

uint64_t maxOf(const FieldRow &f) {
  // Shifting a 64-bit value by 64 is undefined, hence the separate case; width 2 gives 65535.
  return f.width >= 8 ? UINT64_MAX : (uint64_t{1} << (8 * f.width)) - 1;
}

uint64_t endOf(const FieldRow &f) {
  // Offset 4, step 8, count 3 and width 2 end at 4 + 16 + 2 = 22. A count of 0 is measured as one
  // element.
  return uint64_t{f.offset} + uint64_t{f.step} * (f.count == 0 ? 0 : f.count - 1) + f.width;
}

uint64_t read(const FieldRow &f, const uint8_t *origin, uint32_t index) {
  const uint8_t *p = origin + f.offset + uint64_t{f.step} * index;
  uint64_t v = 0;
  // Goes from the last byte down, so the bytes 34 12 become 0x12, then 0x1234, whatever the host's
  // byte order.
  for (uint32_t i = f.width; i-- > 0;) v = (v << 8) | p[i];
  return v;
}

void write(const FieldRow &f, uint8_t *origin, uint64_t value, uint32_t index) {
  uint8_t *p = origin + f.offset + uint64_t{f.step} * index;
  // Bits above the field's width are dropped silently; maxOf gives the limit to test a value
  // against beforehand.
  for (uint32_t i = 0; i < f.width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace tool_codec
