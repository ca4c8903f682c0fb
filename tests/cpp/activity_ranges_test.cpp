// SPDX-License-Identifier: MIT
// Progress and event records through the C++ ranges: the records the C counts give, at the
// places the layouts fix, and the counts' failures reported by error().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.hpp"
#include "cpp/range_check.hpp"
#include "support/family_samples.hpp"

using decod::test::Bytes;
using decod::test::truncated;
using decod::test::Visit;
using decod::test::visitRange;
using decod::test::withPayloadLength;
namespace samples = decod::test::samples;

namespace {

using Walk = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);
using Count = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);

// The records the C count gives, at 64 + size x i as the layout places them; or its failure.
Visit byCount(const Bytes &b, Count count, size_t size) {
  Visit v;
  uint32_t n = 0;
  const uint32_t rc = count(b.data(), b.size32(), &n);
  v.error = decod::test::failure(rc);
  if (rc == DECOD_OK)
    for (uint32_t i = 0; i < n; ++i) v.offsets.push_back(64 + size * i);
  return v;
}

Visit byWalk(const Bytes &b, Walk walk) {
  return visitWalk(b, [&](const uint8_t **c) { return walk(b.data(), b.size32(), c); });
}

template <class Range>
void checkFamily(size_t size, Range (*range)(decod::buffer_view), Count count, Walk walk) {
  const Bytes three = samples::progress(size, 3);
  const Bytes cases[] = {
      Bytes(three.data(), three.size()),
      samples::progress(size, 0),
      samples::progress(size, 2, 3),                     // not a whole number of records
      truncated(three, three.size() - 1),                // buffer below 64 + payload
      withPayloadLength(three, 3 * uint32_t(size) + 1),  // short and not whole: size test first
      withPayloadLength(three, 2 * uint32_t(size)),      // claims fewer records than it holds
  };
  for (const Bytes &b : cases) {
    SCOPED_TRACE(b.size());
    const Visit got = visitRange(b, range(b));
    EXPECT_EQ(got, byWalk(b, walk));
    EXPECT_EQ(got, byCount(b, count, size));
    size_t i = 0;
    for (auto r : range(b)) {
      EXPECT_EQ(r.index(), i++);
      EXPECT_EQ(r.size(), size);
    }
  }
  EXPECT_EQ(range(three).error(), std::error_code());
  EXPECT_EQ(range(samples::progress(size, 2, 3)).error(), decod::errc::invalid_buffer);
  EXPECT_EQ(range(truncated(three, three.size() - 1)).error(), decod::errc::short_buffer);
  // The counts take the buffer as valid; the walk says a null one is no buffer.
  const decod::buffer_view none;
  EXPECT_TRUE(range(none).empty());
  EXPECT_EQ(range(none).error(), decod::errc::invalid_buffer);
}

}  // namespace

TEST(ProgressRanges, EachFamilyVisitsWhatItsCountAndWalkGive) {
  {
    SCOPED_TRACE("rebuild");
    checkFamily(DECOD_REBUILD_PROGRESS_RECORD_SIZE, decod::rebuild_progress_records,
                decod_getBufferCountRebuildProgress, decod_walkRebuildProgress);
  }
  {
    SCOPED_TRACE("ldi");
    checkFamily(DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, decod::ldi_progress_records,
                decod_getBufferCountLdiProgress, decod_walkLdiProgress);
  }
  {
    SCOPED_TRACE("rc");
    checkFamily(DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, decod::rc_progress_records,
                decod_getBufferCountRCProgress, decod_walkRCProgress);
  }
  {
    SCOPED_TRACE("synch");
    checkFamily(DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, decod::synch_progress_records,
                decod_getBufferCountSynchProgress, decod_walkSynchProgress);
  }
  {
    SCOPED_TRACE("events");
    checkFamily(DECOD_EVENT_RECORD_SIZE, decod::event_records, decod_getBufferCountEventInfo,
                decod_walkEventInfo);
  }
}

