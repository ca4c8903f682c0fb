// SPDX-License-Identifier: MIT
// The first-record and next-record steps of the frame's record shapes: stepping from the first
// record to the end visits exactly the records the shape's walk visits, and never a partial one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/counted_records.hpp"
#include "frame/fixed_records.hpp"
#include "support/api_buffer.hpp"

using namespace decod;
using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

constexpr uint64_t kSize = 6;

// Payload offsets of the records reached by stepping, and of those the walk visits.
std::vector<uint64_t> stepped(const BufferView &view, uint64_t start) {
  std::vector<uint64_t> out;
  for (const uint8_t *r = firstFixedRecord(view, start, kSize); r != nullptr;
       r = nextFixedRecord(view, r, kSize))
    out.push_back(static_cast<uint64_t>(r - view.payload()));
  return out;
}

std::vector<uint64_t> walked(const BufferView &view, uint64_t start) {
  std::vector<uint64_t> out;
  walkFixedRecords<kSize>(view, start, [&](const uint8_t *r) {
    out.push_back(static_cast<uint64_t>(r - view.payload()));
    return true;
  });
  return out;
}

}  // namespace

TEST(FixedRecordSteps, MatchTheWalkAndSkipATrailingPartialRecord) {
  struct Case {
    size_t payload;
    uint64_t start;
    std::vector<uint64_t> records;
  };
  const Case cases[] = {
      {0, 0, {}},           // empty payload
      {5, 0, {}},           // not even one whole record
      {6, 0, {0}},          // exactly one
      {17, 0, {0, 6}},      // two and a partial third
      {18, 0, {0, 6, 12}},  // three, the last ending at the payload end
      {20, 2, {2, 8, 14}},  // a run that starts behind a head
      {20, 21, {}},         // a start beyond the payload
  };
  for (const Case &c : cases) {
    ApiBuffer builder;
    builder.zeros(c.payload);
    const Bytes buf = builder.build();
    const BufferView view = viewOf(buf.data());
    EXPECT_EQ(stepped(view, c.start), c.records) << "payload " << c.payload << " from " << c.start;
    EXPECT_EQ(walked(view, c.start), c.records) << "payload " << c.payload << " from " << c.start;
  }
}

TEST(CountedRecordSteps, StopAfterTheLastCountedRecord) {
  constexpr CountedLayout kLayout = CountedLayout{}.countAt(64, 2).headOf(4).recordsOf(8);
  static_assert(wellFormed(kLayout));
  static_assert(kLayout.countMinimum() == 12);
  static_assert(!kLayout.searchedByPortId());
  ApiBuffer builder;  // N = 3, and room for four records: only three are counted
  builder.u16(3).zeros(2).zeros(4 * 8);
  const Bytes buf = builder.build();
  const BufferView view = viewOf(buf.data());
  uint32_t n = 0;
  ASSERT_EQ(checkCountedLocate(kLayout, buf.data(), 0, n), DECOD_OK);
  ASSERT_EQ(n, 3u);
  std::vector<uint64_t> offsets;
  uint32_t i = 0;
  for (const uint8_t *r = firstCountedRecord(kLayout, view); r != nullptr;
       r = nextCountedRecord(kLayout, r, i++, n))
    offsets.push_back(static_cast<uint64_t>(r - view.payload()));
  EXPECT_EQ(offsets, (std::vector<uint64_t>{4, 12, 20}));
}
