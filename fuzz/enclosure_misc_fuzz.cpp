// SPDX-License-Identifier: MIT
// Missing drive, FRU information and network settings buffers.
//
// The missing drive count and the FRU locate take no buffer size and trust the payload length,
// so for them it is set to what the block holds; the network settings locate takes the real
// size and the payload length from the input. Input: u16 settings kind (taken as 4 or 5 when bit
// 15 is set, else as given), u32 owner index, u32 port ID, then the buffer.
#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

void missingDrivesAndFru(const uint8_t *data, size_t size) {
  Block block = trustedBuffer(data, size);
  const Api api{block.data(), block.size()};
  const uint32_t length = api.payloadLength();

  FUZZ_CHECK(decod_getNumOfMissingPD(nullptr) == 0);
  const uint32_t n = length >= 256 ? rd16(api.base + 66) : 0;
  const bool holds = length >= 256 && uint64_t{length} >= 8 + 248 * uint64_t{n};
  FUZZ_CHECK(decod_getNumOfMissingPD(api.base) == (holds ? n : 0));
  // The walk visits the counted records back to back behind the 8-byte head; where the count
  // gives 0 the walk fails at once: the buffer's fault when the payload lacks even the head or
  // the records its count names, else the end of no records.
  FUZZ_CHECK(decod_walkMissingPD(nullptr, nullptr) == DECOD_E_INVALID_BUFFER);
  const WalkRun walked =
      runWalk(api, [&](const uint8_t **cursor) { return decod_walkMissingPD(api.base, cursor); });
  FUZZ_CHECK(walked.offsets.size() == (holds ? n : 0));
  for (size_t i = 0; i < walked.offsets.size(); ++i)
    FUZZ_CHECK(walked.offsets[i] == 72 + 248 * uint64_t{i});
  const bool broken = length < 8 || (length >= 256 && !holds);
  FUZZ_CHECK(walked.endCode == (broken ? DECOD_E_INVALID_BUFFER : DECOD_E_NOT_FOUND));

  const uint8_t *fru = nullptr;
  FUZZ_CHECK(decod_locateFruInfo(nullptr, &fru) == DECOD_E_INVALID_BUFFER && fru == nullptr);
  const uint32_t rc = decod_locateFruInfo(api.base, &fru);
  const bool signature = length >= 2 && api.base[64] == 'Q' && api.base[65] == 'X';
  if (!signature) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && fru == nullptr);
  } else {
    // The pointer is stored whenever the signature matches, also for a short block.
    FUZZ_CHECK(fru == api.payload());
    FUZZ_CHECK(rc == (length >= 256 ? DECOD_OK : DECOD_E_INVALID_BUFFER));
  }
}

void networkSettings(const uint8_t *data, size_t size, uint16_t kind, uint32_t owner,
                     uint32_t port) {
  Block block(data, size);
  const Api api{block.data(), block.size()};
  const uint8_t *b = api.base;
  const uint32_t bufSize = block.size32();
  const uint8_t *record = nullptr;
  FUZZ_CHECK(decod_locateNetworkSettings(nullptr, bufSize, kind, owner, port, &record) ==
             DECOD_E_INVALID_PARAM);
  const uint32_t rc = decod_locateNetworkSettings(b, bufSize, kind, owner, port, &record);
  if (!api.fits()) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && record == nullptr);
    return;
  }
  if (kind != 4 && kind != 5) {
    FUZZ_CHECK(rc == DECOD_E_NETWORK_PORT_NOT_FOUND && record == nullptr);
    return;
  }
  const uint64_t length = api.payloadLength();
  const uint64_t stride = kind == 4 ? 152 : 144;
  // Exact where everything the search reads lies in the payload; otherwise not finding, or a
  // record that does lie in it, are the only sound answers.
  const bool headIn = length >= (kind == 4 ? 8u : 6u);
  const bool headMatches = headIn && rd16(b + 64) == kind && uint32_t{rd16(b + 68)} == owner;
  const uint64_t n = kind == 4 ? (headIn ? rd16(b + 70) : 0) : 1;
  const bool allIn = headIn && length >= 8 + stride * n;
  const uint8_t *expected = nullptr;
  for (uint64_t i = 0; headMatches && i < n && expected == nullptr; ++i) {
    const uint8_t *r = b + 72 + stride * i;
    if (!api.holds(r, stride)) break;
    if (uint32_t{rd16(r)} == port) expected = r;
  }
  if (rc == DECOD_OK) {
    FUZZ_CHECK(headMatches && record == expected && api.holds(record, stride));
  } else {
    FUZZ_CHECK(rc == DECOD_E_NETWORK_PORT_NOT_FOUND && record == nullptr);
    FUZZ_CHECK(expected == nullptr || !allIn);
  }

  // The walk: the n records back to back from offset 72 where the entry matches and the payload
  // holds them all, else the locate's code at once; the record located is one of those walked.
  FUZZ_CHECK(decod_walkNetworkSettings(nullptr, bufSize, kind, owner, nullptr) ==
             DECOD_E_INVALID_PARAM);
  const WalkRun walked = runWalk(api, [&](const uint8_t **cursor) {
    return decod_walkNetworkSettings(b, bufSize, kind, owner, cursor);
  });
  const bool runs = headMatches && allIn;
  FUZZ_CHECK(walked.offsets.size() == (runs ? n : 0));
  for (size_t i = 0; i < walked.offsets.size(); ++i)
    FUZZ_CHECK(walked.offsets[i] == 72 + stride * uint64_t{i});
  FUZZ_CHECK(walked.endCode == (runs ? DECOD_E_NOT_FOUND : DECOD_E_NETWORK_PORT_NOT_FOUND));
  if (rc == DECOD_OK) {
    const uint8_t *cursor = record;
    const uint32_t step = decod_walkNetworkSettings(b, bufSize, kind, owner, &cursor);
    const uint64_t next = api.offsetOf(record) + stride;
    FUZZ_CHECK(step == (next < 72 + stride * n ? DECOD_OK : DECOD_E_NOT_FOUND));
    FUZZ_CHECK(step != DECOD_OK || api.offsetOf(cursor) == next);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint16_t rawKind = in.u16();
  const uint16_t kind = rawKind & 0x8000 ? static_cast<uint16_t>(4 + (rawKind & 1)) : rawKind;
  const uint32_t owner = in.u32();
  const uint32_t port = in.u32();
  missingDrivesAndFru(in.rest(), in.restSize());
  networkSettings(in.rest(), in.restSize(), kind, owner, port);
  return 0;
}
