// SPDX-License-Identifier: MIT
// The families the library walks with a cursor, through the C++ ranges: the records of the
// sample buffers, at the offsets the layouts give, and on cut and lying buffers exactly what the
// C walk visits, with the walk's failure reported by error().
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "decod.hpp"
#include "cpp/range_check.hpp"
#include "support/family_samples.hpp"

using decod::test::Bytes;
using decod::test::payloadCut;
using decod::test::truncated;
using decod::test::Visit;
using decod::test::visitRange;
using decod::test::visitWalk;
using decod::test::withPayloadLength;
namespace samples = decod::test::samples;

namespace {

using SizedWalk = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

// The sample, and the buffers made from it that a range must treat as the C walk does.
std::vector<Bytes> sizedCases(const Bytes &sample, uint32_t cutAt) {
  // payloadCut takes the number of payload bytes to keep, so cutAt has to fall inside a record for
  // the second case to test a partial one.
  std::vector<Bytes> cases;
  cases.emplace_back(sample.data(), sample.size());
  cases.push_back(payloadCut(sample, cutAt));                   // a record cut short
  cases.push_back(payloadCut(sample, 0));                       // no records
  cases.push_back(truncated(sample, sample.size() - 1));        // shorter than it says
  // The length field claims the whole buffer size, 64 more bytes than follow the 64-byte header.
  cases.push_back(withPayloadLength(sample, sample.size32()));  // payload length lies
  cases.push_back(truncated(sample, 40));                       // not even a header
  return cases;
}

// Runs the C walk and the range over each buffer of sizedCases and compares what they visit, then
// checks the range against literal results. walk and range must belong to the same family;
// sampleOffsets count from the start of the buffer, header included.
template <class Range>
void checkSized(const Bytes &sample, uint32_t cutAt, SizedWalk walk,
                Range (*range)(decod::buffer_view), const std::vector<size_t> &sampleOffsets) {
  for (const Bytes &b : sizedCases(sample, cutAt)) {
    SCOPED_TRACE(b.size());
    // The lambda binds data and size and leaves just the cursor open, so visitWalk can also drive
    // walks that take no size, as the iSCSI port test does.
    const Visit want =
        visitWalk(b, [&](const uint8_t **c) { return walk(b.data(), b.size32(), c); });
    EXPECT_EQ(visitRange(b, range(b)), want);
  }
  // Agreement with the C walk would also hold if both went wrong in the same way, so the intact
  // sample is pinned to known offsets.
  EXPECT_EQ(visitRange(sample, range(sample)).offsets, sampleOffsets);
  // error() is asked here without iterating first: a buffer the walk refuses must be reported even
  // if no loop ever runs.
  EXPECT_EQ(range(truncated(sample, sample.size() - 1)).error(), decod::errc::invalid_buffer);
  EXPECT_EQ(range(truncated(sample, 40)).error(), decod::errc::invalid_buffer);
}

}  // namespace

TEST(WalkRanges, ControllerEntries) {
  const Bytes b = samples::ctrlInfo();
  // 30 payload bytes hold two 12-byte entries (24) and 6 bytes of the third.
  checkSized(b, 30, decod_walkCtrlInfo, decod::ctrl_info_entries, {64, 76, 88, 104, 116});
  std::vector<std::pair<uint16_t, uint16_t>> seen;
  for (decod::ctrl_info_entry e : decod::ctrl_info_entries(b)) {
    seen.push_back({e.key(), e.controller()});
    EXPECT_EQ(e.data_length(), 8);
    EXPECT_EQ(e.size(), 12u);
  }
  // Key 1 occurs under controllers 0, 1 and 2, so a key alone does not identify an entry; the
  // pairs are expected in buffer order.
  const std::vector<std::pair<uint16_t, uint16_t>> want = {{1, 0}, {2, 0}, {1, 1}, {3, 1}, {1, 2}};
  EXPECT_EQ(seen, want);
}

TEST(WalkRanges, PhysicalDriveEntries) {
  const Bytes b = samples::phyDrvInfo();
  // 40 payload bytes are two 16-byte entries and half of the third.
  checkSized(b, 40, decod_walkPhyDrvInfo, decod::phydrv_info_entries, {64, 80, 96, 112, 128});
  std::vector<std::pair<uint16_t, uint16_t>> seen;
  for (decod::phydrv_info_entry e : decod::phydrv_info_entries(b))
    seen.push_back({e.page(), e.drive_id()});
  const std::vector<std::pair<uint16_t, uint16_t>> want = {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 7}};
  EXPECT_EQ(seen, want);
}

