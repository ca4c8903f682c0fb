// SPDX-License-Identifier: MIT
// Spare drive buffers: the count, the next-record walk and the walk of the spares that serve one
// disk array, checked against an independent walk of the records; and the spare texts.
//
// Input: u32 previous offset, u32 disk array ID, u32 spare type or flags value, u8 background
// activity state, u8 rebuild type, then the API buffer (payload length from the input, buffer
// size = its real size).
#include <vector>

#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

constexpr uint32_t kUntouched = 0xC0FFEE;

struct Spare {
  uint64_t offset;  // buffer offset
  uint64_t length;
};

// The spare records up to the first that does not fit: 132 bytes, or 128 + 4 × K for a
// dedicated spare listing K ≥ 1 arrays.
std::vector<Spare> spareRecords(const Api &api) {
  std::vector<Spare> out;
  const uint64_t end = 64 + uint64_t{api.payloadLength()};
  for (uint64_t pos = 64; pos < end;) {
    uint64_t q = pos + 56;
    if (q >= end) break;
    const uint8_t *r = api.base + pos;
    const uint32_t k = rd32(r + 48);
    if (r[40] == 2 && k >= 1) {
      q = pos + 52 + 4 * uint64_t{k};
      if (q >= end) break;
    }
    q += 76;
    if (q > end) break;
    out.push_back({pos, q - pos});
    pos = q;
  }
  return out;
}

