// SPDX-License-Identifier: MIT
// Disk array settings, array information (and the listing of array IDs) and transition buffers;
// and the capacity arithmetic and RAID level choices that go with them, on any arguments.
//
// Input: u16 array ID, u32 transition index, u64 size, u16 drive count, u16 RAID level, u16 axle
// count, u32 rounding unit, then the buffer. Settings and array information get the real size
// with the payload length from the input; the transition functions take no size and trust the
// payload length, so for them it is set to what the block holds.
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

constexpr uint32_t kUntouched = 0xC0FFEE;

// Settings records: 108 bytes and a list of at least one 32-bit slot; only the first 112 bytes
// of a record must lie in the payload for it to be looked at.
const uint8_t *settingsAtOrAbove(const Api &api, uint16_t id) {
  const uint64_t end = api.payloadLength();
  for (uint64_t pos = 0; pos < end;) {
    if (pos + 112 > end) return nullptr;
    const uint8_t *r = api.payload() + pos;
    if (rd16(r) >= id) return r;
    const uint16_t slots = rd16(r + 46);
    pos += 108 + 4 * uint64_t{slots == 0 ? 1u : slots};
  }
  return nullptr;
}

const uint8_t *arrayInfoAtOrAbove(const Api &api, uint32_t id) {
  for (uint64_t o = 0; o + DECOD_ARRAY_INFO_RECORD_SIZE <= api.payloadLength();
       o += DECOD_ARRAY_INFO_RECORD_SIZE)
    if (rd16(api.payload() + o) >= id) return api.payload() + o;
  return nullptr;
}

void settingsAndArrayInfo(const uint8_t *data, size_t size, uint16_t id) {
  Block block(data, size);
  const Api api{block.data(), block.size()};
  const uint8_t *buf = block.data();
  const uint32_t bufSize = block.size32();
  const uint8_t *settings = nullptr, *info = nullptr;
  FUZZ_CHECK(decod_locateBufferDiskArraySettings(nullptr, bufSize, id, &settings) ==
             DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferNextArrayInfo(nullptr, bufSize, id, &info) == DECOD_E_INVALID_PARAM);
  const uint32_t src = decod_locateBufferDiskArraySettings(buf, bufSize, id, &settings);
  const uint32_t irc = decod_locateBufferNextArrayInfo(buf, bufSize, id, &info);

  // The listing needs room for one ID per array info record, and no more.
  const size_t room = api.fits() ? api.payloadLength() / DECOD_ARRAY_INFO_RECORD_SIZE : 0;
  std::unique_ptr<uint32_t[]> ids(new uint32_t[room]);
  uint32_t count = kUntouched;
  FUZZ_CHECK(decod_getBufferCountArrayIDs(buf, bufSize, nullptr, ids.get()) ==
             DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_getBufferCountArrayIDs(buf, bufSize, &count, nullptr) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_getBufferCountArrayIDs(nullptr, bufSize, &count, nullptr) ==
             DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(count == kUntouched);
  const uint32_t lrc = decod_getBufferCountArrayIDs(buf, bufSize, &count, ids.get());

  const WalkRun settingsWalk = runWalk(api, [&](const uint8_t **cursor) {
    return decod_walkDiskArraySettings(buf, bufSize, cursor);
  });
  const WalkRun infoWalk = runWalk(
      api, [&](const uint8_t **cursor) { return decod_walkArrayInfo(buf, bufSize, cursor); });
  if (!api.fits()) {
    FUZZ_CHECK(src == DECOD_E_INVALID_BUFFER && irc == DECOD_E_INVALID_BUFFER &&
               lrc == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(settings == nullptr && info == nullptr && count == kUntouched);
    FUZZ_CHECK(settingsWalk.offsets.empty() && settingsWalk.endCode == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(infoWalk.offsets.empty() && infoWalk.endCode == DECOD_E_INVALID_BUFFER);
    return;
  }
  // The walks visit every record of their layout, in order: settings records as long as their
  // first 112 bytes lie in the payload, whole array info records.
  std::vector<uint64_t> settingsRecords;
  for (uint64_t pos = 0; pos + 112 <= api.payloadLength();) {
    settingsRecords.push_back(64 + pos);
    const uint16_t slots = rd16(api.payload() + pos + 46);
    pos += 108 + 4 * uint64_t{slots == 0 ? 1u : slots};
  }
  FUZZ_CHECK(settingsWalk.offsets == settingsRecords && settingsWalk.endCode == DECOD_E_NOT_FOUND);
  FUZZ_CHECK(infoWalk.endCode == DECOD_E_NOT_FOUND &&
             infoWalk.offsets.size() == api.payloadLength() / 186);
  for (size_t i = 0; i < infoWalk.offsets.size(); ++i)
    FUZZ_CHECK(infoWalk.offsets[i] == 64 + 186 * i);
  const uint8_t *want = settingsAtOrAbove(api, id);
  FUZZ_CHECK(want ? src == DECOD_OK && settings == want
                  : src == DECOD_E_NOT_FOUND && settings == nullptr);
  if (settings != nullptr) FUZZ_CHECK(api.holds(settings, 112));
  want = arrayInfoAtOrAbove(api, id);
  FUZZ_CHECK(want ? irc == DECOD_OK && info == want : irc == DECOD_E_NOT_FOUND && info == nullptr);
  if (info != nullptr) FUZZ_CHECK(api.holds(info, DECOD_ARRAY_INFO_RECORD_SIZE));

  // The listed IDs: ascending and distinct, each the next at-or-above find after the last + 1;
  // an ID of 0xFFFF ends the list.
  std::vector<uint32_t> expected;
  for (uint32_t key = 0; key <= 0xFFFF;) {
    const uint8_t *r = arrayInfoAtOrAbove(api, key);
    if (r == nullptr) break;
    expected.push_back(rd16(r));
    key = uint32_t{rd16(r)} + 1;
  }
  FUZZ_CHECK(lrc == DECOD_OK && count == expected.size() && count <= room);
  for (uint32_t i = 0; i < count; ++i) FUZZ_CHECK(ids[i] == expected[i]);
}

void transitions(const uint8_t *data, size_t size, uint32_t index) {
  Block block = trustedBuffer(data, size);
  const Api api{block.data(), block.size()};
  const uint32_t length = api.payloadLength();
  uint32_t count = kUntouched;
  FUZZ_CHECK(decod_getDANumOfTransitionPD(nullptr, &count) == DECOD_E_INVALID_BUFFER && count == 0);
  count = kUntouched;
  const uint32_t crc = decod_getDANumOfTransitionPD(api.base, &count);
  const uint32_t n = length >= 256 ? rd16(api.base + 64) : 0;
  FUZZ_CHECK(length >= 256 ? crc == DECOD_OK && count == n
                           : crc == DECOD_E_INVALID_BUFFER && count == 0);

  for (uint32_t i : {index, 0u, n == 0 ? 0 : n - 1, n}) {
    const uint8_t *r = nullptr;
    const uint32_t rc = decod_locateDATransitionPD(api.base, i, &r);
    if (n == 0 || i >= n) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && r == nullptr);
    } else if (uint64_t{length} < DECOD_TRANSITION_PD_RECORD_SIZE * (uint64_t{n} - 1) + 256) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && r == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK &&
                 r == api.base + 72 + DECOD_TRANSITION_PD_RECORD_SIZE * uint64_t{i} &&
                 api.holds(r, DECOD_TRANSITION_PD_RECORD_SIZE));
    }
  }
  const uint8_t *r = nullptr;
  FUZZ_CHECK(decod_locateDATransitionPD(nullptr, index, &r) == DECOD_E_NOT_FOUND && r == nullptr);
}

// ---- capacity arithmetic ----------------------------------------------------------------------

