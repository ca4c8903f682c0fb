// SPDX-License-Identifier: MIT
// One name per field: the record views' accessors carry the JSON members' names (generated from
// the layout catalogue), and the 1.1 names that differed stay as deprecated aliases that give the
// same values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "decod.hpp"
#include "support/family_samples.hpp"

namespace {

using decod::test::Bytes;
namespace samples = decod::test::samples;

// Reads sample buffers through the record views and checks field names and values in two ways. The
// first test collects what for_each_field reports and compares it with the values known to be in
// the events sample. The second calls old and new accessors on the same record and expects equal
// answers, walking the disk array configuration down through its drives, logical drives and axles.
TEST(FieldNames, EventFieldsAreReadWhereTheSampleWroteThem) {
  // The sample's events: (class 15, code 6, device 3), (class 27, device 3), (class 11,
  // device 9), (class 26, device 65535).
  const Bytes b = samples::events();
  // One inner list per event, holding name and value pairs in the order the visitor reports them.
  std::vector<std::vector<std::pair<std::string, uint64_t>>> seen;
  for (decod::event_record e : decod::event_records(b)) {
    // The new list must exist before the visit, because the callback appends to seen.back().
    seen.emplace_back();
    e.for_each_field([&](const char *name, uint64_t value) { seen.back().emplace_back(name, value); });
  }
  // An assertion, not an expectation, so that a wrong count ends the test before the indexing
  // below.
  ASSERT_EQ(seen.size(), 4u);
  // Comparing whole lists also fixes the field order, which the checks below rely on: index 0 is
  // the device number and index 2 the class.
  EXPECT_EQ(seen[0], (std::vector<std::pair<std::string, uint64_t>>{
                         {"device_number", 3}, {"event_code", 6}, {"event_class", 15}}));
  EXPECT_EQ(seen[1][0].second, 3u);
  EXPECT_EQ(seen[1][2].second, 27u);
  // 65535 has all 16 low bits set, so a sign-extended read would give a different 64-bit value.
  EXPECT_EQ(seen[3][0].second, 65535u);
  EXPECT_EQ(seen[3][2].second, 26u);
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
// The old names are called on purpose, so the deprecation warning is switched off around this
// test; a build that turns warnings into errors would otherwise stop here.
TEST(FieldNames, TheDeprecatedNamesGiveTheNewNamesValues) {
  // The samples are kept in named variables because the record views point into their bytes.
  const Bytes ctrl = samples::ctrlInfo();
  for (decod::ctrl_info_entry e : decod::ctrl_info_entries(ctrl)) {
    EXPECT_EQ(e.length(), e.data_length());
    EXPECT_EQ(e.ctrl_index(), e.controller());
  }
  const Bytes pd = samples::phyDrvInfo();
  for (decod::phydrv_info_entry e : decod::phydrv_info_entries(pd)) {
    EXPECT_EQ(e.length(), e.data_length());
    EXPECT_EQ(e.pd_id(), e.drive_id());
  }
  const Bytes cfg = samples::diskArrayConfig();
  // These totals prove that the nested loops ran; without them, ranges that yielded nothing would
  // pass.
  size_t drives = 0, logdrvs = 0, axles = 0;
  for (decod::diskarray_config c : decod::diskarray_configs(cfg)) {
    EXPECT_EQ(c.num_drives(), c.drive_count());
    EXPECT_EQ(c.num_logdrvs(), c.logical_drive_count());
    for (decod::array_drive_entry d : c.drives()) {
      EXPECT_EQ(d.pd_id(), d.id());
      EXPECT_EQ(d.physical_sectors(), d.physical_size());
      EXPECT_EQ(d.configurable_sectors(), d.configurable_size());
      ++drives;
    }
    for (decod::array_logdrv l : c.logdrvs()) {
      EXPECT_EQ(l.num_axles(), l.axle_count());
      EXPECT_EQ(l.num_axle_entries(), l.axle_drive_count());
      for (std::uint16_t a = 0; a < l.axle_count(); ++a) {
        const auto axle = l.axle(a);
        // The axle lookup can come back empty, so it is checked before being dereferenced.
        ASSERT_TRUE(axle);
        EXPECT_EQ(axle->entries(), axle->drive_entries());
        EXPECT_EQ(axle->axle_index(), axle->index());
        ++axles;
      }
      ++logdrvs;
    }
  }
  // Record 0: drives 10, 11, 12 and logical drives 7 (1 axle) and 9 (2 axles); record 1: drive 20.
  EXPECT_EQ(drives, 4u);
  EXPECT_EQ(logdrvs, 2u);
  EXPECT_EQ(axles, 3u);
  const Bytes spares = samples::spares();
  for (decod::spare_record s : decod::spare_records(spares)) {
    EXPECT_EQ(s.type(), s.spare_type());
    EXPECT_EQ(s.num_arrays(), s.array_id_count());
  }
  const Bytes events = samples::events();
  for (decod::event_record e : decod::event_records(events)) EXPECT_EQ(e.code(), e.event_code());
  const Bytes nodes = samples::iscsiNodeInfo();
  for (decod::node_info_record n : decod::iscsi_node_infos(nodes)) EXPECT_EQ(n.item_count(), n.items());
  const Bytes lmm = samples::iscsiLmm();
  for (decod::lmm_entry e : decod::lmm_entries(lmm)) EXPECT_EQ(e.item_count(), e.items());
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace
