// SPDX-License-Identifier: MIT
// Controller information: counting controllers and locating their entries.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

struct E {
  uint16_t key;
  uint16_t ctrl;
};

Bytes entries(const std::vector<E> &list) {
  ApiBuffer b;
  for (const E &e : list) b.entry(e.key, e.ctrl, 3);
  return b.build();
}

uint32_t countOf(const Bytes &buf) {
  uint32_t count = 0xDEAD;
  EXPECT_EQ(decod_getBufferCountCtrlInfo(buf.data(), buf.size32(), &count), DECOD_OK);
  return count;
}

}  // namespace

TEST(CtrlInfoCount, CountsRunsOfControllerIndices) {
  struct Row {
    const char *what;
    std::vector<uint16_t> ctrls;
    uint32_t expected;
  };
  const Row rows[] = {
      {"empty payload", {}, 0},
      {"0 0 1 1 1 2", {0, 0, 1, 1, 1, 2}, 3},
      {"0 1 0: runs, not distinct indices", {0, 1, 0}, 3},
      {"0 0 1 0", {0, 0, 1, 0}, 3},
      {"leading 0xFFFF entries are not counted", {0xFFFF, 0xFFFF, 4}, 1},
      {"0xFFFF after another index counts", {4, 0xFFFF}, 2},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<E> list;
    for (uint16_t c : row.ctrls) list.push_back({9, c});
    EXPECT_EQ(countOf(entries(list)), row.expected);
  }
}

TEST(CtrlInfoCount, EmptyEntriesAndCutPayloads) {
  ApiBuffer zeroLength;  // an empty entry between two of controller 1
  zeroLength.entry(1, 1).rawEntry(2, 0, {}).entry(3, 1);
  EXPECT_EQ(countOf(zeroLength.build()), 1u);

  ApiBuffer emptyThenOther;  // the empty entry's "index" would be the next head: never read
  emptyThenOther.entry(1, 1).rawEntry(0, 0, {}).entry(1, 1);
  EXPECT_EQ(countOf(emptyThenOther.build()), 1u);

  ApiBuffer cut;  // a last entry running past the payload is not visited
  cut.entry(1, 0).rawEntry(1, 8, {1, 0, 0x55});
  EXPECT_EQ(countOf(cut.build()), 1u);

  ApiBuffer oneByte;  // a one-byte last entry: its index would cross the payload end
  oneByte.entry(1, 0).rawEntry(1, 1, {3});
  EXPECT_EQ(countOf(oneByte.build()), 1u);
}

TEST(CtrlInfoCount, CheckOrder) {
  const Bytes buf = entries({{1, 0}});
  uint32_t count = 77;
  EXPECT_EQ(decod_getBufferCountCtrlInfo(nullptr, 100, nullptr), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountCtrlInfo(buf.data(), 63, nullptr), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_getBufferCountCtrlInfo(buf.data(), buf.size32() - 1, &count),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, 77u);
  EXPECT_EQ(decod_getBufferCountCtrlInfo(buf.data(), buf.size32(), nullptr), DECOD_E_INVALID_PARAM);

  const Bytes headerOnly = ApiBuffer().build();
  ASSERT_EQ(headerOnly.size(), 64u);
  EXPECT_EQ(countOf(headerOnly), 0u);
}

TEST(CtrlInfoLocate, AtOrAboveAndPrecise) {
  // (key 5, ctrl 0), (key 7, ctrl 0), (key 5, ctrl 2)
  const Bytes buf = entries({{5, 0}, {7, 0}, {5, 2}});
  const uint8_t *first = buf.data() + 64;
  const uint8_t *second = first + 9;
  const uint8_t *third = second + 9;
  struct Row {
    const char *what;
    bool precise;
    uint32_t ctrl;
    uint16_t key;
    uint32_t rc;
    const uint8_t *entry;
  };
  const Row rows[] = {
      {"key 5 from 0", false, 0, 5, DECOD_OK, first},
      {"key 5 from 1 finds controller 2", false, 1, 5, DECOD_OK, third},
      {"key 7 from 0", false, 0, 7, DECOD_OK, second},
      {"key 7 from 1: none", false, 1, 7, DECOD_E_NOT_FOUND, nullptr},
      {"key 6: none", false, 0, 6, DECOD_E_NOT_FOUND, nullptr},
      {"precise key 5, ctrl 0", true, 0, 5, DECOD_OK, first},
      {"precise key 5, ctrl 1: first at-or-above is ctrl 2", true, 1, 5, DECOD_E_NOT_FOUND,
       nullptr},
      {"precise key 5, ctrl 2", true, 2, 5, DECOD_OK, third},
      {"precise index above 16 bits never matches", true, 0x10000, 5, DECOD_E_NOT_FOUND, nullptr},
      {"precise 0x10002 is not ctrl 2", true, 0x10002, 5, DECOD_E_NOT_FOUND, nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *sentinel = buf.data();
    const uint8_t *out = sentinel;
    const uint32_t rc =
        row.precise
            ? decod_locateBufferCtrlInfoPrecise(buf.data(), buf.size32(), row.ctrl, row.key, &out)
            : decod_locateBufferCtrlInfo(buf.data(), buf.size32(), static_cast<uint16_t>(row.ctrl),
                                         row.key, &out);
    EXPECT_EQ(rc, row.rc);
    EXPECT_EQ(out, row.rc == DECOD_OK ? row.entry : sentinel);
  }
}

TEST(CtrlInfoLocate, PreciseExaminesOnlyTheFirstAtOrAboveMatch) {
  // Controller 3 comes before controller 1 in the buffer: asking for exactly 1 finds 3 first.
  const Bytes buf = entries({{5, 3}, {5, 1}});
  const uint8_t *out = nullptr;
  EXPECT_EQ(decod_locateBufferCtrlInfoPrecise(buf.data(), buf.size32(), 1, 5, &out),
            DECOD_E_NOT_FOUND);
}

TEST(CtrlInfoLocate, EmptyEntriesNeverMatch) {
  ApiBuffer b;  // an empty entry with key 5 whose "index" bytes would be the next head (key 0)
  b.rawEntry(5, 0, {}).entry(0, 0).entry(5, 4);
  const Bytes buf = b.build();
  const uint8_t *out = nullptr;
  ASSERT_EQ(decod_locateBufferCtrlInfo(buf.data(), buf.size32(), 0, 5, &out), DECOD_OK);
  EXPECT_EQ(buf.offsetOf(out), 64u + 4 + 6);
}

TEST(CtrlInfoLocate, CheckOrderAndEmptyPayload) {
  const Bytes buf = entries({{5, 0}});
  const Bytes empty = ApiBuffer().build();
  const uint8_t *out = nullptr;
  for (bool precise : {false, true}) {
    SCOPED_TRACE(precise ? "precise" : "at or above");
    auto call = [&](const uint8_t *b, uint32_t size, const uint8_t **o) {
      return precise ? decod_locateBufferCtrlInfoPrecise(b, size, 0, 5, o)
                     : decod_locateBufferCtrlInfo(b, size, 0, 5, o);
    };
    EXPECT_EQ(call(nullptr, 100, nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(call(buf.data(), 63, nullptr), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(call(buf.data(), buf.size32() - 1, nullptr), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(call(buf.data(), buf.size32(), nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(call(empty.data(), empty.size32(), &out), DECOD_E_NOT_FOUND);
    EXPECT_EQ(out, nullptr);
  }
}
