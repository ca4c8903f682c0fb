// SPDX-License-Identifier: MIT
// Physical drive information (entries grouped by drive) and settings (one page of one drive):
// counting drives and locating entries and settings records.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// One payload entry as the tests need it; entries() adds the length and the noise.
struct E {
  uint16_t page;
  uint16_t drive;
};

// Entries of 9 bytes each: head, drive ID and 3 bytes of noise.
Bytes entries(const std::vector<E> &list) {
  ApiBuffer b;
  // Nine bytes are a 4-byte head, a 2-byte drive ID and 3 bytes of noise, so with the payload
  // starting at 64 the entries begin at 64, 73, 82 and so on.
  for (const E &e : list) b.entry(e.page, e.drive, 3);
  return b.build();
}

uint32_t countOf(const Bytes &buf) {
  // EXPECT_EQ does not leave the helper on failure, so a count the call never wrote comes back as
  // 0xDEAD and fails the caller's comparison too.
  uint32_t count = 0xDEAD;
  EXPECT_EQ(decod_getBufferCountPhyDrvInfo(buf.data(), buf.size32(), &count), DECOD_OK);
  return count;
}

}  // namespace

// The count goes up when an entry's drive ID differs from that of the entry before it, which is
// why entries must be grouped by drive to get a true number of drives. For 0 0 1 0 the runs are 0,
// 1 and 0, giving 3 although only two drives occur.
TEST(PhyDrvInfoCount, CountsRunsOfDriveIds) {
  struct Row {
    const char *what;
    std::vector<uint16_t> drives;
    uint32_t expected;
  };
  const Row rows[] = {
      {"empty payload", {}, 0},
      {"0 0 1 1", {0, 0, 1, 1}, 2},
      {"0 1 0: runs, not distinct drives", {0, 1, 0}, 3},
      {"0 0 1 0", {0, 0, 1, 0}, 3},
      {"leading 0xFFFF entries are not counted", {0xFFFF, 0xFFFF, 3}, 1},
      {"one drive, many pages", {7, 7, 7, 7}, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<E> list;
    for (uint16_t d : row.drives) list.push_back({0, d});
    EXPECT_EQ(countOf(entries(list)), row.expected);
  }
}

TEST(PhyDrvInfoCount, TakesOnlyEntriesThatEndWithinThePayload) {
  ApiBuffer exact;  // the last entry ends exactly at the payload's end
  // An entry's length counts the bytes behind its head, so 6 covers the drive ID 5, stored low
  // byte first, and four more bytes.
  exact.entry(0, 0).rawEntry(0, 6, {5, 0, 1, 2, 3, 4});
  EXPECT_EQ(countOf(exact.build()), 2u);

  ApiBuffer over;  // the last entry claims one byte more than the payload holds
  // The drive ID itself is fully inside the payload here. The entry is dropped all the same,
  // because its claimed end decides, not whether the ID can be read.
  over.entry(0, 0).rawEntry(0, 7, {5, 0, 1, 2, 3, 4});
  EXPECT_EQ(countOf(over.build()), 1u);

  // The header says the payload ends one byte inside drive 1's entry: that entry and drive 2's
  // behind it lie (partly) beyond the payload, though inside the caller's buffer.
  ApiBuffer beyond;
  // Each entry takes 9 bytes, so drive 1's would end at 18 and drive 2's starts there. With 17
  // declared, only drive 0's entry, ending at 9, is complete.
  beyond.entry(0, 0, 3).entry(0, 1, 3).entry(0, 2, 3).declarePayloadLength(17);
  EXPECT_EQ(countOf(beyond.build()), 1u);
}

TEST(PhyDrvInfoCount, EntriesWithoutADriveIdAreSkipped) {
  ApiBuffer b;  // empty and one-byte entries between two entries of drive 1 leave one run
  // Skipped entries must not end the current run; if they reset the remembered drive, the second
  // entry of drive 1 would count again and give 2.
  b.entry(0, 1).rawEntry(0, 0, {}).rawEntry(1, 1, {9}).entry(1, 1);
  EXPECT_EQ(countOf(b.build()), 1u);

  ApiBuffer lead;  // a one-byte entry whose "ID" would run into the next head is not a drive
  // Read as a 16-bit ID, the byte 7 and the zero that opens the next head would make a drive 7,
  // and the count would be 2.
  lead.rawEntry(0, 1, {7}).entry(0, 3);
  EXPECT_EQ(countOf(lead.build()), 1u);
}

// A null buffer is an invalid parameter whatever its size. A buffer shorter than the 64-byte
// header, or than header plus declared payload, is an invalid buffer. In each case the count keeps
// its 77.
TEST(PhyDrvInfoCount, BufferCheckComesFirstAndLeavesTheCount) {
  const Bytes buf = entries({{0, 0}});
  uint32_t count = 77;
  EXPECT_EQ(decod_getBufferCountPhyDrvInfo(nullptr, 1000, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountPhyDrvInfo(buf.data(), 63, &count), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_getBufferCountPhyDrvInfo(buf.data(), buf.size32() - 1, &count),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, 77u);
  const Bytes headerOnly = ApiBuffer().build();
  // A header with no payload is a valid buffer with zero drives, not an error.
  EXPECT_EQ(countOf(headerOnly), 0u);
}

// The plain locate takes the first entry of the asked page whose drive is at or above the asked
// one. The precise locate makes the same search, then tests the page, then requires the drive to
// be equal. On the page 2 buffer, which holds drive 4, asking for drive 1 finds the entry and
// fails on its page, while asking for drive 5 finds nothing and gives not found.
TEST(PhyDrvInfoLocate, AtOrAboveAndPrecise) {
  // (page 0, drive 0) at 64, (page 1, drive 0) at 73, (page 0, drive 2) at 82
  const Bytes buf = entries({{0, 0}, {1, 0}, {0, 2}});
  // (page 2, drive 4) at 64: a page the precise locate does not accept
  const Bytes page2 = entries({{2, 4}});
  struct Row {
    const char *what;
    const Bytes *buf;
    bool precise;
    // Kept at 32 bits because the precise locate compares all of them: 0x10002 cut to 16 bits
    // would wrongly match drive 2. The plain locate takes 16 bits, so rows with larger values must
    // be precise ones.
    uint32_t drive;
    uint16_t page;
    uint32_t rc;
    size_t offset;
  };
  const uint32_t miss = DECOD_E_NOT_FOUND;
  const Row rows[] = {
      {"page 0 from drive 0", &buf, false, 0, 0, DECOD_OK, 64},
      {"page 0 from drive 1 finds drive 2", &buf, false, 1, 0, DECOD_OK, 82},
      {"page 1 from drive 0", &buf, false, 0, 1, DECOD_OK, 73},
      {"page 1 from drive 1: none", &buf, false, 1, 1, miss, 0},
      {"page 0 from drive 3: none", &buf, false, 3, 0, miss, 0},
      {"page 2: none", &buf, false, 0, 2, miss, 0},
      {"page 2 is found by the plain locate", &page2, false, 0, 2, DECOD_OK, 64},
      {"precise page 0, drive 0", &buf, true, 0, 0, DECOD_OK, 64},
      {"precise page 1, drive 0", &buf, true, 0, 1, DECOD_OK, 73},
      {"precise page 0, drive 1: first at or above is drive 2", &buf, true, 1, 0, miss, 0},
      {"precise page 0, drive 2", &buf, true, 2, 0, DECOD_OK, 82},
      {"precise 0x10002 is not drive 2", &buf, true, 0x10002, 0, miss, 0},
      {"precise 0x10000 is not drive 0", &buf, true, 0x10000, 0, miss, 0},
      {"precise page 2 that no entry carries", &buf, true, 0, 2, miss, 0},
      {"precise page 2 that an entry carries", &page2, true, 4, 2, DECOD_E_INVALID_PARAM, 0},
      {"the page test comes before the drive test", &page2, true, 1, 2, DECOD_E_INVALID_PARAM, 0},
      {"the search comes before the page test", &page2, true, 5, 2, miss, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes &b = *row.buf;
    // The start of the buffer serves as the preset because a found entry lies at offset 64 or
    // later, so an untouched pointer can't be mistaken for a result.
    const uint8_t *sentinel = b.data();
    const uint8_t *out = sentinel;
    const uint32_t rc =
        row.precise
            ? decod_locateBufferPhyDrvInfoPrecise(b.data(), b.size32(), row.drive, row.page, &out)
            : decod_locateBufferPhyDrvInfo(b.data(), b.size32(), static_cast<uint16_t>(row.drive),
                                           row.page, &out);
    EXPECT_EQ(rc, row.rc);
    // The offset is only meaningful after success; on any error the output pointer must still be
    // the preset.
    if (row.rc == DECOD_OK)
      EXPECT_EQ(b.offsetOf(out), row.offset);
    else
      EXPECT_EQ(out, sentinel);
  }
}

TEST(PhyDrvInfoLocate, SkipsWhatTheWalkDoesNotTake) {
  const uint8_t *out = nullptr;
  ApiBuffer shortEntry;  // a one-byte entry of page 0 has no drive ID: the next entry matches
  // The search is for drive 0 or above, so if the one-byte entry were read as drive 7 it would
  // match at 64. The expected 69 is past its 4-byte head and single byte.
  shortEntry.rawEntry(0, 1, {7}).entry(0, 3);
  const Bytes a = shortEntry.build();
  ASSERT_EQ(decod_locateBufferPhyDrvInfo(a.data(), a.size32(), 0, 0, &out), DECOD_OK);
  EXPECT_EQ(a.offsetOf(out), 64u + 5);

  ApiBuffer over;  // drive 5's entry ends one byte beyond the payload: it never matches
  // Drive 5's ID is readable in the payload, yet both locates must miss it, in line with the
  // count, which skips such an entry too.
  over.entry(0, 0).rawEntry(0, 7, {5, 0, 1, 2, 3, 4});
  const Bytes b = over.build();
  EXPECT_EQ(decod_locateBufferPhyDrvInfo(b.data(), b.size32(), 5, 0, &out), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(b.data(), b.size32(), 5, 0, &out),
            DECOD_E_NOT_FOUND);
}

TEST(PhyDrvInfoLocate, BufferCheckComesFirst) {
  const Bytes buf = entries({{0, 0}});
  const Bytes empty = ApiBuffer().build();
  for (bool precise : {false, true}) {
    SCOPED_TRACE(precise ? "precise" : "at or above");
    // The wrapper fixes the drive at 0, which fits both signatures although one takes 16 bits and
    // the other 32.
    auto call = [&](const uint8_t *b, uint32_t size, uint16_t page, const uint8_t **o) {
      return precise ? decod_locateBufferPhyDrvInfoPrecise(b, size, 0, page, o)
                     : decod_locateBufferPhyDrvInfo(b, size, 0, page, o);
    };
    const uint8_t *sentinel = buf.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(call(nullptr, 1000, 0, &out), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(call(nullptr, 1000, 7, &out), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(call(buf.data(), 63, 0, &out), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(call(buf.data(), buf.size32() - 1, 0, &out), DECOD_E_INVALID_BUFFER);
    // An empty payload passes the buffer check, so the result is not found and not an invalid
    // buffer.
    EXPECT_EQ(call(empty.data(), empty.size32(), 0, &out), DECOD_E_NOT_FOUND);
    EXPECT_EQ(out, sentinel);
  }
}

namespace {

// A settings buffer: page, entry length, drive ID, then `rest` bytes of noise.
Bytes settings(uint16_t page, uint16_t drive, size_t rest = 12) {
  ApiBuffer b;
  // The length field counts the drive ID and the rest, not the page and the length itself: 14 by
  // default. The page lies at 64, the length at 66, the drive ID at 68 and the noise from 70.
  b.u16(page).u16(static_cast<uint16_t>(2 + rest)).u16(drive).noise(rest);
  return b.build();
}

// Selects which locate function a row goes to, so one table can cover all three.
enum class Call { Page0, Page1, Precise };

// Only the precise locate uses the page argument; the other two have their page built in and
// ignore it.
uint32_t call(Call which, const uint8_t *buffer, uint32_t size, uint32_t drive, uint16_t page,
              const uint8_t **out) {
  switch (which) {
    case Call::Page0:
      return decod_locatePDPage0Settings(buffer, size, drive, out);
    case Call::Page1:
      return decod_locatePDPage1Settings(buffer, size, drive, out);
    // Precise is handled as the default so that every path through the function returns a value.
    default:
      return decod_locateBufferPhyDrvSettingsPrecise(buffer, size, drive, page, out);
  }
}

}  // namespace

// A page 0 result points at the drive ID, offset 68, and needs that ID to match in all 32 bits:
// 0x10003 does not find drive 3. A page 1 result is offset 72 and ignores the drive, so asking for
// drive 7 succeeds on drive 3's buffer. The precise locate follows the rule of the page it is
// given.
TEST(PhyDrvSettingsLocate, PagesAndDrives) {
  const Bytes page1Drive3 = settings(1, 3);
  const Bytes page0Drive3 = settings(0, 3);
  // In a settings buffer 0xFFFF is a drive ID like any other and can be found, unlike leading
  // 0xFFFF entries in the drive count.
  const Bytes page0DriveFFFF = settings(0, 0xFFFF);
  const Bytes page2Drive3 = settings(2, 3);
  const Bytes exactly6 = settings(0, 3, 0);  // page, length and drive ID, nothing behind
  const Bytes page1Exactly6 = settings(1, 3, 0);
  ApiBuffer five;  // one byte short of the drive ID
  // The entry length still says 2 while only one byte follows, so the payload's size of 5 has to
  // be what rules the drive ID out.
  five.u16(0).u16(2).u8(3);
  const Bytes short5 = five.build();
  ApiBuffer fivePage1;
  fivePage1.u16(1).u16(2).u8(3);
  const Bytes short5Page1 = fivePage1.build();
  const Bytes empty = ApiBuffer().build();
  struct Row {
    const char *what;
    const Bytes *buf;
    Call which;
    uint32_t drive;
    uint16_t page;  // for the precise locate
    uint32_t rc;
    size_t offset;
  };
  const uint32_t miss = DECOD_E_NOT_FOUND;
  const Row rows[] = {
      {"page 1 for another drive: the ID is not consulted", &page1Drive3, Call::Page1, 7, 0,
       DECOD_OK, 72},
      {"page 1 for its drive", &page1Drive3, Call::Page1, 3, 0, DECOD_OK, 72},
      {"page 0 asked of a page 1 buffer", &page1Drive3, Call::Page0, 3, 0, miss, 0},
      {"precise page 1", &page1Drive3, Call::Precise, 7, 1, DECOD_OK, 72},
      {"precise page 0 of a page 1 buffer", &page1Drive3, Call::Precise, 3, 0, miss, 0},
      {"page 0 for its drive", &page0Drive3, Call::Page0, 3, 0, DECOD_OK, 68},
      {"page 0 for another drive", &page0Drive3, Call::Page0, 4, 0, miss, 0},
      {"page 0: all 32 bits of the ID count", &page0Drive3, Call::Page0, 0x10003, 0, miss, 0},
      {"page 1 asked of a page 0 buffer", &page0Drive3, Call::Page1, 3, 0, miss, 0},
      {"precise page 0", &page0Drive3, Call::Precise, 3, 0, DECOD_OK, 68},
      {"precise page 0, another drive", &page0Drive3, Call::Precise, 2, 0, miss, 0},
      {"page 0 of drive 0xFFFF", &page0DriveFFFF, Call::Page0, 0xFFFF, 0, DECOD_OK, 68},
      {"a page 2 buffer is neither page", &page2Drive3, Call::Page0, 3, 0, miss, 0},
      {"a page 2 buffer is neither page (1)", &page2Drive3, Call::Page1, 3, 0, miss, 0},
      {"precise page 2", &page2Drive3, Call::Precise, 3, 2, DECOD_E_INVALID_PAGE, 0},
      {"precise page 0x100", &page0Drive3, Call::Precise, 3, 0x100, DECOD_E_INVALID_PAGE, 0},
      {"precise page 0xFFFF", &page0Drive3, Call::Precise, 3, 0xFFFF, DECOD_E_INVALID_PAGE, 0},
      {"payload of exactly 6 bytes", &exactly6, Call::Page0, 3, 0, DECOD_OK, 68},
      {"payload of exactly 6 bytes, page 1", &page1Exactly6, Call::Page1, 3, 0, DECOD_OK, 72},
      {"payload of 5 bytes", &short5, Call::Page0, 3, 0, miss, 0},
      {"payload of 5 bytes, page 1", &short5Page1, Call::Page1, 3, 0, miss, 0},
      {"payload of 5 bytes, precise", &short5, Call::Precise, 3, 0, miss, 0},
      {"empty payload, page 0", &empty, Call::Page0, 0, 0, miss, 0},
      {"empty payload, page 1", &empty, Call::Page1, 0, 0, miss, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes &b = *row.buf;
    // Offset 0 is no possible result, so a pointer still equal to it proves that a failed call
    // wrote nothing.
    const uint8_t *sentinel = b.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(call(row.which, b.data(), b.size32(), row.drive, row.page, &out), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(b.offsetOf(out), row.offset);
    else
      EXPECT_EQ(out, sentinel);
  }
}

TEST(PhyDrvSettingsLocate, CheckOrder) {
  const Bytes buf = settings(0, 3);
  const uint8_t *sentinel = buf.data();
  const uint8_t *out = sentinel;
  // The precise locate judges the page before it looks at the buffer.
  EXPECT_EQ(call(Call::Precise, nullptr, 0, 3, 2, &out), DECOD_E_INVALID_PAGE);
  // The 63-byte size would be an invalid buffer by itself; the page error has to win. The precise
  // locate for drive information works the other way round and judges the page only after its
  // search.
  EXPECT_EQ(call(Call::Precise, buf.data(), 63, 3, 2, &out), DECOD_E_INVALID_PAGE);
  for (Call which : {Call::Page0, Call::Page1, Call::Precise}) {
    SCOPED_TRACE(static_cast<int>(which));
    // For Page0 and Page1 the page value has no effect. The loop matters for Precise, where both
    // accepted pages must get past the page test and reach the buffer check.
    for (uint16_t page : {0, 1}) {
      EXPECT_EQ(call(which, nullptr, 1000, 3, page, &out), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(call(which, buf.data(), 63, 3, page, &out), DECOD_E_INVALID_BUFFER);
      EXPECT_EQ(call(which, buf.data(), buf.size32() - 1, 3, page, &out), DECOD_E_INVALID_BUFFER);
    }
  }
  // One comparison at the end is enough, because every call above is expected to fail and they all
  // share the same pointer.
  EXPECT_EQ(out, sentinel);
}
