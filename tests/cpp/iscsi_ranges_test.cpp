// SPDX-License-Identifier: MIT
// iSCSI families located by index through the C++ ranges: the records the C count and locate
// give, and the counts' failures reported by error(). No iSCSI function takes a buffer size, so
// the lying buffers here claim less than they hold, never more.
#include <gtest/gtest.h>

#include <vector>

#include "decod.hpp"
#include "cpp/range_check.hpp"
#include "support/family_samples.hpp"

using decod::test::Bytes;
using decod::test::visitCounted;
using decod::test::visitRange;
using decod::test::withPayloadLength;
namespace samples = decod::test::samples;

TEST(IscsiIndexedRanges, SameRecordsAsCountAndLocate) {
  struct Family {
    const char *name;
    Bytes sample;
    std::vector<size_t> offsets;  // of the sample, from the layout
  };
  // The offsets come from the layout: sessions are 448 bytes apart from 72, initiators 264 bytes
  // apart from 72, and CHAP records 368 bytes apart from 80.
  const Family families[] = {
      {"sessions", samples::iscsiSessions(), {72, 520}},
      {"initiators", samples::iscsiInitiators(), {72, 336}},
      {"chap", samples::iscsiChap(), {80, 448}},
  };
  for (const Family &f : families) {
    SCOPED_TRACE(f.name);
    // The true payload is what follows the 64-byte header. One byte less cuts into the last
    // record, and 4 and 0 leave too little for the fields ahead of the first one.
    const uint32_t payload = f.sample.size32() - 64;
    const Bytes cases[] = {Bytes(f.sample.data(), f.sample.size()),
                           withPayloadLength(f.sample, payload - 1), withPayloadLength(f.sample, 4),
                           withPayloadLength(f.sample, 0)};
    for (const Bytes &b : cases) {
      SCOPED_TRACE(b.size());
      decod::test::Visit got, want;
      // The name is a plain pointer, so one side is made a std::string; comparing two pointers
      // would test addresses and not letters.
      if (f.name == std::string("sessions")) {
        got = visitRange(b, decod::iscsi_sessions(b));
        want = visitCounted(b, decod_getISCSINumOfSessions, decod_locateISCSISessionData);
      } else if (f.name == std::string("initiators")) {
        got = visitRange(b, decod::iscsi_initiators(b));
        want = visitCounted(b, decod_getNumOfInitiator, decod_locateBufferInitiator);
      } else {
        got = visitRange(b, decod::chap_records(b));
        want = visitCounted(b, decod_getChapNumOfRecords, decod_locateChapRecord, 1);
      }
      EXPECT_EQ(got, want);
    }
    decod::test::Visit sample;
    if (f.name == std::string("sessions"))
      sample = visitRange(f.sample, decod::iscsi_sessions(f.sample));
    else if (f.name == std::string("initiators"))
      sample = visitRange(f.sample, decod::iscsi_initiators(f.sample));
    else
      sample = visitRange(f.sample, decod::chap_records(f.sample));
    // The loop above only shows that the range and the C calls agree. These fixed offsets also
    // catch both being wrong in the same way.
    EXPECT_EQ(sample.offsets, f.offsets);
    EXPECT_FALSE(sample.error);
  }
}

TEST(IscsiIndexedRanges, ShortPayloadReportsTheCountsCode) {
  const Bytes lying = withPayloadLength(samples::iscsiSessions(), 100);
  uint32_t n = 7;
  const uint32_t rc = decod_getISCSINumOfSessions(lying.data(), &n);
  // The length of 100 must really make the count fail, or the checks on the range's error would
  // prove nothing.
  ASSERT_NE(rc, DECOD_OK);
  const auto sessions = decod::iscsi_sessions(lying);
  EXPECT_TRUE(sessions.empty());
  EXPECT_EQ(sessions.error(), decod::make_error_code(rc));
}

TEST(IscsiIndexedRanges, NodeInfoSettingsEndWhereTheLocateFails) {
  const Bytes good = samples::iscsiNodeInfoSettings();
  const Bytes cases[] = {Bytes(good.data(), good.size()), withPayloadLength(good, 16 + 332),
                         withPayloadLength(good, 10)};
  for (const Bytes &b : cases) {
    SCOPED_TRACE(b.size());
    std::vector<size_t> want;
    for (uint32_t i = 0;; ++i) {
      const uint8_t *r = nullptr;
      if (decod_locateISCSINodeInfoSetting(b.data(), i, &r) != DECOD_OK) break;
      want.push_back(b.offsetOf(r));
    }
    const decod::test::Visit got = visitRange(b, decod::iscsi_node_info_settings(b));
    EXPECT_EQ(got.offsets, want);
    // The end of a list without a count is no fault; a payload without record 0 is.
    EXPECT_EQ(static_cast<bool>(got.error), want.empty());
  }
  EXPECT_EQ(visitRange(good, decod::iscsi_node_info_settings(good)).offsets,
            (std::vector<size_t>{80, 412}));
}