// Each range has its own type, so the table holds just the data and the loop picks walk and range
// by name. The final else takes whatever name is left: a new row needs its own branch before it.
TEST(WalkRanges, FixedRecords) {
  struct Family {
    const char *name;
    Bytes sample;
    uint32_t cutAt;
    std::vector<size_t> offsets;
    std::vector<uint16_t> ids;
  };
  // Each cutAt leaves two whole records and part of the third: 450 is 2 * 200 + 50 for logdrv
  // info. Disk array settings records differ in length, 112 and then 120 bytes, so 300 leaves 68
  // bytes of the third.
  const Family families[] = {
      {"logdrv info", samples::logDrvInfo(), 450, {64, 264, 464}, {0, 2, 5}},
      {"logdrv settings", samples::logDrvSettings(), 300, {64, 179, 294}, {1, 3, 4}},
      {"migration",
       samples::progress(DECOD_MIGRATION_PROGRESS_RECORD_SIZE, 3),
       300,
       {64, 208, 352},
       {1, 4, 7}},
      {"array info", samples::arrayInfo(), 500, {64, 250, 436}, {5, 2, 9}},
      {"diskarray settings", samples::diskArraySettings(), 300, {64, 176, 296}, {1, 3, 5}},
  };
  for (const Family &f : families) {
    SCOPED_TRACE(f.name);
    // A std::string makes the == below compare text; on two const char pointers it would compare
    // addresses.
    const std::string name = f.name;
    std::vector<uint16_t> ids;
    if (name == "logdrv info") {
      checkSized(f.sample, f.cutAt, decod_walkLogDrvInfo, decod::logdrv_info_records, f.offsets);
      for (auto r : decod::logdrv_info_records(f.sample)) ids.push_back(r.id());
      uint32_t n = 0;
      // ASSERT, because n means nothing if the count call fails; it ends the whole test, later
      // families included.
      ASSERT_EQ(decod_getBufferCountLogDrvInfo(f.sample.data(), f.sample.size32(), &n), DECOD_OK);
      EXPECT_EQ(ids.size(), n);
    } else if (name == "logdrv settings") {
      checkSized(f.sample, f.cutAt, decod_walkLogDrvSettings, decod::logdrv_settings_records,
                 f.offsets);
      for (auto r : decod::logdrv_settings_records(f.sample)) ids.push_back(r.id());
    } else if (name == "migration") {
      checkSized(f.sample, f.cutAt, decod_walkMigrationProg, decod::migration_records, f.offsets);
      for (auto r : decod::migration_records(f.sample)) ids.push_back(r.id());
      uint32_t n = 0;
      ASSERT_EQ(decod_getBufferCountMigrationProg(f.sample.data(), f.sample.size32(), &n),
                DECOD_OK);
      EXPECT_EQ(ids.size(), n);
    } else if (name == "array info") {
      checkSized(f.sample, f.cutAt, decod_walkArrayInfo, decod::array_info_records, f.offsets);
      for (auto r : decod::array_info_records(f.sample)) ids.push_back(r.array_id());
    } else {
      checkSized(f.sample, f.cutAt, decod_walkDiskArraySettings, decod::diskarray_settings_records,
                 f.offsets);
      for (auto r : decod::diskarray_settings_records(f.sample)) ids.push_back(r.array_id());
    }
    // IDs are expected in buffer order, not sorted: array info gives 5, 2, 9.
    EXPECT_EQ(ids, f.ids);
  }
}

