// SPDX-License-Identifier: MIT
// The rules every range of decod.hpp keeps, family by family:
// - it never reads past its view: a view cut short, or one whose header declares more payload
//   than the view holds, gives an empty range with an error (the families whose C functions take
//   no buffer size are refused with errc::invalid_buffer before the first call); the sanitizer
//   build turns any read past the exactly sized blocks into a failure;
// - no records is no error: a count of 0 gives an empty range with error() false;
// - a walk that stops with an error after some records yields those records, and error() says
//   why after the end (before the first record it is still false).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cpp/range_check.hpp"
#include "decod.hpp"
#include "support/family_samples.hpp"

namespace {

using decod::test::Bytes;
using decod::test::Visit;
using decod::test::visitRange;
using decod::test::withPayloadLength;
namespace samples = decod::test::samples;

struct Family {
  const char *name;
  bool trustsPayloadLength;  // its C functions take no buffer size
  Bytes (*make)();
  std::function<Visit(const Bytes &)> visit;
};

template <class Open>
std::function<Visit(const Bytes &)> visitor(Open open) {
  return [open](const Bytes &b) { return visitRange(b, open(decod::buffer_view(b.data(), b.size()))); };
}

Bytes progress24() { return samples::progress(24, 4); }
Bytes progress8() { return samples::progress(8, 4); }
Bytes migration() { return samples::progress(144, 3); }
Bytes stats3() { return samples::statistics(DECOD_STATS_TYPE3_RECORD_SIZE, {1, 4, 9}); }

std::vector<Family> families() {
  using decod::buffer_view;
  return {
      {"ctrl info", false, samples::ctrlInfo, visitor([](buffer_view v) { return decod::ctrl_info_entries(v); })},
      {"pd info", false, samples::phyDrvInfo, visitor([](buffer_view v) { return decod::phydrv_info_entries(v); })},
      {"ld info", false, samples::logDrvInfo, visitor([](buffer_view v) { return decod::logdrv_info_records(v); })},
      {"ld settings", false, samples::logDrvSettings,
       visitor([](buffer_view v) { return decod::logdrv_settings_records(v); })},
      {"migration", false, migration, visitor([](buffer_view v) { return decod::migration_records(v); })},
      {"array info", false, samples::arrayInfo, visitor([](buffer_view v) { return decod::array_info_records(v); })},
      {"da settings", false, samples::diskArraySettings,
       visitor([](buffer_view v) { return decod::diskarray_settings_records(v); })},
      {"da config", false, samples::diskArrayConfig, visitor([](buffer_view v) { return decod::diskarray_configs(v); })},
      {"spares", false, samples::spares, visitor([](buffer_view v) { return decod::spare_records(v); })},
      {"rebuild", false, progress24, visitor([](buffer_view v) { return decod::rebuild_progress_records(v); })},
      {"ldi", false, progress8, visitor([](buffer_view v) { return decod::ldi_progress_records(v); })},
      {"rc", false, progress8, visitor([](buffer_view v) { return decod::rc_progress_records(v); })},
      {"synch", false, progress8, visitor([](buffer_view v) { return decod::synch_progress_records(v); })},
      {"events", false, samples::events, visitor([](buffer_view v) { return decod::event_records(v); })},
      {"statistics", false, stats3, visitor([](buffer_view v) { return decod::statistics_records(v, 3); })},
      {"spares of array 4", false, samples::spares,
       visitor([](buffer_view v) { return decod::spare_records_of_array(v, 4); })},
      {"network kind 4", false, samples::networkSettingsKind4,
       visitor([](buffer_view v) { return decod::network_settings_records(v, 4, 1); })},
      {"network kind 5", false, samples::networkSettingsKind5,
       visitor([](buffer_view v) { return decod::network_settings_records(v, 5, 1); })},
      {"transitions", true, samples::transitions, visitor([](buffer_view v) { return decod::transition_records(v); })},
      {"missing drives", true, samples::missingDrives, visitor([](buffer_view v) { return decod::missing_drives(v); })},
      {"sessions", true, samples::iscsiSessions, visitor([](buffer_view v) { return decod::iscsi_sessions(v); })},
      {"initiators", true, samples::iscsiInitiators, visitor([](buffer_view v) { return decod::iscsi_initiators(v); })},
      {"chap", true, samples::iscsiChap, visitor([](buffer_view v) { return decod::chap_records(v); })},
      {"node info settings", true, samples::iscsiNodeInfoSettings,
       visitor([](buffer_view v) { return decod::iscsi_node_info_settings(v); })},
      {"node info", true, samples::iscsiNodeInfo, visitor([](buffer_view v) { return decod::iscsi_node_infos(v); })},
      {"lmm", true, samples::iscsiLmm, visitor([](buffer_view v) { return decod::lmm_entries(v); })},
      {"port settings", true, samples::iscsiPortSettings,
       visitor([](buffer_view v) { return decod::iscsi_port_settings(v); })},
      {"port data", true, samples::iscsiPortData, visitor([](buffer_view v) { return decod::iscsi_port_data(v); })},
      {"tcp/ip data", true, samples::iscsiPortData, visitor([](buffer_view v) { return decod::iscsi_tcpip_data(v); })},
      {"tcp/ip settings", true, samples::iscsiPortData,
       visitor([](buffer_view v) { return decod::iscsi_tcpip_settings(v); })},
      {"slp", true, samples::iscsiSlp, visitor([](buffer_view v) { return decod::iscsi_slp_records(v); })},
      {"isns", true, samples::iscsiIsns, visitor([](buffer_view v) { return decod::iscsi_isns_records(v); })},
  };
}

uint32_t payloadLength(const Bytes &b) {
  return uint32_t{b[36]} | uint32_t{b[37]} << 8 | uint32_t{b[38]} << 16 | uint32_t{b[39]} << 24;
}

TEST(RangeBounds, NoRangeReadsPastItsView) {
  for (const Family &f : families()) {
    SCOPED_TRACE(f.name);
    const Bytes whole = f.make();
    EXPECT_FALSE(f.visit(whole).offsets.empty()) << "the sample must hold records";
    // Views cut short of the declared payload: by one byte, to the header, inside the header.
    for (size_t size : {whole.size() - 1, size_t{64}, size_t{63}, size_t{16}, size_t{1}}) {
      SCOPED_TRACE("view of " + std::to_string(size) + " bytes");
      const Visit v = f.visit(Bytes(whole.data(), size));
      EXPECT_TRUE(v.offsets.empty());
      EXPECT_TRUE(v.error);
      if (f.trustsPayloadLength) {
        EXPECT_EQ(v.error, decod::errc::invalid_buffer);
      }
    }
    // Whole views whose header lies: 4,096 bytes more than the view holds, and the most a u32
    // can claim.
    for (uint32_t claim : {payloadLength(whole) + 4096, uint32_t{0xFFFFFFFF}}) {
      SCOPED_TRACE("claims " + std::to_string(claim));
      const Visit v = f.visit(withPayloadLength(whole, claim));
      EXPECT_TRUE(v.offsets.empty());
      EXPECT_TRUE(v.error);
      if (f.trustsPayloadLength) {
        EXPECT_EQ(v.error, decod::errc::invalid_buffer);
      }
    }
  }
}

TEST(RangeBounds, TheFruLocateRefusesAViewBelowItsDeclaredPayload) {
  const Bytes fru = samples::fruInfo();
  ASSERT_TRUE(decod::locate_fru_info(fru));
  EXPECT_EQ(decod::locate_fru_info(Bytes(fru.data(), fru.size() - 1)).error(),
            decod::errc::invalid_buffer);
  EXPECT_EQ(decod::locate_fru_info(Bytes(fru.data(), 16)).error(), decod::errc::invalid_buffer);
  EXPECT_EQ(decod::locate_fru_info(withPayloadLength(fru, payloadLength(fru) + 4096)).error(),
            decod::errc::invalid_buffer);
}

TEST(RangeRules, ACountOfZeroIsAnEmptyRangeAndNoError) {
  // Each sample with its record count set to 0 where its layout keeps it (the low two bytes of
  // the count field: every sample's count is below 65,536), records left in place behind it.
  struct Zeroed {
    const char *family;
    size_t countAt;  // buffer offset
  };
  const Zeroed cases[] = {
      {"transitions", 64},   {"missing drives", 66}, {"sessions", 70},      {"initiators", 64},
      {"chap", 64},          {"node info", 64},      {"lmm", 64},           {"port settings", 68},
      {"port data", 68},     {"tcp/ip data", 68},    {"tcp/ip settings", 68}, {"slp", 68},
      {"isns", 68},          {"statistics", 64},
  };
  const std::vector<Family> all = families();
  for (const Zeroed &z : cases) {
    SCOPED_TRACE(z.family);
    const Family *f = nullptr;
    for (const Family &candidate : all)
      if (std::string(candidate.name) == z.family) f = &candidate;
    ASSERT_NE(f, nullptr);
    Bytes b = f->make();
    b[z.countAt] = 0;
    if (std::string(z.family) != "statistics") b[z.countAt + 1] = 0;  // its count is one byte
    const Visit v = f->visit(b);
    EXPECT_TRUE(v.offsets.empty());
    EXPECT_FALSE(v.error) << v.error.message();
  }
}

TEST(RangeRules, AWalkThatFailsAfterSomeRecordsYieldsThemThenReportsTheError) {
  // Node info: records of 312, 344 and 312 bytes from payload offset 4. A payload of 950 bytes
  // holds the head and three records at their smallest (4 + 3 x 312 = 940) but not the third
  // record, which would end at 660 + 312 = 972.
  const Bytes nodes = withPayloadLength(samples::iscsiNodeInfo(), 950);
  const auto nodeRange = decod::iscsi_node_infos(nodes);
  EXPECT_FALSE(nodeRange.error());
  const Visit n = visitRange(nodes, nodeRange);
  EXPECT_EQ(n.offsets, (std::vector<size_t>{68, 380}));
  EXPECT_EQ(n.error, decod::errc::invalid_buffer);
  // LMM: entries of 280 and 272 bytes from payload offset 8; a payload of 555 bytes holds the
  // head and two entries at their smallest (8 + 2 x 272 = 552) but not the second, which would end
  // at 288 + 272 = 560.
  const Bytes lmm = withPayloadLength(samples::iscsiLmm(), 555);
  const Visit l = visitRange(lmm, decod::lmm_entries(lmm));
  EXPECT_EQ(l.offsets, (std::vector<size_t>{72}));
  EXPECT_EQ(l.error, decod::errc::invalid_buffer);
  // The same buffers whole: every record, no error after the end.
  const Bytes wholeNodes = samples::iscsiNodeInfo();
  const Visit wn = visitRange(wholeNodes, decod::iscsi_node_infos(wholeNodes));
  EXPECT_EQ(wn.offsets.size(), 3u);
  EXPECT_FALSE(wn.error);
  const Bytes wholeLmm = samples::iscsiLmm();
  const Visit wl = visitRange(wholeLmm, decod::lmm_entries(wholeLmm));
  EXPECT_EQ(wl.offsets.size(), 2u);
  EXPECT_FALSE(wl.error);
}

TEST(RangeRules, EveryRangeOverAWholeSampleEndsWithoutError) {
  for (const Family &f : families()) {
    SCOPED_TRACE(f.name);
    const Visit v = f.visit(f.make());
    EXPECT_FALSE(v.offsets.empty());
    EXPECT_FALSE(v.error) << v.error.message();
  }
}

}  // namespace