// The drive-count factor of a level as a signed number; `known` is false for levels without one.
int64_t factorOf(uint16_t level, uint16_t n, uint16_t x, bool &known) {
  known = true;
  switch (level) {
    case 0x00:
    case 0x0A:
      return n;
    case 0x05:
      return int64_t{n} - 1;
    case 0x50:
      return int64_t{n} - x;
    case 0x51:
      return int64_t{n / 2} - 1;
    default:
      known = false;
      return 0;
  }
}

bool mirrored(uint16_t level) { return level == 0x01 || level == 0x10 || level == 0x5F; }
bool served(uint16_t level) {
  return mirrored(level) || level == 0x00 || level == 0x0A || level == 0x05 || level == 0x50 ||
         level == 0x51;
}

// The logical size of a partition; `defined` is false where the rules leave the result open
// (no rounding unit, a doubled unit that does not fit, a negative factor).
uint64_t partitionToLog(uint64_t p, uint16_t n, uint16_t level, uint16_t x, uint32_t unit,
                        bool &defined) {
  defined = true;
  const uint64_t u = level == 0x5F ? 2 * uint64_t{unit} : unit;
  if (u == 0 || u > 0xFFFFFFFFu) {
    defined = false;
    return 0;
  }
  if (!served(level)) return 0;
  p = p / u * u;
  if (mirrored(level)) return (uint64_t{n} * p) >> 1;
  bool known = false;
  const int64_t k = factorOf(level, n, x, known);
  if (k < 0) defined = false;
  return static_cast<uint64_t>(k) * p;
}

uint64_t logToPartitionNoRounding(uint64_t l, uint16_t n, uint16_t level, uint16_t x,
                                  bool &defined) {
  defined = true;
  if (!served(level)) return 0;
  uint64_t q = 0;
  if (mirrored(level)) {
    if (n == 0) return defined = false, 0;
    q = (2 * l) / n;
  } else {
    bool known = false;
    const int64_t k = factorOf(level, n, x, known);
    if (k <= 0) return defined = false, 0;
    q = l / static_cast<uint64_t>(k);
  }
  return q == 0 ? 1 : q;
}

