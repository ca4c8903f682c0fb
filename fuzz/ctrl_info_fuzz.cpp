// SPDX-License-Identifier: MIT
// Controller information buffers: the count and both locates on any buffer, checked against an
// independent walk of the entries.
//
// Input: u16 controller index, u16 key, u8 (bit 0: ask the precise locate for index + 0x10000),
// then the API buffer (payload length from the input, buffer size = its real size).
#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

// The entries that lie wholly inside the payload, in order; `visit(offset, key, length)`.
template <typename Visit>
void eachEntry(const Api &api, Visit &&visit) {
  const uint64_t end = api.payloadLength();
  for (uint64_t o = 0; o + 4 <= end;) {
    const uint8_t *head = api.payload() + o;
    const uint16_t length = rd16(head + 2);
    if (o + 4 + length > end) return;
    visit(o, rd16(head), length);
    o += 4 + uint64_t{length};
  }
}

// An entry carries a controller index when it is not empty and both index bytes lie in the payload.
bool ownerOf(const Api &api, uint64_t offset, uint16_t length, uint16_t &owner) {
  if (length == 0 || offset + 6 > api.payloadLength()) return false;
  owner = rd16(api.payload() + offset + 4);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint16_t ctrl = in.u16();
  const uint16_t key = in.u16();
  const bool wide = in.u8() & 1;
  Block block(in.rest(), in.restSize());
  const Api api{block.data(), block.size()};
  const uint8_t *buf = block.data();
  const uint32_t bufSize = block.size32();

  // Null pointers, in the order of the checks: the buffer first, then the out-pointer.
  uint32_t count = 0xC0FFEE;
  FUZZ_CHECK(decod_getBufferCountCtrlInfo(nullptr, bufSize, &count) == DECOD_E_INVALID_PARAM);
  const WalkRun walked = runWalk(
      api, [&](const uint8_t **cursor) { return decod_walkCtrlInfo(buf, bufSize, cursor); });
  const uint32_t nullOut = decod_getBufferCountCtrlInfo(buf, bufSize, nullptr);
  FUZZ_CHECK(nullOut == (api.fits() ? DECOD_E_INVALID_PARAM : DECOD_E_INVALID_BUFFER));

  const uint32_t rc = decod_getBufferCountCtrlInfo(buf, bufSize, &count);
  if (!api.fits()) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(count == 0xC0FFEE);
    const uint8_t *entry = nullptr;
    FUZZ_CHECK(decod_locateBufferCtrlInfo(buf, bufSize, ctrl, key, &entry) ==
               DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(decod_locateBufferCtrlInfoPrecise(buf, bufSize, ctrl, key, &entry) ==
               DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(entry == nullptr);
    FUZZ_CHECK(walked.offsets.empty() && walked.endCode == DECOD_E_INVALID_BUFFER);
    return 0;
  }
  FUZZ_CHECK(rc == DECOD_OK);

  // The count is the number of runs of equal consecutive controller indices.
  uint32_t runs = 0;
  uint16_t last = 0xFFFF;
  eachEntry(api, [&](uint64_t o, uint16_t, uint16_t length) {
    uint16_t owner = 0;
    if (ownerOf(api, o, length, owner) && owner != last) {
      ++runs;
      last = owner;
    }
  });
  FUZZ_CHECK(count == runs);

  // The walk visits every entry that carries a controller index, in order, and nothing else.
  std::vector<uint64_t> owned;
  eachEntry(api, [&](uint64_t o, uint16_t, uint16_t length) {
    uint16_t owner = 0;
    if (ownerOf(api, o, length, owner)) owned.push_back(64 + o);
  });
  FUZZ_CHECK(walked.offsets == owned && walked.endCode == DECOD_E_NOT_FOUND);

  // The locate hands back the head of the first entry with the key and an index at or above.
  const uint8_t *found = nullptr;
  const uint32_t lrc = decod_locateBufferCtrlInfo(buf, bufSize, ctrl, key, &found);
  // Reference: the first entry that qualifies, once counting only entries with an index of
  // their own and once letting an empty entry match on the two bytes behind its head (whether
  // an empty entry can match is the library's choice; either answer is sound).
  const uint8_t *strict = nullptr;
  const uint8_t *loose = nullptr;
  eachEntry(api, [&](uint64_t o, uint16_t k, uint16_t length) {
    if (k != key || o + 6 > api.payloadLength() || rd16(api.payload() + o + 4) < ctrl) return;
    if (loose == nullptr) loose = api.payload() + o;
    if (strict == nullptr && length != 0) strict = api.payload() + o;
  });
  if (lrc == DECOD_OK) {
    FUZZ_CHECK(api.holds(found, 6));
    FUZZ_CHECK(found != nullptr && (found == strict || found == loose));
  } else {
    FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND);
    FUZZ_CHECK(found == nullptr);
    FUZZ_CHECK(strict == nullptr);
  }

  // The precise locate: the same search, then the exact index (never above 0xFFFF).
  const uint32_t wantIndex = wide ? uint32_t{ctrl} + 0x10000u : ctrl;
  const uint8_t *precise = nullptr;
  const uint32_t prc = decod_locateBufferCtrlInfoPrecise(buf, bufSize, wantIndex, key, &precise);
  if (prc == DECOD_OK) {
    FUZZ_CHECK(!wide);
    FUZZ_CHECK(lrc == DECOD_OK && precise == found);
    FUZZ_CHECK(rd16(precise + 4) == ctrl);
  } else {
    FUZZ_CHECK(prc == DECOD_E_NOT_FOUND);
    FUZZ_CHECK(precise == nullptr);
    FUZZ_CHECK(wide || lrc != DECOD_OK || rd16(found + 4) != ctrl);
  }
  FUZZ_CHECK(decod_locateBufferCtrlInfo(buf, bufSize, ctrl, key, nullptr) == DECOD_E_INVALID_PARAM);
  return 0;
}
