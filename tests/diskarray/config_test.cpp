// SPDX-License-Identifier: MIT
// Disk array configuration buffers: the record walk, its count, and the walks inside one record
// (drive entries, logical drive records, axles).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"

using decod::test::ApiBuffer;
using decod::test::append;
using decod::test::ArrayConfig;
using decod::test::ArrayDrive;
using decod::test::ArrayLogDrive;
using decod::test::Axle;
using decod::test::Bytes;
using decod::test::cutPayload;

namespace {

// Checks the walk over disk array configuration records and the walks inside one record.
// ArrayConfig and ArrayLogDrive describe a record and can misstate their own counts; payloadOf()
// collects records behind a 64-byte header, while block() gives one record alone, so offsets count
// from the buffer start in the first case and from the record start in the second. The walks to a
// next item take the previous offset and look beyond it, so they begin with 0. The one-pass count
// must agree with repeated lookups, on chosen buffers and on random ones.
ArrayDrive drive(uint16_t id) { return ArrayDrive{id, decod::test::driveState(1), 1000, 900}; }

// By default the logical drive has one axle, numbered 0, with one entry, which makes the smallest
// record of 208 bytes. Tests set numAxles and numEntries afterwards to make the counts differ from
// the axle list.
ArrayLogDrive logDrive(uint16_t id, std::vector<Axle> axles = {{0, 1}}) {
  ArrayLogDrive ld;
  ld.id = id;
  ld.axles = std::move(axles);
  return ld;
}

// A: L = 1, two drives, one logical drive of one axle with one entry: 56 + 152 + 208 = 416 bytes.
ArrayConfig recordA() {
  ArrayConfig c;
  c.listSlots = 1;
  c.drives = {drive(1), drive(2)};
  c.logDrives = {logDrive(1)};
  return c;
}

// B: L = 3, one drive, logical drives of A = 2, D = 6 (472 bytes) and A = 0, D = 0 (208 bytes):
// 64 + 76 + 472 + 208 = 820 bytes.
ArrayConfig recordB() {
  // Each list slot beyond the first adds 4 bytes, hence a head of 56 + 2 × 4 = 64 bytes.
  ArrayConfig c;
  c.listSlots = 3;
  c.drives = {drive(7)};
  c.logDrives = {logDrive(2, {{0, 3}, {1, 3}}), logDrive(3, {})};
  return c;
}

// C: L = 0, no drives, no logical drives: just the head and its one list slot, 56 bytes.
ArrayConfig recordC() {
  ArrayConfig c;
  c.listSlots = 0;
  return c;
}

ApiBuffer payloadOf(const std::vector<ArrayConfig> &records) {
  ApiBuffer b;
  for (const ArrayConfig &r : records) append(b, r.bytes());
  return b;
}

// The count as defined by repeated locates: from offset 0, then from each record found.
uint32_t countByLocates(const uint8_t *buffer, uint32_t size, uint32_t &count) {
  uint32_t n = 0;
  uint32_t prev = 0;
  for (;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    const uint32_t rc = decod_locateBufferNextDiskArrayCfg(buffer, size, prev, &record, &length);
    // Not found is the normal end. Another code is returned with count untouched, which the
    // comparison in expectCountMatchesLocates relies on.
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) return rc;
    ++n;
    // The offset counts from the buffer start, header included, and the next lookup wants a record
    // that starts beyond it.
    prev = static_cast<uint32_t>(record - buffer);
    // Each step that moves on passes more than one byte, so more records than bytes means the
    // offset stands still.
    if (n > size) return 0xBAD;  // the walk would not end
  }
  count = n;
  return DECOD_OK;
}

void expectCountMatchesLocates(const Bytes &buf, uint32_t size) {
  // Both counts start from the same marker, so on a failing buffer the comparison shows that the
  // count function wrote nothing.
  uint32_t byLocates = 0xDEAD;
  uint32_t counted = 0xDEAD;
  const uint32_t rcLocates = countByLocates(buf.data(), size, byLocates);
  EXPECT_EQ(decod_getBufferCountDiskArrayCfg(buf.data(), size, &counted), rcLocates);
  EXPECT_EQ(counted, byLocates);
}

}  // namespace