void arithmetic(uint64_t size, uint16_t n, uint16_t level, uint16_t x, uint32_t unit) {
  bool defined = false;
  uint64_t want = partitionToLog(size, n, level, x, unit, defined);
  uint64_t got = decod_convertPartitionSizeToLogSize(size, n, level, x, unit);
  if (defined) FUZZ_CHECK(got == want);
  got = decod_convertPhySizeToLogSize(size, n, level, x, unit);
  if (n != 0) {
    want = partitionToLog(size / n, n, level, x, unit, defined);
    if (defined) FUZZ_CHECK(got == want);
  }
  bool rounded = false;
  const uint64_t p = logToPartitionNoRounding(size, n, level, x, rounded);
  got = decod_logSizeToPartitionSizeNoRounding(size, n, level, x);
  if (rounded) FUZZ_CHECK(got == p);
  const uint64_t u = level == 0x5F ? 2 * uint64_t{unit} : unit;
  got = decod_convertLogSizeToPartitionSize(size, n, level, x, unit);
  const uint64_t phy = decod_convertLogSizeToPhySize(size, n, level, x, unit);
  if (rounded && u != 0 && u <= 0xFFFFFFFFu) {
    const uint64_t up = p % u == 0 ? p : (p + u) / u * u;
    FUZZ_CHECK(got == up && phy == up * n);
  }
  if (!served(level) && u != 0) FUZZ_CHECK(got == 0 && phy == 0);

  // Automatic level and axles.
  const uint32_t count = uint32_t{n} | (uint32_t{x} << 16 & 0x10000);
  uint8_t autoLevel = 0xEE;
  uint16_t autoAxles = 0xEEEE;
  const uint32_t arc = decod_getAutoRaidLevelAndAxle(count, &autoLevel, &autoAxles);
  if (count == 0 || count > 256) {
    FUZZ_CHECK(arc == DECOD_E_INVALID_DRIVE_COUNT && autoLevel == 0xEE && autoAxles == 0xEEEE);
  } else {
    FUZZ_CHECK(arc == DECOD_OK);
    FUZZ_CHECK(autoLevel == (count == 1 ? 0x00 : count == 2 ? 0x01 : count <= 16 ? 0x05 : 0x50));
    FUZZ_CHECK(autoAxles == (count <= 16 ? 1 : (count + 15) >> 4));
  }
  const auto low = static_cast<uint8_t>(level);
  uint16_t axles = 0xEEEE;
  FUZZ_CHECK(decod_getAutoAxle(count, low, &axles) == DECOD_OK);
  const uint32_t wantAxles = low == 0x10 || low == 0x51 ? 2
                             : low != 0x50              ? 1
                             : count < 16               ? 2
                             : count < 128              ? (count + 7) >> 3
                                                        : (count + 15) >> 4;
  FUZZ_CHECK(axles == static_cast<uint16_t>(wantAxles));
  const uint8_t valid = decod_isValidAxle(level, x, n);
  checkBool(valid);
  if (level == 0x10) FUZZ_CHECK(valid == (x == 2));
  if (level == 0x50 && x != 0) FUZZ_CHECK(valid == (n / x >= 3 && n / x <= 16));
  if (level == 0x51) FUZZ_CHECK(valid == (x == 2 && n <= 32));
  if (level != 0x10 && level != 0x50 && level != 0x51) FUZZ_CHECK(valid == 1);

  // Supported levels for a drive count, as codes, as a test and as text of short names.
  std::vector<uint16_t> levels;
  if (count >= 1) levels.push_back(0x00);
  if (count == 1) levels.push_back(0x0A);
  if (count >= 2) {
    if (count % 2 == 0) levels.push_back(0x01);
    if (count >= 3 && count <= 16) levels.push_back(0x05);
    if (count % 2 == 0 && count >= 4) levels.push_back(0x10);
    if (count >= 6) levels.push_back(0x50);
    levels.push_back(0x5F);
  }
  std::unique_ptr<uint16_t[]> list(new uint16_t[DECOD_MAX_SUPPORTED_RAID_LEVELS]);
  uint32_t listed = 0xC0FFEE;
  decod_getSupportedRAIDLevels(count, list.get(), &listed);
  FUZZ_CHECK(listed == levels.size());
  for (uint32_t i = 0; i < listed; ++i) FUZZ_CHECK(list[i] == levels[i]);
  bool supported = false;
  for (uint16_t l : levels) supported = supported || l == level;
  FUZZ_CHECK(decod_isSupportedRAIDLevel(level, count) == supported);
  static constexpr struct {
    uint16_t code;
    const char *name;
  } kShort[] = {{0x00, "0"},  {0x01, "1"},  {0x05, "5"}, {0x0A, "JBOD"},
                {0x10, "10"}, {0x50, "50"}, {0x5F, "1E"}};
  std::string text;
  for (uint16_t l : levels) {
    for (const auto &s : kShort)
      if (s.code == l) text += (text.empty() ? "" : " ") + std::string(s.name);
  }
  Room room(DECOD_ROOM_SUPPORTEDRAIDLEVELS);
  decod_getStringSupportedRAIDLevels(room.text(), count);
  FUZZ_CHECK(room.equals(text.c_str()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint16_t id = in.u16();
  const uint32_t index = in.u32();
  const uint64_t capacity = in.u64();
  const uint16_t n = in.u16();
  const uint16_t level = in.u16();
  const uint16_t x = in.u16();
  const uint32_t unit = in.u32();
  arithmetic(capacity, n, level, x, unit);
  settingsAndArrayInfo(in.rest(), in.restSize(), id);
  transitions(in.rest(), in.restSize(), index);
  return 0;
}