TEST(EventRange, RecordsFieldsAndDeviceTexts) {
  const Bytes buf = samples::events();
  struct Want {
    size_t offset;
    uint16_t eventClass, device;
  };
  // The offsets step by the record size of 160 from the end of the 64-byte header: 64, 224, 384,
  // 544.
  const Want want[] = {{64, 15, 3}, {224, 27, 3}, {384, 11, 9}, {544, 26, 65535}};
  size_t i = 0;
  for (decod::event_record e : decod::event_records(buf)) {
    SCOPED_TRACE(i);
    // Must stay ahead of the reads of want[i]: a range giving a fifth record would otherwise index
    // past the table.
    ASSERT_LT(i, 4u);
    EXPECT_EQ(buf.offsetOf(e.data()), want[i].offset);
    EXPECT_EQ(e.index(), i);
    EXPECT_EQ(e.event_class(), want[i].eventClass);
    EXPECT_EQ(e.device_number(), want[i].device);
    char text[DECOD_ROOM_EVENTDEVICEID];
    decod_getStringEventDeviceId(text, e.data());
    EXPECT_EQ(e.device_id_text(), text);
    ++i;
  }
  // The loop body checks nothing when the range is empty or ends early, so the number of records
  // visited is tested here.
  EXPECT_EQ(i, 4u);
  // A payload of 639 bytes is not a whole number of 160-byte records, which is refused as invalid.
  // The next check drops one record's bytes while the payload length stays, which is a short
  // buffer instead.
  EXPECT_EQ(decod::event_records(withPayloadLength(buf, 4 * 160 - 1)).error(),
            decod::errc::invalid_buffer);
  EXPECT_EQ(decod::event_records(truncated(buf, buf.size() - 160)).error(),
            decod::errc::short_buffer);
}

TEST(StatisticsRecordSize, AsTheLibraryGivesIt) {
  // The C function decides which types succeed; the loop only asks that the wrapper agrees, with
  // the same size or the same failure. Type 0 is pinned by a fixed code after the loop.
  for (unsigned type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    uint32_t size = 0;
    const uint32_t rc = decod_getStatsRecordSize(static_cast<uint8_t>(type), &size);
    const auto got = decod::stats_record_size(static_cast<uint8_t>(type));
    EXPECT_EQ(got.error(), decod::test::failure(rc));
    // The result is dereferenced only on success, since a failed one holds no size.
    if (rc == DECOD_OK) {
      EXPECT_EQ(*got, size);
    }
  }
  EXPECT_EQ(decod::stats_record_size(0).error(), decod::errc::invalid_param);
}

namespace {
// A copy of a buffer with one byte changed (a lying count byte or head).
Bytes withByte(const Bytes &b, size_t at, uint8_t value) {
  Bytes copy(b.data(), b.size());
  copy[at] = value;
  return copy;
}
}  // namespace