TEST(DiskArrayCfgLocate, WalksRecordsAfterTheOffset) {
  // A at buffer offset 64 (416 bytes), C at 480 (56), B at 536 (820); the payload ends at 1356.
  const Bytes buf = payloadOf({recordA(), recordC(), recordB()}).build();
  ASSERT_EQ(buf.size(), 1356u);
  struct Row {
    uint32_t prev;
    uint32_t rc;
    size_t offset;
    uint32_t length;
  };
  // A record is found when it starts after prev: 63 still gives the one at 64, but 64 itself moves
  // on to 480. An offset inside a record, such as 479, finds the next one, and the largest 32-bit
  // value finds nothing instead of wrapping.
  const Row rows[] = {
      {0, DECOD_OK, 64, 416},         {63, DECOD_OK, 64, 416},
      {64, DECOD_OK, 480, 56},        {479, DECOD_OK, 480, 56},
      {480, DECOD_OK, 536, 820},      {535, DECOD_OK, 536, 820},
      {536, DECOD_E_NOT_FOUND, 0, 0}, {0xFFFFFFFF, DECOD_E_NOT_FOUND, 0, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.prev);
    const uint8_t *record = nullptr;
    // Must still be 77 after a lookup that finds nothing, while the record pointer is null.
    uint32_t length = 77;
    EXPECT_EQ(
        decod_locateBufferNextDiskArrayCfg(buf.data(), buf.size32(), row.prev, &record, &length),
        row.rc);
    if (row.rc == DECOD_OK) {
      EXPECT_EQ(buf.offsetOf(record), row.offset);
      EXPECT_EQ(length, row.length);
    } else {
      EXPECT_EQ(record, nullptr);
      EXPECT_EQ(length, 77u);
    }
  }
  uint32_t count = 0;
  EXPECT_EQ(decod_getBufferCountDiskArrayCfg(buf.data(), buf.size32(), &count), DECOD_OK);
  EXPECT_EQ(count, 3u);
}

TEST(DiskArrayCfgLocate, RecordLengthFollowsListSlotsAndLogicalDriveSizes) {
  struct Row {
    const char *what;
    uint32_t listSlots;
    std::vector<ArrayLogDrive> logDrives;
    uint32_t length;
  };
  // Sets only the counts and lists no axles, so the expected length rests on A and D alone.
  auto sized = [](uint16_t axles, uint16_t entries) {
    ArrayLogDrive ld = logDrive(1, {});
    ld.numAxles = axles;
    ld.numEntries = entries;
    return ld;
  };
  // The head is 52 bytes plus 4 for each list slot, with at least one slot. A logical drive is 208
  // bytes, plus 72 for each axle beyond the first and 48 for each entry beyond the axle count: A =
  // 2, D = 6 gives 208 + 72 + 4 × 48 = 472. With A = 3, D = 2 no entries are left over and it is
  // 208 + 2 × 72 = 352.
  const Row rows[] = {
      {"L = 0: one slot", 0, {}, 56},
      {"L = 1", 1, {}, 56},
      {"L = 3", 3, {}, 64},
      {"A = 2, D = 6: 472", 1, {sized(2, 6)}, 56 + 472},
      {"A = 1, D = 1: 208", 1, {sized(1, 1)}, 56 + 208},
      {"A = 0, D = 0: 208", 1, {sized(0, 0)}, 56 + 208},
      {"A = 0, D = 2: 208 + 96", 1, {sized(0, 2)}, 56 + 304},
      {"A = 3, D = 2: fewer entries than axles", 1, {sized(3, 2)}, 56 + 352},
      {"two records back to back", 3, {sized(2, 2), sized(1, 3)}, 64 + 280 + 304},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ArrayConfig c;
    c.listSlots = row.listSlots;
    c.logDrives = row.logDrives;
    ApiBuffer b = payloadOf({c});
    b.noise(1);  // a record that is only a head needs a byte behind it
    const Bytes buf = b.build();
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(buf.data(), buf.size32(), 0, &record, &length),
              DECOD_OK);
    EXPECT_EQ(length, row.length);
  }
}