namespace {

TEST(NewRanges, SparesOfAnArrayAndNetworkSettingsAreTheWalksRecords) {
  using decod::test::visitWalk;
  const Bytes spares = samples::spares();
  for (uint32_t array : {1u, 4u, 5u, 9u}) {
    SCOPED_TRACE(array);
    const auto range = decod::spare_records_of_array(spares, array);
    const Visit want = visitWalk(spares, [&](const uint8_t **c) {
      uint32_t length = 0;
      return decod_walkSpareInfoOfArray(spares.data(), spares.size32(), array, c, &length);
    });
    EXPECT_EQ(visitRange(spares, range), want);
    for (decod::spare_record r : range) {
      const uint8_t *c = r.data();
      uint32_t length = 0;
      // The length the range gives is the walk's for the record before it stepped on.
      const uint8_t *cursor = nullptr;
      while (decod_walkSpareInfoOfArray(spares.data(), spares.size32(), array, &cursor, &length) ==
                 DECOD_OK &&
             cursor != c) {
      }
      EXPECT_EQ(r.size(), length);
    }
  }
  // Array 4 is served by the global spare, the dedicated spare of arrays 1 and 4, and the type-1
  // spare whose one slot names it; not by the dedicated spare without a list.
  EXPECT_EQ(visitRange(spares, decod::spare_records_of_array(spares, 4)).offsets,
            (std::vector<size_t>{64, 196, 464}));

  const Bytes list = samples::networkSettingsKind4();
  const Bytes one = samples::networkSettingsKind5();
  for (const auto &entry : {std::pair<const Bytes *, uint16_t>{&list, 4}, {&one, 5}}) {
    const Bytes *b = entry.first;
    const uint16_t kind = entry.second;
    for (uint32_t owner : {0u, 1u, 0x10001u}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " owner " << owner);
      const Visit want = visitWalk(*b, [&](const uint8_t **c) {
        return decod_walkNetworkSettings(b->data(), b->size32(), kind, owner, c);
      });
      EXPECT_EQ(visitRange(*b, decod::network_settings_records(*b, kind, owner)), want);
    }
  }
  EXPECT_EQ(visitRange(list, decod::network_settings_records(list, 4, 1)).offsets,
            (std::vector<size_t>{72, 224}));
  EXPECT_EQ(decod::network_settings_records(list, 4, 2).error(), decod::errc::network_port_not_found);
}

}  // namespace
