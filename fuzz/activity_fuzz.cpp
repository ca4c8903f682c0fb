// SPDX-License-Identifier: MIT
// Background activity buffers: the rebuild, Ldi, RC and Synch progress counts, migration progress,
// statistics of every type and event records (with the device text of each record found).
//
// Input: u16 migration identifier, u32 statistics identifier, u8 statistics type, then the API
// buffer (payload length from the input, buffer size = its real size, which may be below 64).
#include <cstdarg>
#include <string>

#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

constexpr uint32_t kUntouched = 0xC0FFEE;

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *fmt, ...) {
  char out[64];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(out, sizeof out, fmt, args);
  va_end(args);
  return out;
}

using CountFn = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);
using WalkFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

// The progress and event counts test the size themselves: first that the payload fits the
// caller's buffer (a buffer too small for even the length field cannot hold any payload), then
// that it is a whole number of records. Their walks fail with the count's code, or visit the
// counted records back to back from the payload start.
void wholeRecordCount(CountFn count, WalkFn walk, uint32_t recordSize, const Api &api) {
  uint32_t n = kUntouched;
  const uint32_t size = static_cast<uint32_t>(api.size);
  const uint32_t rc = count(api.base, size, &n);
  const WalkRun walked =
      runWalk(api, [&](const uint8_t **cursor) { return walk(api.base, size, cursor); });
  if (api.size < 64 || uint64_t{api.payloadLength()} + 64 > api.size) {
    FUZZ_CHECK(rc == DECOD_E_SHORT_BUFFER && n == kUntouched);
  } else if (api.payloadLength() % recordSize != 0) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && n == kUntouched);
  } else {
    FUZZ_CHECK(rc == DECOD_OK && n == api.payloadLength() / recordSize);
  }
  if (rc != DECOD_OK) {
    FUZZ_CHECK(walked.offsets.empty() && walked.endCode == rc);
    return;
  }
  FUZZ_CHECK(walked.endCode == DECOD_E_NOT_FOUND && walked.offsets.size() == n);
  for (size_t i = 0; i < walked.offsets.size(); ++i)
    FUZZ_CHECK(walked.offsets[i] == 64 + uint64_t{recordSize} * i);
}

void progress(const Api &api, uint16_t identifier) {
  wholeRecordCount(decod_getBufferCountRebuildProgress, decod_walkRebuildProgress, 24, api);
  wholeRecordCount(decod_getBufferCountLdiProgress, decod_walkLdiProgress, 8, api);
  wholeRecordCount(decod_getBufferCountRCProgress, decod_walkRCProgress, 8, api);
  wholeRecordCount(decod_getBufferCountSynchProgress, decod_walkSynchProgress, 8, api);

  // Migration progress: the standard check, whole 144-byte records, at-or-above by identifier.
  const uint32_t size = static_cast<uint32_t>(api.size);
  uint32_t n = kUntouched;
  const uint8_t *record = nullptr;
  FUZZ_CHECK(decod_getBufferCountMigrationProg(nullptr, size, &n) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferMigrationProg(nullptr, size, identifier, &record) ==
             DECOD_E_INVALID_PARAM);
  const uint32_t crc = decod_getBufferCountMigrationProg(api.base, size, &n);
  const uint32_t lrc = decod_locateBufferMigrationProg(api.base, size, identifier, &record);
  const WalkRun walked = runWalk(
      api, [&](const uint8_t **cursor) { return decod_walkMigrationProg(api.base, size, cursor); });
  if (!api.fits()) {
    FUZZ_CHECK(crc == DECOD_E_INVALID_BUFFER && lrc == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(n == kUntouched && record == nullptr);
    FUZZ_CHECK(walked.offsets.empty() && walked.endCode == DECOD_E_INVALID_BUFFER);
    return;
  }
  FUZZ_CHECK(crc == DECOD_OK && n == api.payloadLength() / DECOD_MIGRATION_PROGRESS_RECORD_SIZE);
  // The walk visits the n whole records, in order.
  FUZZ_CHECK(walked.endCode == DECOD_E_NOT_FOUND && walked.offsets.size() == n);
  for (size_t i = 0; i < walked.offsets.size(); ++i)
    FUZZ_CHECK(walked.offsets[i] == 64 + DECOD_MIGRATION_PROGRESS_RECORD_SIZE * i);
  const uint8_t *expected = nullptr;
  for (uint64_t o = 0;
       expected == nullptr && o + DECOD_MIGRATION_PROGRESS_RECORD_SIZE <= api.payloadLength();
       o += DECOD_MIGRATION_PROGRESS_RECORD_SIZE)
    if (rd16(api.payload() + o) >= identifier) expected = api.payload() + o;
  if (expected == nullptr) {
    FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND && record == nullptr);
  } else {
    FUZZ_CHECK(lrc == DECOD_OK && record == expected &&
               api.holds(record, DECOD_MIGRATION_PROGRESS_RECORD_SIZE));
  }
}

uint32_t statsRecordSize(uint8_t type) {
  switch (type) {
    case 2:
      return 172;
    case 3:
      return 176;
    case 4:
      return 124;
    case 5:
      return 156;
    default:
      return 0;
  }
}