TEST(WalkRanges, IscsiCountedWalks) {
  // Node info and LMM entries vary in size: the walk carries the index.
  const Bytes nodes = samples::iscsiNodeInfo();
  const Bytes lmm = samples::iscsiLmm();
  struct Seen {
    std::vector<size_t> offsets;
    std::vector<uint32_t> items, index;
  } n, l;
  for (decod::node_info_record r : decod::iscsi_node_infos(nodes)) {
    n.offsets.push_back(nodes.offsetOf(r.data()));
    n.items.push_back(r.items());
    n.index.push_back(r.index());
  }
  for (decod::lmm_entry e : decod::lmm_entries(lmm)) {
    l.offsets.push_back(lmm.offsetOf(e.data()));
    l.items.push_back(e.items());
    l.index.push_back(e.index());
  }
  // The first node record follows the header and 4 bytes, 64 + 4 = 68. With 0 items it takes 312
  // bytes, the next with 3 items 344, so an offset cannot be computed from the index alone.
  EXPECT_EQ(n.offsets, (std::vector<size_t>{68, 380, 724}));
  EXPECT_EQ(n.items, (std::vector<uint32_t>{0, 3, 1}));
  EXPECT_EQ(n.index, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(l.offsets, (std::vector<size_t>{72, 352}));
  EXPECT_EQ(l.items, (std::vector<uint32_t>{2, 0}));
  // The true payload length, one byte less, a length ending 100 bytes into the second record, and
  // one too short for the 4 bytes before the first record.
  for (uint32_t claimed : {nodes.size32() - 64, nodes.size32() - 65, 4u + 312u + 100u, 2u}) {
    SCOPED_TRACE(claimed);
    const Bytes b = withPayloadLength(nodes, claimed);
    std::vector<size_t> want;
    uint32_t count = 0;
    // The expected offsets come from the count and the locate by index, a route independent of the
    // range. If the count is refused, want stays empty and the range must visit nothing.
    if (decod_getNodeInfoNumOfNode(b.data(), &count) == DECOD_OK) {
      for (uint32_t i = 0; i < count; ++i) {
        const uint8_t *r = nullptr;
        // The first index refused ends the list, as a range cannot skip a record and go on.
        if (decod_locateNodeInfoData(b.data(), i, &r) != DECOD_OK) break;
        want.push_back(b.offsetOf(r));
      }
    }
    EXPECT_EQ(visitRange(b, decod::iscsi_node_infos(b)).offsets, want);
  }
  // The last length ends 200 bytes into the first entry, which takes 352 - 72 = 280.
  for (uint32_t claimed : {lmm.size32() - 64, lmm.size32() - 65, 8u + 200u}) {
    SCOPED_TRACE(claimed);
    const Bytes b = withPayloadLength(lmm, claimed);
    std::vector<size_t> want;
    uint32_t count = 0;
    if (decod_getNumOfLMMEntry(b.data(), &count) == DECOD_OK) {
      for (uint32_t i = 0; i < count; ++i) {
        const uint8_t *r = nullptr;
        if (decod_locateBufferLMMEntry(b.data(), i, &r) != DECOD_OK) break;
        want.push_back(b.offsetOf(r));
      }
    }
    EXPECT_EQ(visitRange(b, decod::lmm_entries(b)).offsets, want);
  }
}

// These families are all or nothing here: with a claimed length one byte short, not even the
// leading whole records are visited.
TEST(WalkRanges, IscsiPortFamiliesVisitEveryCountedRecord) {
  struct Family {
    const char *name;
    Bytes sample;
    std::vector<size_t> offsets;
    std::vector<uint16_t> ports;
  };
  // Port 3 occurs twice in two samples, and both records must be visited. SLP records start 6
  // bytes into the payload, the others 8.
  const Family families[] = {
      {"port settings", samples::iscsiPortSettings(), {72, 88, 104}, {3, 1, 3}},
      {"port data", samples::iscsiPortData(), {72, 104, 136}, {3, 1, 3}},
      {"slp", samples::iscsiSlp(), {70, 94}, {5, 9}},
      {"isns", samples::iscsiIsns(), {72, 384}, {2, 4}},
  };
  for (const Family &f : families) {
    SCOPED_TRACE(f.name);
    const std::string name = f.name;
    // The true length, one byte less, and 4, which ends before the first record of any of these
    // families.
    for (uint32_t claimed : {f.sample.size32() - 64, f.sample.size32() - 65, 4u}) {
      SCOPED_TRACE(claimed);
      const Bytes b = withPayloadLength(f.sample, claimed);
      Visit got, want;
      std::vector<uint16_t> ports;
      // Generic, since range and walk types differ by family. These walks get no buffer size, so
      // the claimed payload length is what bounds them. The range is gone through twice, once for
      // the visit and once for the ports.
      const auto run = [&](auto range, auto walk) {
        got = visitRange(b, range);
        want = visitWalk(b, [&](const uint8_t **c) { return walk(b.data(), c); });
        for (auto r : range) ports.push_back(r.port_id());
      };
      if (name == "port settings")
        run(decod::iscsi_port_settings(b), decod_walkISCSIPortSettings);
      else if (name == "port data")
        run(decod::iscsi_port_data(b), decod_walkISCSIPortData);
      else if (name == "slp")
        run(decod::iscsi_slp_records(b), decod_walkISCSISLPData);
      else
        run(decod::iscsi_isns_records(b), decod_walkISCSIISNSData);
      EXPECT_EQ(got, want);
      if (claimed == f.sample.size32() - 64) {
        EXPECT_EQ(got.offsets, f.offsets);
        EXPECT_EQ(ports, f.ports);
      } else {
        // Holds for both false lengths; for 4 the error code is checked just against the walk's,
        // through got == want.
        EXPECT_TRUE(got.offsets.empty());
      }
      // One byte short of its counted records: the family's checks fail.
      if (claimed == f.sample.size32() - 65) {
        EXPECT_EQ(got.error, decod::errc::invalid_buffer);
      }
    }
  }
}