TEST(DiskArrayCfgLocate, RecordsThatDoNotFitEndTheWalk) {
  ArrayConfig moreLogDrives = recordA();
  moreLogDrives.numLogDrives = 2;  // only one is there
  ArrayConfig moreDrives = recordA();
  moreDrives.numDrives = 5;  // five entries would end 20 bytes past the payload
  ArrayConfig hugeList = recordA();
  // At 4 bytes a slot the list runs to almost 2^34 bytes; an offset computed in 32 bits would wrap
  // to a small one and seem to fit.
  hugeList.numListSlots = 0xFFFFFFFF;
  ArrayConfig oneLogDrive;  // NL = 1 and nothing behind the head
  oneLogDrive.numLogDrives = 1;
  ArrayConfig drivesOnly;  // L = 1, two drives, no logical drives: 208 bytes
  drivesOnly.drives = {drive(1), drive(2)};
  ArrayConfig
      bigLogDrive;  // L = 1, one drive, a logical drive of A = 2, D = 6: 56 + 76 + 472 = 604 bytes
  bigLogDrive.drives = {drive(1)};
  bigLogDrive.logDrives = {logDrive(2, {{0, 3}, {1, 3}})};

  const ApiBuffer ab = payloadOf({recordA(), recordB()});
  struct Row {
    const char *what;
    Bytes buf;
    uint32_t count;
  };
  // A record that does not fit ends the walk without an error: the count keeps the records before
  // it, and the result is still OK. Pairs of rows one byte apart pin the limits, such as 416 + 819
  // and 416 + 820 for record B.
  Row rows[] = {
      {"empty payload", ApiBuffer().build(), 0},
      {"last logical drive cut by one byte", cutPayload(payloadOf({recordA()}), 415), 0},
      {"second record cut: the first still counts", cutPayload(ab, 416 + 819), 1},
      {"whole", cutPayload(ab, 416 + 820), 2},
      {"NL above the records present", payloadOf({recordA(), moreLogDrives}).build(), 1},
      {"drive entries past the payload end", payloadOf({moreDrives}).build(), 0},
      {"drive entries ending the payload", payloadOf({drivesOnly}).build(), 1},
      // Its first 208 bytes fit, its 472 do not.
      {"a logical drive one byte short of its size",
       cutPayload(payloadOf({recordA(), bigLogDrive}), 416 + 603), 1},
      {"list slots past the payload end", payloadOf({hugeList}).build(), 0},
      {"207 bytes for a logical drive",
       [&] {
         // The smallest logical drive is 208 bytes, so 207 behind the head are one too few.
         ApiBuffer b = payloadOf({oneLogDrive});
         b.noise(207);
         return b.build();
       }(),
       0},
      {"208 bytes for a logical drive",
       [&] {
         ApiBuffer b = payloadOf({oneLogDrive});
         append(b, logDrive(1).bytes());
         return b.build();
       }(),
       1},
      // The head must leave a byte behind it: a 56-byte record that ends the payload is not seen.
      {"56-byte record ending the payload", payloadOf({recordC()}).build(), 0},
      {"56-byte record and one more byte",
       [&] {
         ApiBuffer b = payloadOf({recordC()});
         b.noise(1);
         return b.build();
       }(),
       1},
      {"header claims less than the records",
       [&] {
         ApiBuffer b = payloadOf({recordA(), recordB()});
         // The bytes of both records are there, but the declared length bounds the walk, one byte
         // before the end of the second.
         b.declarePayloadLength(416 + 819);
         return b.build();
       }(),
       1},
  };
  for (Row &row : rows) {
    SCOPED_TRACE(row.what);
    uint32_t count = 0xDEAD;
    EXPECT_EQ(decod_getBufferCountDiskArrayCfg(row.buf.data(), row.buf.size32(), &count), DECOD_OK);
    EXPECT_EQ(count, row.count);
    expectCountMatchesLocates(row.buf, row.buf.size32());
  }
}