// Whether a spare serves the array: a global one always; any other when its list names the
// array. A record of a type other than 2 holds one list slot whatever its K says, so the library
// may compare only that slot or, staying inside the record, up to K of them: `low` and `high`
// bracket the two readings.
void serves(const uint8_t *r, uint64_t length, uint32_t array, bool &low, bool &high) {
  if (r[40] == 3) {
    low = high = true;
    return;
  }
  const uint32_t k = rd32(r + 48);
  low = high = false;
  for (uint64_t j = 0; j < k && 52 + 4 * j + 4 <= length; ++j) {
    const bool match = rd32(r + 52 + 4 * j) == array;
    if (r[40] == 2 || j == 0) low = low || match;
    high = high || match;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint32_t prev = in.u32();
  const uint32_t array = in.u32();
  const uint32_t value = in.u32();
  const uint8_t bgaState = in.u8();
  const uint8_t rebuildType = in.u8();
  Block block(in.rest(), in.restSize());
  const Api api{block.data(), block.size()};
  const uint8_t *buf = block.data();
  const uint32_t bufSize = block.size32();

  // Texts and tests of spare values.
  FUZZ_CHECK(std::strcmp(decod_getStringSpareType(value), value == 3   ? "Global"
                                                          : value == 2 ? "Dedicated"
                                                                       : "Unknown") == 0);
  FUZZ_CHECK(decod_isSpareDedicated(value) == (value == 2));
  FUZZ_CHECK(decod_isSpareTemporary(value) == ((value >> 17) & 1));
  static constexpr const char *kStates[7] = {"Unknown",   "Running",   "Queued", "Paused",
                                             "Completed", "PausedInQ", "Yielded"};
  FUZZ_CHECK(std::strcmp(decod_getStringBGAState(bgaState), bgaState == 0xFF ? "Inactive"
                                                            : bgaState <= 6  ? kStates[bgaState]
                                                                             : "Unknown") == 0);
  static constexpr const char *kRebuild[3] = {"Rebuild", "Transition", "PDM"};
  FUZZ_CHECK(std::strcmp(decod_getStringRebuildType(rebuildType),
                         rebuildType <= 2 ? kRebuild[rebuildType] : "Unknown") == 0);

  uint32_t count = kUntouched, length = kUntouched;
  const uint8_t *record = nullptr;
  FUZZ_CHECK(decod_getBufferCountSpareInfo(buf, bufSize, nullptr) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_getBufferCountSpareInfo(nullptr, bufSize, &count) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferNextSpareInfo(nullptr, bufSize, 0, &record, &length) ==
             DECOD_E_INVALID_PARAM);
  // The per-array search reports every failure of the buffer check as not found.
  FUZZ_CHECK(decod_locateBufferNextSpareInfoOfArray(nullptr, bufSize, 0, array, &record, &length) ==
             DECOD_E_NOT_FOUND);
  const uint32_t crc = decod_getBufferCountSpareInfo(buf, bufSize, &count);
  if (!api.fits()) {
    FUZZ_CHECK(crc == DECOD_E_INVALID_BUFFER && count == kUntouched);
    FUZZ_CHECK(decod_locateBufferNextSpareInfo(buf, bufSize, prev, &record, &length) ==
               DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(decod_locateBufferNextSpareInfoOfArray(buf, bufSize, prev, array, &record,
                                                      &length) == DECOD_E_NOT_FOUND);
    FUZZ_CHECK(record == nullptr && length == kUntouched);
    FUZZ_CHECK(decod_walkSpareInfo(buf, bufSize, &record, &length) == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(record == nullptr && length == kUntouched);
    return 0;
  }
  FUZZ_CHECK(decod_locateBufferNextSpareInfo(buf, bufSize, 0, nullptr, &length) ==
             DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferNextSpareInfo(buf, bufSize, 0, &record, nullptr) ==
             DECOD_E_INVALID_PARAM);

  // The count equals the number of records the next-record walk hands back.
  const std::vector<Spare> spares = spareRecords(api);
  FUZZ_CHECK(crc == DECOD_OK && count == spares.size());
  // The walk steps through the same records, with the same lengths.
  {
    std::vector<uint32_t> lengths;
    const WalkRun run = runWalk(api, [&](const uint8_t **cursor) {
      uint32_t walkedLength = 0;
      const uint32_t rc = decod_walkSpareInfo(buf, bufSize, cursor, &walkedLength);
      if (rc == DECOD_OK) lengths.push_back(walkedLength);
      return rc;
    });
    FUZZ_CHECK(run.endCode == DECOD_E_NOT_FOUND && run.offsets.size() == spares.size());
    for (size_t i = 0; i < spares.size(); ++i)
      FUZZ_CHECK(run.offsets[i] == spares[i].offset && lengths[i] == spares[i].length);
  }
  // The per-array walk hands back what the per-array locate does from the record found last.
  {
    const WalkRun run = runWalk(api, [&](const uint8_t **cursor) {
      uint32_t walkedLength = 0;
      return decod_walkSpareInfoOfArray(buf, bufSize, array, cursor, &walkedLength);
    });
    FUZZ_CHECK(run.endCode == DECOD_E_NOT_FOUND);
    uint32_t from = 0;
    for (size_t i = 0;; ++i) {
      const uint8_t *served = nullptr;
      uint32_t servedLength = 0;
      if (decod_locateBufferNextSpareInfoOfArray(buf, bufSize, from, array, &served,
                                                 &servedLength) != DECOD_OK) {
        FUZZ_CHECK(i == run.offsets.size());
        break;
      }
      from = static_cast<uint32_t>(api.offsetOf(served));
      FUZZ_CHECK(i < run.offsets.size() && run.offsets[i] == from);
    }
  }
  uint32_t at = 0;
  for (size_t i = 0;; ++i) {
    record = nullptr;
    const uint32_t rc = decod_locateBufferNextSpareInfo(buf, bufSize, at, &record, &length);
    if (rc != DECOD_OK) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && record == nullptr && i == spares.size());
      break;
    }
    FUZZ_CHECK(i < spares.size() && api.offsetOf(record) == spares[i].offset &&
               length == spares[i].length);
    FUZZ_CHECK(api.holds(record, length));
    at = static_cast<uint32_t>(api.offsetOf(record));
  }

  // The spares of one array, from the previous offset on: the first that serves it.
  const Spare *sure = nullptr;  // first record that serves under the narrow reading
  const Spare *firstMaybe = nullptr;
  for (const Spare &s : spares) {
    if (s.offset <= prev) continue;
    bool low = false, high = false;
    serves(buf + s.offset, s.length, array, low, high);
    if (firstMaybe == nullptr && high) firstMaybe = &s;
    if (sure == nullptr && low) sure = &s;
  }
  record = nullptr;
  length = kUntouched;
  const uint32_t rc =
      decod_locateBufferNextSpareInfoOfArray(buf, bufSize, prev, array, &record, &length);
  if (rc == DECOD_OK) {
    FUZZ_CHECK(firstMaybe != nullptr);
    const uint64_t offset = api.offsetOf(record);
    FUZZ_CHECK(offset >= firstMaybe->offset && (sure == nullptr || offset <= sure->offset));
    bool low = false, high = false;
    serves(record, length, array, low, high);
    FUZZ_CHECK(high);
    bool known = false;
    for (const Spare &s : spares) known = known || (s.offset == offset && s.length == length);
    FUZZ_CHECK(known);
  } else {
    FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && record == nullptr && length == kUntouched);
    FUZZ_CHECK(sure == nullptr);
  }
  return 0;
}
