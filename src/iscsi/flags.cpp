// SPDX-License-Identifier: MIT
// Single-bit tests of iSCSI flag values: node and port flags (32 bits), SLP and iSNS discovery
// flags (one byte). Several names test the same bit.
#include "decod.h"

namespace {

// Moves the wanted bit down to position 0 and masks off the rest, so the result is exactly 0 or 1:
// flags 0x24 with bit 5 gives 1, with bit 3 gives 0. `bit` must stay below 32, since a longer
// shift is undefined.
constexpr uint8_t bitOf(uint32_t flags, unsigned bit) {
  return static_cast<uint8_t>((flags >> bit) & 1u);
}

}  // namespace

extern "C" {

uint8_t decod_isiSCSINodeEnabled(uint32_t flags) { return bitOf(flags, 0); }
uint8_t decod_isiSCSINodeImmediateDataEnabled(uint32_t flags) { return bitOf(flags, 0); }
uint8_t decod_isiSCSIPortMarkerEnabled(uint32_t flags) { return bitOf(flags, 0); }
uint8_t decod_isiSCSINodeInitialR2TEnabled(uint32_t flags) { return bitOf(flags, 1); }
uint8_t decod_isiSCSINodeHeaderDigestEnabled(uint32_t flags) { return bitOf(flags, 2); }
// Shares bit 2 with the header digest test, so 0x4 yields 1 from both; the caller must know which
// kind of flags it holds.
uint8_t decod_isiSCSIDeviceAccessControlEnabled(uint32_t flags) { return bitOf(flags, 2); }
uint8_t decod_isiSCSINodeDataDigestEnabled(uint32_t flags) { return bitOf(flags, 3); }
uint8_t decod_isiSCSINodeUniChapAuthEnabled(uint32_t flags) { return bitOf(flags, 4); }
uint8_t decod_isiSCSINodeAccessControlEnabled(uint32_t flags) { return bitOf(flags, 5); }
uint8_t decod_isiSCSINodeDataPDUInorderEnabled(uint32_t flags) { return bitOf(flags, 6); }
uint8_t decod_isiSCSINodeDataSeqInorderEnabled(uint32_t flags) { return bitOf(flags, 7); }
// Bit 8 lies above the low byte: flags narrowed to 8 bits beforehand would give 0 here even for
// 0x100.
uint8_t decod_isiSCSINodeBiChapAuthEnabled(uint32_t flags) { return bitOf(flags, 8); }

uint8_t decod_isSLPUseDA(uint8_t flags) { return bitOf(flags, 0); }
uint8_t decod_isSLPSAEnabled(uint8_t flags) { return bitOf(flags, 1); }
uint8_t decod_isSLPAutoDAIP(uint8_t flags) { return bitOf(flags, 2); }

// An SLP byte passed here is answered without an error, as both families use bits 0 to 2.
uint8_t decod_isISNSEnabled(uint8_t flags) { return bitOf(flags, 0); }
uint8_t decod_isISNSAutoIP(uint8_t flags) { return bitOf(flags, 1); }
uint8_t decod_isISNSEsiEnabled(uint8_t flags) { return bitOf(flags, 2); }

}  // extern "C"
