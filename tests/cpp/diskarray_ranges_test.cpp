// SPDX-License-Identifier: MIT
// Disk array configurations, their drive entries and logical drives, spares and transitions
// through the C++ ranges: the same records as the C next-record locates, and the record
// operations give what the C functions give on the same record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.hpp"
#include "cpp/range_check.hpp"
#include "support/array_builder.hpp"
#include "support/family_samples.hpp"

using decod::test::Bytes;
using decod::test::payloadCut;
using decod::test::truncated;
using decod::test::Visit;
using decod::test::visitNext;
using decod::test::visitRange;
using decod::test::withPayloadLength;
namespace samples = decod::test::samples;

namespace {

struct Case {
  std::string name;
  Bytes buffer;
};

// The sample holds records of 916 and 140 bytes, and the variants break it at chosen places: 916 +
// 100 leaves 100 bytes of the second record, 500 ends inside the first, a length of 4000 claims
// far more than the 1056 bytes of records, and 63 is one byte less than the header.
std::vector<Case> configCases() {
  const Bytes good = samples::diskArrayConfig();
  std::vector<Case> cases;
  cases.push_back({"sample", Bytes(good.data(), good.size())});
  cases.push_back({"second record cut", payloadCut(good, 916 + 100)});
  cases.push_back({"first record cut", payloadCut(good, 500)});
  cases.push_back({"empty payload", payloadCut(good, 0)});
  cases.push_back({"buffer shorter than its payload", truncated(good, good.size() - 1)});
  cases.push_back({"payload length lies", withPayloadLength(good, 4000)});
  cases.push_back({"header only, cut", truncated(good, 63)});
  return cases;
}

}  // namespace

TEST(DiskArrayConfigRange, SampleRecordsAndLengths) {
  const Bytes buf = samples::diskArrayConfig();
  const auto configs = decod::diskarray_configs(buf);
  EXPECT_FALSE(configs.error());
  std::vector<std::pair<size_t, uint32_t>> seen;
  for (decod::diskarray_config cfg : configs)
    seen.push_back({buf.offsetOf(cfg.data()), cfg.size()});
  // Records differ in length, so each offset follows from the size before it: 64 + 916 = 980. A
  // fixed stride would not find the second record.
  const std::vector<std::pair<size_t, uint32_t>> want = {{64, 916}, {980, 140}};
  EXPECT_EQ(seen, want);
  uint32_t count = 0;
  ASSERT_EQ(decod_getBufferCountDiskArrayCfg(buf.data(), buf.size32(), &count), DECOD_OK);
  EXPECT_EQ(seen.size(), count);
}

TEST(DiskArrayConfigRange, SameRecordsAsTheNextLocate) {
  for (const Case &c : configCases()) {
    SCOPED_TRACE(c.name);
    // The reference walk calls the C next-record locate on the same bytes, so the range must agree
    // on where a cut record ends the walk and on the error, for whole and damaged buffers alike.
    const Visit ref = visitNext(c.buffer, decod_locateBufferNextDiskArrayCfg);
    EXPECT_EQ(visitRange(c.buffer, decod::diskarray_configs(c.buffer)), ref);
  }
}

TEST(DiskArrayConfigRange, FailedBuffersReportTheCountsCode) {
  const Bytes good = samples::diskArrayConfig();
  const Bytes lying = withPayloadLength(good, 4000);
  const Bytes cut = truncated(good, 63);
  for (const Bytes *b : {&lying, &cut}) {
    uint32_t count = 0;
    const uint32_t rc = decod_getBufferCountDiskArrayCfg(b->data(), b->size32(), &count);
    // The buffer has to fail in the C count first; otherwise the comparisons below would say
    // nothing about how failures are carried over.
    ASSERT_NE(rc, DECOD_OK);
    const auto configs = decod::diskarray_configs(*b);
    // A loop over a failed range simply runs zero times, so a caller can tell failure from an
    // empty payload only by asking error().
    EXPECT_TRUE(configs.empty());
    EXPECT_EQ(configs.error(), decod::make_error_code(rc));
    EXPECT_EQ(configs.error(), decod::errc::invalid_buffer);
  }
}

