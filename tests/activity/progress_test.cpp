// SPDX-License-Identifier: MIT
// Background-activity progress: the whole-record counts of rebuild, Ldi, RC and Synch progress,
// and the migration progress count and locate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

constexpr uint32_t kUntouched = 0xDEAD;

// What one count gives: its result code and, on success, the count.
struct Outcome {
  uint32_t rc;
  uint32_t count;  // kUntouched where the count must not be written
};

using CountFn = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);

Outcome run(CountFn fn, const uint8_t *buffer, uint32_t size) {
  uint32_t count = kUntouched;
  const uint32_t rc = fn(buffer, size, &count);
  return {rc, count};
}

void expectOutcome(const char *which, Outcome got, Outcome want) {
  SCOPED_TRACE(which);
  EXPECT_EQ(got.rc, want.rc);
  EXPECT_EQ(got.count, want.count);
}

constexpr Outcome ok(uint32_t count) { return {DECOD_OK, count}; }
constexpr Outcome kShort{DECOD_E_SHORT_BUFFER, kUntouched};
constexpr Outcome kBadBuffer{DECOD_E_INVALID_BUFFER, kUntouched};
constexpr Outcome kBadParam{DECOD_E_INVALID_PARAM, kUntouched};

}  // namespace

// The progress counts test the buffer size on their own and demand whole records; migration
// progress runs the standard buffer check and ignores a partial last record. The same buffers
// go through all of them so that the differing codes stand next to each other.
TEST(ProgressCount, FamiliesSideBySide) {
  struct Row {
    const char *what;
    uint32_t payload;   // bytes behind the header
    uint32_t size;      // buffer size passed (the block is at least 64 + payload bytes)
    Outcome rebuild;    // 24-byte records
    Outcome activity;   // Ldi, RC and Synch: 8-byte records
    Outcome migration;  // 144-byte records
  };
  const Row rows[] = {
      {"empty payload, header only", 0, 64, ok(0), ok(0), ok(0)},
      {"48 bytes, exact size", 48, 112, ok(2), ok(6), ok(0)},
      {"48 bytes, one byte short", 48, 111, kShort, kShort, kBadBuffer},
      {"48 bytes, larger buffer", 48, 200, ok(2), ok(6), ok(0)},
      {"50 bytes, exact size: not whole records", 50, 114, kBadBuffer, kBadBuffer, ok(0)},
      {"50 bytes, one short: the size test comes first", 50, 113, kShort, kShort, kBadBuffer},
      {"12 bytes", 12, 76, kBadBuffer, kBadBuffer, ok(0)},
      {"16 bytes", 16, 80, kBadBuffer, ok(2), ok(0)},
      {"24 bytes", 24, 88, ok(1), ok(3), ok(0)},
      {"143 bytes: one byte short of a migration record", 143, 207, kBadBuffer, kBadBuffer, ok(0)},
      {"144 bytes", 144, 208, ok(6), ok(18), ok(1)},
      {"288 bytes", 288, 352, ok(12), ok(36), ok(2)},
      {"300 bytes: 12 trailing bytes", 300, 364, kBadBuffer, kBadBuffer, ok(2)},
      {"size below the header", 24, 63, kShort, kShort, kBadBuffer},
      {"size 0", 0, 0, kShort, kShort, kBadBuffer},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ApiBuffer b;
    b.noise(row.payload);
    const Bytes buf = b.build(std::max<size_t>(64 + row.payload, row.size));
    expectOutcome("rebuild", run(decod_getBufferCountRebuildProgress, buf.data(), row.size),
                  row.rebuild);
    expectOutcome("Ldi", run(decod_getBufferCountLdiProgress, buf.data(), row.size), row.activity);
    expectOutcome("RC", run(decod_getBufferCountRCProgress, buf.data(), row.size), row.activity);
    expectOutcome("Synch", run(decod_getBufferCountSynchProgress, buf.data(), row.size),
                  row.activity);
    expectOutcome("migration", run(decod_getBufferCountMigrationProg, buf.data(), row.size),
                  row.migration);
  }
}

