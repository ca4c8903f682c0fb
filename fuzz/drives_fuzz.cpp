// SPDX-License-Identifier: MIT
// Logical and physical drive buffers: logical drive information and settings records, physical
// drive information entries and settings pages, each checked against an independent walk.
//
// Input: u16 logical drive ID, u16 physical drive ID, u16 page, u8 flags (bit 0: ask the
// precise locates for ID + 0x10000), then the API buffer (payload length from the input, buffer
// size = its real size).
#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

// Fixed-size records from the payload start: the walk over them visits every whole one, in order
// (an empty list and DECOD_E_INVALID_BUFFER for a buffer that fails its check).
template <class Walk>
void checkFixedWalk(const Api &api, uint64_t stride, Walk walk) {
  const uint32_t size = static_cast<uint32_t>(api.size);
  const WalkRun run =
      runWalk(api, [&](const uint8_t **cursor) { return walk(api.base, size, cursor); });
  if (!api.fits()) {
    FUZZ_CHECK(run.offsets.empty() && run.endCode == DECOD_E_INVALID_BUFFER);
    return;
  }
  FUZZ_CHECK(run.endCode == DECOD_E_NOT_FOUND);
  FUZZ_CHECK(run.offsets.size() == api.payloadLength() / stride);
  for (size_t i = 0; i < run.offsets.size(); ++i) FUZZ_CHECK(run.offsets[i] == 64 + stride * i);
}

// Fixed-size records from the payload start: the first whole record whose u16 ID is at or
// above `id`, or null.
const uint8_t *firstRecordAtOrAbove(const Api &api, uint64_t stride, uint16_t id) {
  for (uint64_t o = 0; o + stride <= api.payloadLength(); o += stride)
    if (rd16(api.payload() + o) >= id) return api.payload() + o;
  return nullptr;
}

void logicalDrives(const Api &api, uint16_t ldId) {
  const uint8_t *buf = api.base;
  const uint32_t size = static_cast<uint32_t>(api.size);
  uint32_t count = 0xC0FFEE;
  const uint8_t *record = nullptr;
  FUZZ_CHECK(decod_getBufferCountLogDrvInfo(nullptr, size, &count) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferLogDrvInfo(nullptr, size, ldId, &record) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferLogDrvSettings(nullptr, size, ldId, &record) ==
             DECOD_E_INVALID_PARAM);

  checkFixedWalk(api, 200, decod_walkLogDrvInfo);
  checkFixedWalk(api, 115, decod_walkLogDrvSettings);

  const uint32_t rc = decod_getBufferCountLogDrvInfo(buf, size, &count);
  const uint32_t irc = decod_locateBufferLogDrvInfo(buf, size, ldId, &record);
  const uint8_t *settings = nullptr;
  const uint32_t src = decod_locateBufferLogDrvSettings(buf, size, ldId, &settings);
  if (!api.fits()) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && irc == DECOD_E_INVALID_BUFFER &&
               src == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(count == 0xC0FFEE && record == nullptr && settings == nullptr);
    return;
  }
  // Whole 200-byte records only; trailing bytes are ignored.
  FUZZ_CHECK(rc == DECOD_OK && count == api.payloadLength() / DECOD_LOGDRV_INFO_RECORD_SIZE);

  const uint8_t *expected = firstRecordAtOrAbove(api, DECOD_LOGDRV_INFO_RECORD_SIZE, ldId);
  if (expected == nullptr) {
    FUZZ_CHECK(irc == DECOD_E_LD_NOT_FOUND && record == nullptr);
  } else {
    FUZZ_CHECK(irc == DECOD_OK && record == expected);
    FUZZ_CHECK(api.holds(record, DECOD_LOGDRV_INFO_RECORD_SIZE));
  }
  // Settings records are 115 bytes, back to back without alignment.
  expected = firstRecordAtOrAbove(api, DECOD_LOGDRV_SETTINGS_RECORD_SIZE, ldId);
  if (expected == nullptr) {
    FUZZ_CHECK(src == DECOD_E_NOT_FOUND && settings == nullptr);
  } else {
    FUZZ_CHECK(src == DECOD_OK && settings == expected);
    FUZZ_CHECK(api.holds(settings, DECOD_LOGDRV_SETTINGS_RECORD_SIZE));
  }
}

// The physical drive information walk takes only entries that end within the payload. Whether
// an entry shorter than the two drive ID bytes is skipped or ends the walk is the library's
// choice, so the reference is worked out both ways.
struct PdReference {
  uint32_t count = 0;
  uint16_t last = 0xFFFF;
  const uint8_t *found = nullptr;
  bool ended = false;
};

void walkPhyDrvInfo(const Api &api, bool shortEndsWalk, uint16_t pdId, uint16_t page,
                    PdReference &ref) {
  const uint64_t end = api.payloadLength();
  for (uint64_t o = 0; o + 4 <= end;) {
    const uint8_t *head = api.payload() + o;
    const uint16_t length = rd16(head + 2);
    if (o + 4 + length > end) return;
    if (length < 2) {
      if (shortEndsWalk) return;
    } else {
      const uint16_t id = rd16(head + 4);
      if (id != ref.last) {
        ++ref.count;
        ref.last = id;
      }
      if (ref.found == nullptr && rd16(head) == page && id >= pdId) ref.found = head;
    }
    o += 4 + uint64_t{length};
  }
}