TEST(DiskArrayConfigRange, DrivesAndLogicalDrivesOfEachRecord) {
  const Bytes buf = samples::diskArrayConfig();
  struct Want {
    std::vector<size_t> driveOffsets;
    std::vector<uint16_t> driveIds;
    std::vector<size_t> logDrvOffsets;
    std::vector<uint16_t> logDrvIds;
  };
  const Want want[] = {{{56, 132, 208}, {10, 11, 12}, {284, 540}, {7, 9}}, {{64}, {20}, {}, {}}};
  size_t k = 0;
  for (decod::diskarray_config cfg : decod::diskarray_configs(buf)) {
    SCOPED_TRACE(k);
    ASSERT_LT(k, 2u);
    Want got;
    for (decod::array_drive_entry d : cfg.drives()) {
      got.driveOffsets.push_back(static_cast<size_t>(d.data() - cfg.data()));
      got.driveIds.push_back(d.id());
    }
    for (decod::array_logdrv ld : cfg.logdrvs()) {
      got.logDrvOffsets.push_back(static_cast<size_t>(ld.data() - cfg.data()));
      got.logDrvIds.push_back(ld.id());
    }
    EXPECT_EQ(got.driveOffsets, want[k].driveOffsets);
    EXPECT_EQ(got.driveIds, want[k].driveIds);
    EXPECT_EQ(got.logDrvOffsets, want[k].logDrvOffsets);
    EXPECT_EQ(got.logDrvIds, want[k].logDrvIds);
    EXPECT_FALSE(cfg.drives().error());
    EXPECT_FALSE(cfg.logdrvs().error());
    ++k;
  }
  EXPECT_EQ(k, 2u);
}

TEST(DiskArrayConfigRange, RecordFieldsAndOperationsMatchTheCFunctions) {
  const Bytes buf = samples::diskArrayConfig();
  const auto configs = decod::diskarray_configs(buf);
  ASSERT_FALSE(configs.empty());
  const decod::diskarray_config cfg = *configs.begin();
  EXPECT_EQ(cfg.drive_count(), 3);
  EXPECT_EQ(cfg.logical_drive_count(), 2);
  EXPECT_EQ(cfg.flags(), 0x10010u);
  EXPECT_TRUE(cfg.media_patrol_enabled());

  const uint8_t *rec = cfg.data();
  const uint32_t len = cfg.size();
  char text[DECOD_ROOM_DISKARRAYOPSTATUSEX];
  decod_getStringDiskArrayOpStatusEx(text, rec, 0);
  EXPECT_EQ(cfg.op_status_ex_text(), text);
  decod_getStringDiskArrayOpStatus(text, rec, 0);
  EXPECT_EQ(cfg.op_status_text(), text);

  uint64_t size = 0;
  ASSERT_EQ(decod_getDiskArrayPhysicalSize(rec, &size), DECOD_OK);
  EXPECT_EQ(cfg.physical_size().value(), size);
  ASSERT_EQ(decod_getDiskArrayAvailableSize(rec, len, &size), DECOD_OK);
  EXPECT_EQ(cfg.available_size().value(), size);
  ASSERT_EQ(decod_getDiskArrayPhyDrvFreeSize(rec, len, 10, &size), DECOD_OK);
  EXPECT_EQ(cfg.drive_free_size(10).value(), size);
  EXPECT_EQ(cfg.drive_free_size(99).error(), decod::errc::not_found);

  uint8_t table[DECOD_FRAGMENT_TABLE_SIZE];
  ASSERT_EQ(decod_getDiskArrayFreeFragments(rec, len, table), DECOD_OK);
  const auto fragments = cfg.free_fragments();
  ASSERT_TRUE(fragments.ok());
  EXPECT_EQ(fragments->count(), table[0] | (table[1] << 8));
  EXPECT_GE(fragments->count(), 1u);

  const auto ld9 = cfg.logdrv(9);
  ASSERT_TRUE(ld9.ok());
  EXPECT_EQ(ld9->data() - rec, 540);
  EXPECT_EQ(ld9->extent_start(), 300000u);
  EXPECT_EQ(ld9->extent_size(), 100000u);
  EXPECT_EQ(ld9->axle_count(), 2);
  for (uint16_t k : {0, 1, 2}) {
    SCOPED_TRACE(k);
    const uint8_t *axle = nullptr;
    const uint32_t rc = decod_locateBufferAxleInLogDrv(ld9->data(), k, &axle);
    const auto got = ld9->axle(k);
    EXPECT_EQ(got.error(), decod::test::failure(rc));
    if (rc == DECOD_OK) {
      EXPECT_EQ(got->data(), axle);
      EXPECT_EQ(got->index(), k);
      EXPECT_EQ(got->drive_entries(), 2);
    }
  }
  EXPECT_FALSE(ld9->axle(2).ok());
  EXPECT_EQ(cfg.logdrv(8).error(), decod::errc::not_found);
}

