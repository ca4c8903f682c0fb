// SPDX-License-Identifier: MIT
// The field codec of decod-dump and decod-pack: reads and writes the plain fields of a record by
// the catalogue's field table (catalogue_table.hpp), so that neither tool restates an offset or a
// width. A field is named by its record and its name, which is also its JSON member.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "catalogue_table.hpp"

namespace tool_codec {

using tool_catalogue::FieldRow;

// The field `name` of `record`; a name the catalogue lacks is the tool's own fault and throws
// std::logic_error, which the tests of both tools reach for every field they use.
const FieldRow &field(const char *record, const char *name);

// The size rule of `record` (catalogue_table.hpp's kSizes); a record without a fixed or counted
// size throws std::logic_error.
const tool_catalogue::SizeRow &sizeRule(const char *record);

// The bytes of a `record` whose count field holds `count` (base + stride x max(atLeast, count)),
// and whose extraCount and extraLess fields hold `extra` and `less`, where its rule names them;
// the fixed size for a fixed-size record.
uint64_t sizeOf(const char *record, uint64_t count = 0, uint64_t extra = 0, uint64_t less = 0);

// Where run `run` of the packed `record` begins (kRuns), its runs' element counts given by
// `countOf(field)` for the fields of the counting record; runEnd gives where the last run ends.
// A run or record the catalogue lacks throws std::logic_error.
uint64_t runStart(const char *record, const char *run,
                  const std::function<uint64_t(const char *)> &countOf);
uint64_t runEnd(const char *record, const std::function<uint64_t(const char *)> &countOf);

// The fields `names` of `record`, in the order named (each as field() finds it).
std::vector<const FieldRow *> fields(const char *record, std::initializer_list<const char *> names);

// The plain fields of `record`, in the catalogue's order: its integer and text fields of one
// element, less
// those named in `except` (the ones its kind computes, places or shows in another form). A record
// the catalogue lacks, or a name in `except` that is none of its fields, throws std::logic_error.
std::vector<const FieldRow *> plainFields(const char *record,
                                          std::initializer_list<const char *> except = {});

// True for a little-endian integer field (u8 ... u64; i8 ... i64 are read as their bits).
bool isInteger(const FieldRow &f);

// True for a text field: `width` characters.
bool isText(const FieldRow &f);

// The largest value an integer field holds.
uint64_t maxOf(const FieldRow &f);

// One past the field's last byte, from its record's origin.
uint64_t endOf(const FieldRow &f);

// Element `index` of an integer field of the record at `origin`; the caller has checked that
// endOf(f) bytes lie there.
uint64_t read(const FieldRow &f, const uint8_t *origin, uint32_t index = 0);
void write(const FieldRow &f, uint8_t *origin, uint64_t value, uint32_t index = 0);

}  // namespace tool_codec