void statistics(const Api &api, uint32_t identifier, uint8_t type) {
  const uint32_t size = static_cast<uint32_t>(api.size);
  uint32_t n = kUntouched;
  const uint32_t crc = decod_getBufferCountStats(api.base, size, type, &n);
  const uint8_t *record = nullptr;
  const uint32_t lrc = decod_locateBufferStatistics(api.base, size, identifier, type, &record);
  FUZZ_CHECK(decod_locateBufferStatistics(nullptr, size, identifier, type, &record) ==
             DECOD_E_NOT_FOUND);
  const WalkRun walked = runWalk(api, [&](const uint8_t **cursor) {
    return decod_walkStatistics(api.base, size, type, cursor);
  });
  // The walk hands out only what the locate could: the first record is the locate's from 0.
  const uint8_t *first = nullptr;
  const uint32_t frc = decod_locateBufferStatistics(api.base, size, 0, type, &first);
  if (frc != DECOD_OK) {
    FUZZ_CHECK(walked.offsets.empty() && walked.endCode == frc);
  } else {
    FUZZ_CHECK(!walked.offsets.empty() && walked.offsets[0] == api.offsetOf(first));
    FUZZ_CHECK(walked.endCode == DECOD_E_NOT_FOUND);
  }
  if (!api.fits()) {
    FUZZ_CHECK(crc == DECOD_E_INVALID_BUFFER && n == kUntouched);
    FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND && record == nullptr);
    return;
  }
  // The record size the library gives for the type is the stride its locate steps by.
  uint32_t recordSize = kUntouched;
  const uint32_t src = decod_getStatsRecordSize(type, &recordSize);
  if (type < 1 || type > 5)
    FUZZ_CHECK(src == DECOD_E_INVALID_PARAM && recordSize == kUntouched);
  else
    FUZZ_CHECK(src == DECOD_OK && recordSize == statsRecordSize(type));
  if (type < 1 || type > 5) {
    FUZZ_CHECK(crc == DECOD_E_INVALID_PARAM && n == 0);
    FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND && record == nullptr);
    return;
  }
  // The count byte at 64 lies in the payload only when the payload is not empty; an empty
  // payload's count is the library's choice, as long as it reads nothing beyond the payload.
  if (api.payloadLength() == 0) {
    if (crc == DECOD_OK) FUZZ_CHECK(n == 0);
    FUZZ_CHECK(lrc != DECOD_OK && record == nullptr);
    return;
  }
  const uint8_t count = api.base[64];
  FUZZ_CHECK(crc == DECOD_OK && n == count);
  if (count == 0) {
    FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND && record == nullptr);
    return;
  }
  if (type == 1) {
    FUZZ_CHECK(lrc == DECOD_E_INVALID_PARAM && record == nullptr);
    return;
  }
  const uint64_t stride = statsRecordSize(type);
  // Every counted record that lies wholly in the payload, back to back from offset 72, and none
  // after the first one that does not.
  for (size_t i = 0; i < walked.offsets.size(); ++i)
    FUZZ_CHECK(walked.offsets[i] == 72 + stride * i &&
               api.holds(api.base + 72 + stride * i, stride));
  FUZZ_CHECK(walked.offsets.size() == count ||
             !api.holds(api.base + 72 + stride * walked.offsets.size(), stride));
  // The first record, in order, whose identifier byte is at or above the one asked for; when
  // the count claims more records than the payload holds, the records that do lie in it are the
  // only ones a sound search may report, and it may also refuse the whole run.
  const uint8_t *expected = nullptr;
  bool allFit = true;
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t *r = api.base + 72 + stride * i;
    if (!api.holds(r, stride)) {
      allFit = false;
      break;
    }
    if (expected == nullptr && uint32_t{r[0]} >= identifier) expected = r;
  }
  if (lrc == DECOD_OK) {
    FUZZ_CHECK(record != nullptr && record == expected && api.holds(record, stride));
  } else {
    FUZZ_CHECK(record == nullptr);
    FUZZ_CHECK(expected == nullptr || !allFit);
    if (allFit) FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND);
  }
}

// The device an event concerns, by its class (the device number is filled in where the text
// has one).
std::string deviceText(const uint8_t *r) {
  const uint16_t device = rd16(r + 6), code = rd16(r + 12), cls = rd16(r + 14);
  static constexpr const char *kByClass[27] = {
      nullptr, "BAT", "BBU",    "LD", "Ctrl", "Fan", "SEP",   "Port", "LD",
      "LD",    "DA",  "Subsys", "DA", "PD",   "PSU", nullptr, "PD",   "Subsys",
      "LD",    "DA",  "BEPort", "LD", "LD",   "LD",  "SW",    "RES",  "Blower"};
  if (cls == 15) return format("%s %u", code == 6 || code == 8 ? "LD" : "DA", device);
  if (cls == 0 || cls > 26) return format("0x%X-%u", cls, device);
  const std::string name = kByClass[cls];
  if (name == "Subsys" || name == "SW" || name == "RES") return name;
  return format("%s %u", name.c_str(), device);
}

void events(const Api &api) {
  wholeRecordCount(decod_getBufferCountEventInfo, decod_walkEventInfo, DECOD_EVENT_RECORD_SIZE,
                   api);
  uint32_t n = 0;
  if (decod_getBufferCountEventInfo(api.base, static_cast<uint32_t>(api.size), &n) != DECOD_OK)
    return;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t *r = api.payload() + DECOD_EVENT_RECORD_SIZE * uint64_t{i};
    Room room(DECOD_ROOM_EVENTDEVICEID);
    const int32_t written = decod_getStringEventDeviceId(room.text(), r);
    FUZZ_CHECK(written >= 0 && static_cast<size_t>(written) == room.length());
    FUZZ_CHECK(room.equals(deviceText(r).c_str()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint16_t migration = in.u16();
  const uint32_t identifier = in.u32();
  const uint8_t type = in.u8();
  Block block(in.rest(), in.restSize());
  const Api api{block.data(), block.size()};
  progress(api, migration);
  statistics(api, identifier, type);
  events(api);
  return 0;
}