TEST(DiskArrayCfgLocate, CheckOrder) {
  const Bytes buf = payloadOf({recordA()}).build();
  const uint8_t *record = nullptr;
  uint32_t length = 77;
  uint32_t count = 77;
  struct Row {
    const char *what;
    const uint8_t *buffer;
    uint32_t size;
    bool nullRecord, nullLength;
    uint32_t rc;
  };
  // Size 63 with two null pointers gives an invalid buffer, so the buffer is tested before the
  // out-pointers. The null buffer row cannot show this by its code, which is the same for a null
  // out-pointer.
  const Row rows[] = {
      {"null buffer before null out-pointers", nullptr, 100, true, true, DECOD_E_INVALID_PARAM},
      {"size 63 before null out-pointers", buf.data(), 63, true, true, DECOD_E_INVALID_BUFFER},
      {"one byte short", buf.data(), buf.size32() - 1, false, false, DECOD_E_INVALID_BUFFER},
      {"null record pointer", buf.data(), buf.size32(), true, false, DECOD_E_INVALID_PARAM},
      {"null length pointer", buf.data(), buf.size32(), false, true, DECOD_E_INVALID_PARAM},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(row.buffer, row.size, 0,
                                                 row.nullRecord ? nullptr : &record,
                                                 row.nullLength ? nullptr : &length),
              row.rc);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(length, 77u);
  }
  // The count tests its out-pointer before the buffer.
  EXPECT_EQ(decod_getBufferCountDiskArrayCfg(buf.data(), 63, nullptr), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountDiskArrayCfg(nullptr, 100, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountDiskArrayCfg(buf.data(), 63, &count), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_getBufferCountDiskArrayCfg(buf.data(), buf.size32() - 1, &count),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, 77u);
  const Bytes headerOnly = ApiBuffer().build();
  EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(headerOnly.data(), 64, 0, &record, &length),
            DECOD_E_NOT_FOUND);
}

// The one-pass count gives what repeated locates give, on many buffers made of random records,
// some with counts that misstate what follows, cut at random places.
TEST(DiskArrayCfgLocate, CountEqualsRepeatedLocatesOnRandomBuffers) {
  // Fixed, so that a failing round comes back when the test is run again with the same library.
  std::mt19937 rng(20240611);
  auto pick = [&](uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(rng);
  };
  uint32_t seenCounts[4] = {};
  for (int round = 0; round < 3000; ++round) {
    ApiBuffer b;
    const uint32_t records = pick(0, 5);
    for (uint32_t r = 0; r < records; ++r) {
      ArrayConfig c;
      // About one record in ten gets a long list of 2 to 40 slots; the others have 0 or 1, which
      // both make a 56-byte head.
      c.listSlots = pick(0, 9) == 0 ? pick(2, 40) : pick(0, 1);
      for (uint32_t d = pick(0, 4); d > 0; --d) c.drives.push_back(drive(static_cast<uint16_t>(d)));
      for (uint32_t l = pick(0, 3); l > 0; --l) {
        ArrayLogDrive ld = logDrive(static_cast<uint16_t>(l), {});
        for (uint32_t a = pick(0, 3); a > 0; --a)
          ld.axles.push_back(
              {static_cast<uint16_t>(ld.axles.size()), static_cast<uint16_t>(pick(0, 3))});
        // About one logical drive in ten may misstate its entry count, which changes the length
        // the walk computes and so where it looks for what follows.
        if (pick(0, 9) == 0) ld.numEntries = static_cast<uint16_t>(pick(0, 8));
        c.logDrives.push_back(ld);
      }
      // These two counts may claim more or fewer items than were written; what follows is then
      // read at a shifted offset, and both ways of counting must still agree.
      if (pick(0, 9) == 0) c.numLogDrives = static_cast<uint16_t>(pick(0, 5));
      if (pick(0, 19) == 0) c.numDrives = static_cast<uint16_t>(pick(0, 6));
      append(b, c.bytes());
    }
    const size_t whole = b.payloadSize();
    // About one round in three keeps the payload whole; the others take a length from 0 up to 8
    // bytes more than the records, and the padding below supplies the bytes beyond them.
    const size_t length = pick(0, 2) == 0 ? whole : pick(0, static_cast<uint32_t>(whole + 8));
    if (length > whole) b.noise(length - whole);
    const Bytes buf = cutPayload(b, length);
    SCOPED_TRACE(round);
    expectCountMatchesLocates(buf, buf.size32());
    uint32_t count = 0;
    decod_getBufferCountDiskArrayCfg(buf.data(), buf.size32(), &count);
    ++seenCounts[count < 3 ? count : 3];
    // The checks above do not stop the test, so this ends it at the first bad round instead of
    // piling up reports.
    if (HasFailure()) return;
  }
  // The rounds covered empty walks, single records and longer runs alike.
  for (uint32_t seen : seenCounts) EXPECT_GT(seen, 100u);
}