TEST(ProgressCount, NullBufferAndHugePayloadLengths) {
  struct Row {
    const char *what;
    bool null;
    uint32_t declared;  // payload length the header claims (the block holds only the header)
    uint32_t size;
    Outcome rebuild, activity, migration;
  };
  const Row rows[] = {
      {"null buffer", true, 0, 1000, kBadBuffer, kBadBuffer, kBadParam},
      // 64 + 0xFFFFFFC8 wraps to 8 in 32 bits, and 0xFFFFFFC8 is a multiple of 8: a 32-bit
      // comparison would count 536870905 records that are not there.
      {"64 + payload length passes 2^32", false, 0xFFFFFFC8u, 0xFFFFFFFFu, kShort, kShort,
       kBadBuffer},
      // 0xFFFFFF00 is a multiple of 24, 8 and 144 and fits a buffer size of 2^32 - 1: the counts
      // come from the length alone, no record is read.
      {"near-2^32 payload that fits", false, 0xFFFFFF00u, 0xFFFFFFFFu, ok(178956960), ok(536870880),
       ok(29826160)},
      {"near-2^32 payload one byte too long", false, 0xFFFFFF00u, 0xFFFFFF3Fu, kShort, kShort,
       kBadBuffer},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ApiBuffer b;
    b.declarePayloadLength(row.declared);
    const Bytes buf = b.build();
    const uint8_t *p = row.null ? nullptr : buf.data();
    expectOutcome("rebuild", run(decod_getBufferCountRebuildProgress, p, row.size), row.rebuild);
    expectOutcome("Ldi", run(decod_getBufferCountLdiProgress, p, row.size), row.activity);
    expectOutcome("RC", run(decod_getBufferCountRCProgress, p, row.size), row.activity);
    expectOutcome("Synch", run(decod_getBufferCountSynchProgress, p, row.size), row.activity);
    expectOutcome("migration", run(decod_getBufferCountMigrationProg, p, row.size), row.migration);
  }
}

// A buffer too small to hold even the payload length field (buffer offsets 36 to 39): the size
// alone decides, and the field beyond the buffer's end is not read.
TEST(ProgressCount, BufferShorterThanTheLengthField) {
  const Bytes tiny(32, 0x5A);
  expectOutcome("rebuild", run(decod_getBufferCountRebuildProgress, tiny.data(), tiny.size32()),
                kShort);
  expectOutcome("Ldi", run(decod_getBufferCountLdiProgress, tiny.data(), tiny.size32()), kShort);
  expectOutcome("RC", run(decod_getBufferCountRCProgress, tiny.data(), tiny.size32()), kShort);
  expectOutcome("Synch", run(decod_getBufferCountSynchProgress, tiny.data(), tiny.size32()),
                kShort);
  expectOutcome("migration", run(decod_getBufferCountMigrationProg, tiny.data(), tiny.size32()),
                kBadBuffer);
}

namespace {

// Migration progress records with the given identifiers, then `trailing` bytes of a partial
// record whose would-be identifier is 0xFFFF.
Bytes migrationBuffer(std::initializer_list<uint16_t> ids, size_t trailing) {
  ApiBuffer b;
  for (uint16_t id : ids) b.setU16(b.record(144), id);
  if (trailing != 0) b.setU16(b.record(trailing), 0xFFFF);
  return b.build();
}

}  // namespace

TEST(MigrationLocate, FirstWholeRecordAtOrAbove) {
  const Bytes spaced = migrationBuffer({1, 4}, 12);  // payload 300
  const Bytes high = migrationBuffer({0x9000, 0x0010}, 2);
  struct Row {
    const char *what;
    const Bytes &buf;
    uint16_t id;
    uint32_t rc;
    size_t offset;  // buffer offset of the record handed back
  };
  const Row rows[] = {
      {"0 finds the first", spaced, 0, DECOD_OK, 64},
      {"1 finds the first", spaced, 1, DECOD_OK, 64},
      {"2 finds the second", spaced, 2, DECOD_OK, 208},
      {"4 finds the second", spaced, 4, DECOD_OK, 208},
      {"5: the partial record's 0xFFFF is not looked at", spaced, 5, DECOD_E_NOT_FOUND, 0},
      {"identifiers compare unsigned", high, 0x8000, DECOD_OK, 64},
      {"buffer order, not the smallest above", high, 0x0005, DECOD_OK, 64},
      {"above every whole record", high, 0x9001, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *out = nullptr;
    EXPECT_EQ(decod_locateBufferMigrationProg(row.buf.data(), row.buf.size32(), row.id, &out),
              row.rc);
    if (row.rc == DECOD_OK) {
      EXPECT_EQ(row.buf.offsetOf(out), row.offset);
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
}

TEST(MigrationLocate, CheckOrderAndShortPayloads) {
  const Bytes one = migrationBuffer({3}, 0);
  const Bytes empty = migrationBuffer({}, 0);
  const Bytes partial = migrationBuffer({}, 143);
  struct Row {
    const char *what;
    const uint8_t *buffer;
    uint32_t size;
    uint32_t rc;
  };
  const Row rows[] = {
      {"null buffer", nullptr, 1000, DECOD_E_INVALID_PARAM},
      {"size below the header", one.data(), 63, DECOD_E_INVALID_BUFFER},
      {"one byte short of the payload", one.data(), one.size32() - 1, DECOD_E_INVALID_BUFFER},
      {"empty payload", empty.data(), empty.size32(), DECOD_E_NOT_FOUND},
      {"143 bytes: no whole record", partial.data(), partial.size32(), DECOD_E_NOT_FOUND},
      {"exactly one record", one.data(), one.size32(), DECOD_OK},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *sentinel = one.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(decod_locateBufferMigrationProg(row.buffer, row.size, 0, &out), row.rc);
    EXPECT_EQ(out, row.rc == DECOD_OK ? one.data() + 64 : sentinel);
  }
}
