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

// The records a count gives, at 64 + size x i, worked out from the layout; or the count's failure.
template <class Count>
Visit expected(const Bytes &b, Count count, size_t size) {
  // Starts with no offsets, and a failed count adds none, so the expected visit of a refused
  // buffer is an empty list together with its error.
  Visit v;
  uint32_t n = 0;
  const uint32_t rc = count(b.data(), b.size32(), &n);
  v.error = decod::test::failure(rc);
  if (rc == DECOD_OK)
    for (uint32_t i = 0; i < n; ++i) v.offsets.push_back(64 + size * i);
  return v;
}

// Each damaged or whole buffer is walked through the range and compared with what the C count
// implies for the same bytes. The fixed error codes after the loop then catch a mistake that the
// range and the count might share.
template <class Range, class Count>
void checkFamily(size_t size, Range (*range)(decod::buffer_view), Count count) {
  const Bytes three = samples::progress(size, 3);
  const Bytes cases[] = {
      Bytes(three.data(), three.size()),
      samples::progress(size, 0),
      samples::progress(size, 2, 3),                     // not a whole number of records
      truncated(three, three.size() - 1),                // buffer below 64 + payload
      withPayloadLength(three, 3 * uint32_t(size) + 1),  // short and not whole: size test first
  };
  for (const Bytes &b : cases) {
    SCOPED_TRACE(b.size());
    const Visit want = expected(b, count, size);
    EXPECT_EQ(visitRange(b, range(b)), want);
  }
  EXPECT_EQ(range(three).error(), std::error_code());
  EXPECT_EQ(range(samples::progress(size, 2, 3)).error(), decod::errc::invalid_buffer);
  EXPECT_EQ(range(truncated(three, three.size() - 1)).error(), decod::errc::short_buffer);
  // A default-made view has no data, which must be reported as an invalid parameter and not as a
  // short buffer.
  EXPECT_EQ(range(decod::buffer_view()).error(), decod::errc::invalid_param);
  for (auto r : range(three)) EXPECT_EQ(r.size(), size);
}

}  // namespace

// The last three families use the same record size and differ only in the range and count passed
// in, so the trace name is what tells their failures apart.
TEST(ProgressRanges, EachFamilyVisitsWhatItsCountGives) {
  {
    SCOPED_TRACE("rebuild");
    checkFamily(DECOD_REBUILD_PROGRESS_RECORD_SIZE, decod::rebuild_progress_records,
                decod_getBufferCountRebuildProgress);
  }
  {
    SCOPED_TRACE("ldi");
    checkFamily(DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, decod::ldi_progress_records,
                decod_getBufferCountLdiProgress);
  }
  {
    SCOPED_TRACE("rc");
    checkFamily(DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, decod::rc_progress_records,
                decod_getBufferCountRCProgress);
  }
  {
    SCOPED_TRACE("synch");
    checkFamily(DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, decod::synch_progress_records,
                decod_getBufferCountSynchProgress);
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