TEST(StatisticsRange, VisitsWhatTheWalkGivesForEachType) {
  const Bytes type3 = samples::statistics(DECOD_STATS_TYPE3_RECORD_SIZE, {7, 9, 4});
  const Bytes cases[] = {
      Bytes(type3.data(), type3.size()),
      withByte(type3, 64, 5),  // count above the records
      withByte(type3, 64, 1),  // count below them
      withByte(type3, 64, 0),  // no records
      decod::test::payloadCut(type3, 8 + 2 * DECOD_STATS_TYPE3_RECORD_SIZE - 1),  // last one cut
      truncated(type3, type3.size() - 1),  // buffer below its payload
      samples::statistics(DECOD_STATS_TYPE2_RECORD_SIZE, {1, 2}),
      samples::statistics(DECOD_STATS_TYPE4_RECORD_SIZE, {3, 1}),
      samples::statistics(DECOD_STATS_TYPE5_RECORD_SIZE, {200}),
  };
  for (const Bytes &b : cases) {
    for (unsigned t = 0; t <= 6; ++t) {
      const auto type = static_cast<uint8_t>(t);
      SCOPED_TRACE(testing::Message() << "size " << b.size() << " type " << t);
      uint32_t size = 0;
      (void)decod_getStatsRecordSize(type, &size);
      Visit want = visitWalk(b, [&](const uint8_t **c) {
        return decod_walkStatistics(b.data(), b.size32(), type, c);
      });
      // The walk reports a buffer or type its count refuses as the end: with no record, the
      // count's own code tells that fault from a count of 0.
      if (want.offsets.empty() && !want.error) {
        uint32_t n = 0;
        want.error = decod::test::failure(decod_getBufferCountStats(b.data(), b.size32(), type, &n));
      }
      const auto range = decod::statistics_records(b, type);
      EXPECT_EQ(visitRange(b, range), want);
      size_t i = 0;
      for (decod::statistics_record r : range) {
        EXPECT_EQ(r.index(), i);
        EXPECT_EQ(r.size(), size);
        EXPECT_EQ(b.offsetOf(r.data()), 72 + size_t{size} * i);
        EXPECT_EQ(r.id(), b[72 + size_t{size} * i]);
        ++i;
      }
    }
  }
  // The walk's own answers, spelled out once for the type the buffer was built for.
  std::vector<unsigned> ids;
  for (auto r : decod::statistics_records(type3, 3)) ids.push_back(r.id());
  EXPECT_EQ(ids, (std::vector<unsigned>{7, 9, 4}));  // the third does not ascend: still visited
  const Bytes lyingCount = withByte(type3, 64, 5);   // the walk stops at the payload end
  EXPECT_EQ(visitRange(lyingCount, decod::statistics_records(lyingCount, 3)).offsets,
            (std::vector<size_t>{72, 248, 424}));
  EXPECT_EQ(decod::statistics_records(type3, 6).error(), decod::errc::invalid_param);
  EXPECT_EQ(decod::statistics_records(type3, 1).error(), decod::errc::invalid_param);
  EXPECT_EQ(decod::statistics_records(decod::buffer_view(), 3).error(), decod::errc::invalid_param);
  // A count of 0 is no error, for a type with records and for type 1, which has none.
  EXPECT_EQ(decod::statistics_records(withByte(type3, 64, 0), 3).error(), std::error_code());
  EXPECT_EQ(decod::statistics_records(withByte(type3, 64, 0), 1).error(), std::error_code());
  // An empty payload has no count byte: a fault, not an empty list.
  const Bytes noCount = decod::test::payloadCut(type3, 0);
  EXPECT_EQ(decod::statistics_records(noCount, 3).error(), decod::errc::invalid_buffer);
}

TEST(StatisticsRange, RecordSizesAreTheLibrarys) {
  // The range states the sizes itself, to spare every traversal a call: they must be the
  // library's, for every type byte.
  for (unsigned t = 0; t <= 255; ++t) {
    uint32_t size = 0;
    const uint32_t rc = decod_getStatsRecordSize(static_cast<uint8_t>(t), &size);
    EXPECT_EQ(decod::detail::stats_record_size_of(t), rc == DECOD_OK ? size : 0) << t;
  }
}

TEST(MissingDriveRange, VisitsWhatTheCountAndWalkGive) {
  const Bytes two = samples::missingDrives();  // N = 2, payload 8 + 2 x 248
  const Bytes cases[] = {
      Bytes(two.data(), two.size()),
      withByte(two, 66, 0),               // no records
      withByte(two, 66, 3),               // N above what the payload holds
      decod::test::payloadCut(two, 503),  // one byte short of the two records
      decod::test::payloadCut(two, 255),  // the head, no room for records
      decod::test::payloadCut(two, 7),    // not even the head
  };
  for (const Bytes &b : cases) {
    SCOPED_TRACE(b.size());
    const Visit want =
        visitWalk(b, [&](const uint8_t **c) { return decod_walkMissingPD(b.data(), c); });
    const auto range = decod::missing_drives(b);
    const Visit got = visitRange(b, range);
    EXPECT_EQ(got, want);
    const uint32_t n = decod_getNumOfMissingPD(b.data());
    ASSERT_EQ(got.offsets.size(), n);
    size_t i = 0;
    for (decod::missing_drive_record r : range) {
      EXPECT_EQ(b.offsetOf(r.data()), 72 + 248 * i);
      EXPECT_EQ(r.index(), i++);
      EXPECT_EQ(r.size(), 248u);
    }
  }
  EXPECT_EQ(decod::missing_drives(two).error(), std::error_code());
  EXPECT_EQ(decod::missing_drives(withByte(two, 66, 3)).error(), decod::errc::invalid_buffer);
  EXPECT_EQ(decod::missing_drives(decod::test::payloadCut(two, 7)).error(),
            decod::errc::invalid_buffer);
  EXPECT_EQ(decod::missing_drives(decod::test::payloadCut(two, 255)).error(), std::error_code());
  EXPECT_EQ(decod::missing_drives(decod::buffer_view()).error(), decod::errc::invalid_buffer);
}