void physicalDriveInfo(const Api &api, uint16_t pdId, uint16_t page, bool wide) {
  const uint8_t *buf = api.base;
  const uint32_t size = static_cast<uint32_t>(api.size);
  uint32_t count = 0xC0FFEE;
  const uint8_t *entry = nullptr;
  const uint32_t rc = decod_getBufferCountPhyDrvInfo(buf, size, &count);
  const uint32_t lrc = decod_locateBufferPhyDrvInfo(buf, size, pdId, page, &entry);
  const uint32_t wantId = wide ? uint32_t{pdId} + 0x10000u : pdId;
  const uint8_t *precise = nullptr;
  const uint32_t prc = decod_locateBufferPhyDrvInfoPrecise(buf, size, wantId, page, &precise);
  FUZZ_CHECK(decod_getBufferCountPhyDrvInfo(nullptr, size, &count) == DECOD_E_INVALID_PARAM);
  if (!api.fits()) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && lrc == DECOD_E_INVALID_BUFFER &&
               prc == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(count == 0xC0FFEE && entry == nullptr && precise == nullptr);
    return;
  }
  // The walk visits every entry whose own payload holds its drive ID, in order.
  std::vector<uint64_t> withId;
  for (uint64_t o = 0; o + 4 <= api.payloadLength();) {
    const uint16_t length = rd16(api.payload() + o + 2);
    if (o + 4 + length > api.payloadLength()) break;
    if (length >= 2) withId.push_back(64 + o);
    o += 4 + uint64_t{length};
  }
  const WalkRun walked =
      runWalk(api, [&](const uint8_t **cursor) { return decod_walkPhyDrvInfo(buf, size, cursor); });
  FUZZ_CHECK(walked.offsets == withId && walked.endCode == DECOD_E_NOT_FOUND);

  PdReference skip, stop;
  walkPhyDrvInfo(api, false, pdId, page, skip);
  walkPhyDrvInfo(api, true, pdId, page, stop);
  FUZZ_CHECK(rc == DECOD_OK);
  FUZZ_CHECK(count == skip.count || count == stop.count);
  if (lrc == DECOD_OK) {
    FUZZ_CHECK(entry != nullptr && (entry == skip.found || entry == stop.found));
    FUZZ_CHECK(api.holds(entry, 6) && api.holds(entry, 4 + uint64_t{rd16(entry + 2)}));
  } else {
    FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND && entry == nullptr);
    FUZZ_CHECK(skip.found == nullptr || stop.found == nullptr);
  }
  // The precise locate: the same search, then the page (0 or 1), then the exact ID.
  if (lrc != DECOD_OK) {
    FUZZ_CHECK(prc == lrc && precise == nullptr);
  } else if (page > 1) {
    FUZZ_CHECK(prc == DECOD_E_INVALID_PARAM && precise == nullptr);
  } else if (wide || rd16(entry + 4) != pdId) {
    FUZZ_CHECK(prc == DECOD_E_NOT_FOUND && precise == nullptr);
  } else {
    FUZZ_CHECK(prc == DECOD_OK && precise == entry);
  }
}

// A settings buffer holds one page: the key at buffer offset 64, the drive ID at 68.
void physicalDriveSettings(const Api &api, uint16_t pdId, uint16_t page, bool wide) {
  const uint8_t *buf = api.base;
  const uint32_t size = static_cast<uint32_t>(api.size);
  const uint32_t wantId = wide ? uint32_t{pdId} + 0x10000u : pdId;
  const uint8_t *page0 = nullptr, *page1 = nullptr, *precise = nullptr;
  const uint32_t rc0 = decod_locatePDPage0Settings(buf, size, wantId, &page0);
  const uint32_t rc1 = decod_locatePDPage1Settings(buf, size, wantId, &page1);
  const uint32_t prc = decod_locateBufferPhyDrvSettingsPrecise(buf, size, wantId, page, &precise);
  // The page selector is looked at before the buffer, even a null one.
  if (page > 1) {
    FUZZ_CHECK(prc == DECOD_E_INVALID_PAGE && precise == nullptr);
    FUZZ_CHECK(decod_locateBufferPhyDrvSettingsPrecise(nullptr, size, wantId, page, &precise) ==
               DECOD_E_INVALID_PAGE);
  } else {
    FUZZ_CHECK(prc == (page == 0 ? rc0 : rc1));
    FUZZ_CHECK(precise == (page == 0 ? page0 : page1));
  }
  if (!api.fits()) {
    FUZZ_CHECK(rc0 == DECOD_E_INVALID_BUFFER && rc1 == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(page0 == nullptr && page1 == nullptr);
    return;
  }
  const uint32_t length = api.payloadLength();
  // Page 0 needs the key and the drive ID, page 1 the key; with a payload too short to hold
  // what they read, not finding is the only answer that reads nothing beyond it.
  const bool page0Expected =
      length >= 6 && rd16(buf + 64) == 0 && uint32_t{rd16(buf + 68)} == wantId;
  const bool page1Expected = length >= 2 && rd16(buf + 64) == 1;
  if (rc0 == DECOD_OK) {
    FUZZ_CHECK(page0 == buf + 68 && page0Expected);
  } else {
    FUZZ_CHECK(rc0 == DECOD_E_NOT_FOUND && page0 == nullptr);
    FUZZ_CHECK(!page0Expected || length < 6);
  }
  if (rc1 == DECOD_OK) {
    FUZZ_CHECK(page1 == buf + 72 && page1Expected);
  } else {
    FUZZ_CHECK(rc1 == DECOD_E_NOT_FOUND && page1 == nullptr);
    FUZZ_CHECK(!page1Expected || length < 6);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint16_t ldId = in.u16();
  const uint16_t pdId = in.u16();
  const uint16_t page = in.u16();
  const bool wide = in.u8() & 1;
  Block block(in.rest(), in.restSize());
  const Api api{block.data(), block.size()};
  logicalDrives(api, ldId);
  physicalDriveInfo(api, pdId, page, wide);
  physicalDriveSettings(api, pdId, page, wide);
  return 0;
}