TEST(DiskArrayCfgInRecord, NextDriveEntry) {
  // L = 2: entries of drives 10, 11, 12 at record offsets 60, 136 and 212; logical drives from 288.
  ArrayConfig c;
  c.listSlots = 2;
  c.drives = {drive(10), drive(11), drive(12)};
  c.logDrives = {logDrive(1)};
  const Bytes rec = c.block();
  ASSERT_EQ(rec.size(), 288u + 208);
  ArrayConfig none;
  none.logDrives = {logDrive(1)};
  const Bytes noDrives = none.block();
  auto oneDrive = [](uint32_t listSlots) {
    ArrayConfig one;
    one.listSlots = listSlots;
    one.drives = {drive(20)};
    return one.block();
  };
  const Bytes l0 = oneDrive(0);
  const Bytes l1 = oneDrive(1);
  const Bytes l3 = oneDrive(3);
  struct Row {
    const char *what;
    const Bytes &record;
    uint32_t length;
    uint32_t prev;
    uint32_t rc;
    size_t offset;
    uint16_t id;
  };
  // The walk returns the first entry that starts after prev, so 100, inside the first entry, gives
  // 136. An entry counts only when its 76 bytes end within the length: 212 + 76 = 288 passes with
  // 288 and fails with 287, which leaves the earlier entries reachable.
  const Row rows[] = {
      {"from 0", rec, rec.size32(), 0, DECOD_OK, 60, 10},
      {"from just below the first", rec, rec.size32(), 59, DECOD_OK, 60, 10},
      {"from the first", rec, rec.size32(), 60, DECOD_OK, 136, 11},
      {"from inside the first", rec, rec.size32(), 100, DECOD_OK, 136, 11},
      {"from the second", rec, rec.size32(), 136, DECOD_OK, 212, 12},
      {"from just below the last", rec, rec.size32(), 211, DECOD_OK, 212, 12},
      {"from the last", rec, rec.size32(), 212, DECOD_E_NOT_FOUND, 0, 0},
      {"from beyond", rec, rec.size32(), 5000, DECOD_E_NOT_FOUND, 0, 0},
      {"last entry one byte past the record length", rec, 287, 136, DECOD_E_NOT_FOUND, 0, 0},
      {"last entry ending at the record length", rec, 288, 136, DECOD_OK, 212, 12},
      {"earlier entries inside a short length", rec, 287, 0, DECOD_OK, 60, 10},
      {"no entries", noDrives, noDrives.size32(), 0, DECOD_E_NOT_FOUND, 0, 0},
      {"a length below the head", rec, 55, 0, DECOD_E_NOT_FOUND, 0, 0},
      {"L = 0: the one slot puts the entry at 56", l0, l0.size32(), 0, DECOD_OK, 56, 20},
      {"L = 1: at 56", l1, l1.size32(), 0, DECOD_OK, 56, 20},
      {"L = 3: at 64", l3, l3.size32(), 0, DECOD_OK, 64, 20},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *entry = nullptr;
    EXPECT_EQ(
        decod_locateBufferNextPhyDrvInDiskArray(row.record.data(), row.length, row.prev, &entry),
        row.rc);
    if (row.rc != DECOD_OK) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(row.record.offsetOf(entry), row.offset);
    EXPECT_EQ(entry[0] | (entry[1] << 8), row.id);
  }
}

