// SPDX-License-Identifier: MIT
// Field-replaceable unit information: a 256-byte block at the start of the payload that opens
// with the signature "QX", and the names of FRU types.
#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"
#include "text/tables.hpp"

using namespace decod;

namespace {

constexpr uint32_t kSignatureSize = DECOD_FRU_INFO_SIGNATURE_WIDTH;
constexpr uint8_t kSignature[kSignatureSize] = {'Q', 'X'};
constexpr uint32_t kFruInfoSize = DECOD_FRU_INFO_SIZE;

constexpr const char *kFruTypes[] = {"MB",  "SEP", "BBU",         "COOLING UNIT",
                                     "PSU", "BP",  "DAUGHTERCARD"};

}  // namespace

extern "C" {

// The signature is tested before the length: a block that carries it is handed back even when
// the payload is too short for all of it, and the result then says so.
uint32_t decod_locateFruInfo(const uint8_t *buffer, const uint8_t **fruInfo) {
  if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
  const BufferView view = viewOf(buffer);
  if (view.payloadLength < kSignatureSize) return DECOD_E_INVALID_BUFFER;
  const uint8_t *block = view.payload();
  if (block[0] != kSignature[0] || block[1] != kSignature[1]) return DECOD_E_INVALID_BUFFER;
  *fruInfo = block;
  if (view.payloadLength < kFruInfoSize) return DECOD_E_INVALID_BUFFER;
  return DECOD_OK;
}

const char *decod_getStringFruType(uint16_t fruType) { return textOf(kFruTypes, fruType); }

}  // extern "C"