TEST(DiskArrayConfigRange, DriveEntriesOfACutRecordStopWhereTheLocateStops) {
  // A record whose counts claim more drive entries than its length holds.
  decod::test::ArrayConfig c;
  c.drives = {{1}, {2}};
  // Claims five drives while only two entries are given, so the walk has to be stopped by the
  // record's length and not by the count.
  c.numDrives = 5;
  const Bytes rec = c.block();
  // The view is built on the bare record, without the 64-byte buffer header, so offsets in rec are
  // already offsets in the record.
  const decod::diskarray_config cfg(rec.data(), rec.size32());
  std::vector<size_t> want;
  // Each offset found is handed back as the starting point for the next call, and 0 asks for the
  // first entry. The loop has no other limit: it ends when the locate fails.
  for (uint32_t prev = 0;;) {
    const uint8_t *e = nullptr;
    if (decod_locateBufferNextPhyDrvInDiskArray(rec.data(), rec.size32(), prev, &e) != DECOD_OK)
      break;
    prev = static_cast<uint32_t>(rec.offsetOf(e));
    want.push_back(prev);
  }
  std::vector<size_t> got;
  for (auto d : cfg.drives()) got.push_back(rec.offsetOf(d.data()));
  EXPECT_EQ(got, want);
  // Without a fixed number, two walks that both found nothing would also compare equal.
  EXPECT_EQ(got.size(), 2u);
}

TEST(SpareRange, SameRecordsAsTheNextLocate) {
  const Bytes good = samples::spares();
  const Bytes cases[] = {Bytes(good.data(), good.size()), payloadCut(good, 132 + 100),
                         payloadCut(good, 0), withPayloadLength(good, 5000), truncated(good, 40)};
  for (const Bytes &b : cases) {
    SCOPED_TRACE(b.size());
    EXPECT_EQ(visitRange(b, decod::spare_records(b)),
              visitNext(b, decod_locateBufferNextSpareInfo));
  }
  std::vector<std::pair<size_t, uint32_t>> seen;
  std::vector<std::string> types;
  for (decod::spare_record s : decod::spare_records(good)) {
    seen.push_back({good.offsetOf(s.data()), s.size()});
    types.emplace_back(s.type_text());
    EXPECT_EQ(s.type_text(), decod_getStringSpareType(s.spare_type()));
    EXPECT_EQ(s.dedicated(), s.spare_type() == 2);
  }
  const std::vector<std::pair<size_t, uint32_t>> want = {
      {64, 132}, {196, 136}, {332, 132}, {464, 132}};
  EXPECT_EQ(seen, want);
}

TEST(TransitionRange, CountAndLocateByIndex) {
  const Bytes good = samples::transitions();
  // Eight bytes precede the first record, so a payload of 8 + 2 * 248 = 504 holds exactly two of
  // the three records. A length of 100 is too small for even one.
  const Bytes cases[] = {Bytes(good.data(), good.size()), withPayloadLength(good, 100),
                         payloadCut(good, 8 + 2 * 248)};
  for (const Bytes &b : cases) {
    SCOPED_TRACE(b.size());
    EXPECT_EQ(
        visitRange(b, decod::transition_records(b)),
        decod::test::visitCounted(b, decod_getDANumOfTransitionPD, decod_locateDATransitionPD));
  }
  std::vector<size_t> offsets;
  for (auto t : decod::transition_records(good)) {
    offsets.push_back(good.offsetOf(t.data()));
    EXPECT_EQ(t.size(), uint32_t{DECOD_TRANSITION_PD_RECORD_SIZE});
  }
  // The first record is at 64 + 8 = 72, and the others follow at steps of 248.
  EXPECT_EQ(offsets, (std::vector<size_t>{72, 320, 568}));
  EXPECT_EQ(decod::transition_records(withPayloadLength(good, 100)).error(),
            decod::errc::invalid_buffer);
}

TEST(DiskArrayConfigRange, MemberStatesOfTheDriveEntries) {
  const Bytes buf = samples::diskArrayConfig();
  const auto configs = decod::diskarray_configs(buf);
  ASSERT_FALSE(configs.empty());
  std::vector<std::string> states;
  for (decod::array_drive_entry d : (*configs.begin()).drives()) {
    states.emplace_back(d.member_state_text());
    // The text is parsed to a code and turned back into text, so the two tables must agree for
    // each state present in the sample.
    const auto parsed = decod::parse_diskarray_member_state(d.member_state_text());
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(decod::diskarray_member_state_text(*parsed), d.member_state_text());
  }
  // Drives 10 and 12 are online, drive 11 is being rebuilt (member states 1, 8, 1).
  EXPECT_EQ(states, (std::vector<std::string>{decod_getStringDiskArrayMemberState(1),
                                              decod_getStringDiskArrayMemberState(8),
                                              decod_getStringDiskArrayMemberState(1)}));
  // Guards the comparison above, which would also hold if the lookup gave one text for both codes.
  EXPECT_NE(states[0], states[1]);
  EXPECT_FALSE(decod::parse_diskarray_member_state("sideways").ok());
}