TEST(DiskArrayCfgInRecord, NextLogicalDriveAndById) {
  // L = 1, one drive: logical drives 1 (208 bytes), 2 (A = 2, D = 4: 376) and 3 (208) at record
  // offsets 132, 340 and 716; the record is 924 bytes.
  ArrayConfig c;
  c.drives = {drive(4)};
  c.logDrives = {logDrive(1), logDrive(2, {{0, 2}, {1, 2}}), logDrive(3)};
  const Bytes rec = c.block();
  ASSERT_EQ(rec.size(), 924u);
  // The three logical drives stay in the record; only the count differs, so the walk must go by
  // the count and not by the bytes present.
  ArrayConfig fewer = c;
  fewer.numLogDrives = 2;
  const Bytes twoCounted = fewer.block();
  ArrayConfig none = c;
  none.numLogDrives = 0;
  const Bytes noneCounted = none.block();

  struct Row {
    const char *what;
    const Bytes &record;
    uint32_t length;
    uint32_t prev;
    uint32_t rc;
    size_t offset;
  };
  // A logical drive is found only if its whole computed size fits: the second ends at 340 + 376 =
  // 716, so a length of 715 hides it although more than 208 bytes of it are inside.
  const Row rows[] = {
      {"from 0", rec, rec.size32(), 0, DECOD_OK, 132},
      {"from the first", rec, rec.size32(), 132, DECOD_OK, 340},
      {"from just below the second", rec, rec.size32(), 339, DECOD_OK, 340},
      {"from the second", rec, rec.size32(), 340, DECOD_OK, 716},
      {"from the last", rec, rec.size32(), 716, DECOD_E_NOT_FOUND, 0},
      {"last one byte past the length", rec, 923, 340, DECOD_E_NOT_FOUND, 0},
      {"the 376-byte second with only 375 inside", rec, 340 + 375, 132, DECOD_E_NOT_FOUND, 0},
      {"earlier ones inside a short length", rec, 923, 0, DECOD_OK, 132},
      {"only NL records count", twoCounted, twoCounted.size32(), 340, DECOD_E_NOT_FOUND, 0},
      {"NL = 0", noneCounted, noneCounted.size32(), 0, DECOD_E_NOT_FOUND, 0},
      {"area starts at the length", rec, 132, 0, DECOD_E_NOT_FOUND, 0},
      {"207 bytes for the first", rec, 132 + 207, 0, DECOD_E_NOT_FOUND, 0},
      {"208 bytes for the first", rec, 132 + 208, 0, DECOD_OK, 132},
      {"a length below the head", rec, 40, 0, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *ld = nullptr;
    EXPECT_EQ(decod_locateBufferNextLogDrvInDiskArray(row.record.data(), row.length, row.prev, &ld),
              row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(row.record.offsetOf(ld), row.offset);
    else
      EXPECT_EQ(ld, nullptr);
  }

  struct IdRow {
    uint32_t id;
    uint32_t length;
    uint32_t rc;
    size_t offset;
  };
  // IDs in the records have 16 bits. 0x10002 would turn into 2 if it were cut to that width, so it
  // must be compared whole and find nothing.
  const IdRow idRows[] = {
      {1, rec.size32(), DECOD_OK, 132},
      {2, rec.size32(), DECOD_OK, 340},
      {3, rec.size32(), DECOD_OK, 716},
      {3, 923, DECOD_E_NOT_FOUND, 0},
      {2, 340 + 375, DECOD_E_NOT_FOUND, 0},
      {4, rec.size32(), DECOD_E_NOT_FOUND, 0},
      {0x10002, rec.size32(), DECOD_E_NOT_FOUND, 0},
  };
  for (const IdRow &row : idRows) {
    SCOPED_TRACE(row.id);
    const uint8_t *ld = nullptr;
    EXPECT_EQ(decod_locateBufferLogDrvInDaPrecise(rec.data(), row.length, row.id, &ld), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(rec.offsetOf(ld), row.offset);
    else
      EXPECT_EQ(ld, nullptr);
  }

  ArrayConfig twins;  // IDs 5, 7, 5: the first 5 is the one
  twins.logDrives = {logDrive(5), logDrive(7), logDrive(5)};
  const Bytes twinRec = twins.block();
  const uint8_t *ld = nullptr;
  ASSERT_EQ(decod_locateBufferLogDrvInDaPrecise(twinRec.data(), twinRec.size32(), 5, &ld),
            DECOD_OK);
  EXPECT_EQ(twinRec.offsetOf(ld), 56u);
}

TEST(DiskArrayCfgInRecord, AxleByIndex) {
  // Overrides A and D after the axles are set, so that the blocks written need not agree with the
  // size the counts give.
  auto withCounts = [](std::vector<Axle> axles, uint16_t a, uint16_t d) {
    ArrayLogDrive ld = logDrive(1, std::move(axles));
    ld.numAxles = a;
    ld.numEntries = d;
    return ld;
  };
  struct Row {
    const char *what;
    ArrayLogDrive ld;
    uint16_t index;
    uint32_t rc;
    size_t offset;
  };
  // Axles of 1, 2 and 1 entries: blocks at 136, 208 and 328, the record 400 bytes.
  const ArrayLogDrive three = logDrive(1, {{0, 1}, {1, 2}, {2, 1}});
  // An index at or above A is plain not found; an index below A whose block cannot be reached is
  // reported as axle not found. A block is 24 bytes plus 48 for each entry, so the three start at
  // 136, 136 + 72 = 208 and 208 + 120 = 328. The walk expects each block up to the one asked for
  // to carry its own position: {1, 1}, {1, 1} fails for axle 1 too, although the second block is
  // numbered 1.
  const Row rows[] = {
      {"axle 0", three, 0, DECOD_OK, 136},
      {"axle 1", three, 1, DECOD_OK, 208},
      {"axle 2", three, 2, DECOD_OK, 328},
      {"axle A", three, 3, DECOD_E_NOT_FOUND, 0},
      {"axle 0xFFFF", three, 0xFFFF, DECOD_E_NOT_FOUND, 0},
      {"no axles", logDrive(1, {}), 0, DECOD_E_NOT_FOUND, 0},
      {"first block carries 1: axle 1", logDrive(1, {{1, 1}, {1, 1}}), 1, DECOD_E_AXLE_NOT_FOUND,
       0},
      {"first block carries 1: axle 0", logDrive(1, {{1, 1}, {1, 1}}), 0, DECOD_E_AXLE_NOT_FOUND,
       0},
      {"second block misnumbered: axle 0 is fine", logDrive(1, {{0, 1}, {5, 1}}), 0, DECOD_OK, 136},
      {"second block misnumbered", logDrive(1, {{0, 1}, {5, 1}}), 1, DECOD_E_AXLE_NOT_FOUND, 0},
      // A = 2, D = 2 make 280 bytes, but the first block claims 5 entries and would end at 400.
      {"block ending beyond the record", withCounts({{0, 5}, {1, 1}}, 2, 2), 0,
       DECOD_E_AXLE_NOT_FOUND, 0},
      {"block beyond a block that ends beyond", withCounts({{0, 5}, {1, 1}}, 2, 2), 1,
       DECOD_E_AXLE_NOT_FOUND, 0},
      {"entry count that would leap far out", withCounts({{0, 0xFFFF}, {1, 1}}, 2, 2), 1,
       DECOD_E_AXLE_NOT_FOUND, 0},
      // A = 3, D = 0 make 352 bytes; a first block of 4 entries ends there exactly.
      {"block ending at the record's end", withCounts({{0, 4}, {1, 0}, {2, 0}}, 3, 0), 0, DECOD_OK,
       136},
      {"block starting at the record's end", withCounts({{0, 4}, {1, 0}, {2, 0}}, 3, 0), 1,
       DECOD_E_AXLE_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<uint8_t> bytes = row.ld.bytes();
    const Bytes rec(bytes.data(), bytes.size());  // exactly the record: no read may leave it
    const uint8_t *axle = nullptr;
    // No length is passed: the end of the record follows from its own A and D. With A = 2, D = 2
    // that is 280 bytes, while a first block of 5 entries would end at 136 + 24 + 240 = 400.
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(rec.data(), row.index, &axle), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(rec.offsetOf(axle), row.offset);
    else
      EXPECT_EQ(axle, nullptr);
  }
}
