// SPDX-License-Identifier: MIT
// Single-bit tests of node, port, SLP and iSNS flag values.
#include <gtest/gtest.h>

#include "decod.h"

namespace {

// Each flag function is paired with the bit it should test and is called with values that isolate
// that bit. Two table types are needed because node and port functions take 32-bit values while
// SLP and iSNS functions take 8-bit ones. Each table has its own test loop, so a new function is
// covered by adding a row to the table that matches its argument type.
struct Wide {
  const char *name;
  uint8_t (*test)(uint32_t);
  unsigned bit;
};

const Wide kNodeFlags[] = {
    {"NodeEnabled", decod_isiSCSINodeEnabled, 0},
    {"NodeImmediateDataEnabled", decod_isiSCSINodeImmediateDataEnabled, 0},
    {"PortMarkerEnabled", decod_isiSCSIPortMarkerEnabled, 0},
    {"NodeInitialR2TEnabled", decod_isiSCSINodeInitialR2TEnabled, 1},
    {"NodeHeaderDigestEnabled", decod_isiSCSINodeHeaderDigestEnabled, 2},
    {"DeviceAccessControlEnabled", decod_isiSCSIDeviceAccessControlEnabled, 2},
    {"NodeDataDigestEnabled", decod_isiSCSINodeDataDigestEnabled, 3},
    {"NodeUniChapAuthEnabled", decod_isiSCSINodeUniChapAuthEnabled, 4},
    {"NodeAccessControlEnabled", decod_isiSCSINodeAccessControlEnabled, 5},
    {"NodeDataPDUInorderEnabled", decod_isiSCSINodeDataPDUInorderEnabled, 6},
    {"NodeDataSeqInorderEnabled", decod_isiSCSINodeDataSeqInorderEnabled, 7},
    {"NodeBiChapAuthEnabled", decod_isiSCSINodeBiChapAuthEnabled, 8},
};

struct Narrow {
  const char *name;
  uint8_t (*test)(uint8_t);
  unsigned bit;
};

const Narrow kDiscoveryFlags[] = {
    {"SLPUseDA", decod_isSLPUseDA, 0},       {"SLPSAEnabled", decod_isSLPSAEnabled, 1},
    {"SLPAutoDAIP", decod_isSLPAutoDAIP, 2}, {"ISNSEnabled", decod_isISNSEnabled, 0},
    {"ISNSAutoIP", decod_isISNSAutoIP, 1},   {"ISNSEsiEnabled", decod_isISNSEsiEnabled, 2},
};

}  // namespace

TEST(IscsiFlags, EachNodeAndPortTestSeesOnlyItsBit) {
  for (const Wide &flag : kNodeFlags) {
    SCOPED_TRACE(flag.name);
    const uint32_t mine = 1u << flag.bit;
    // The result must be exactly 1, not the masked value: for bit 8 the mask is 0x100, which would
    // become 0 in the uint8_t return.
    EXPECT_EQ(flag.test(mine), 1);
    EXPECT_EQ(flag.test(0xFFFFFFFFu), 1);
    EXPECT_EQ(flag.test(0), 0);
    EXPECT_EQ(flag.test(~mine), 0);
    // Bit 8 is the one table entry outside the low byte, so 0x100 and 0xFF give opposite answers
    // for it and for bits 0 to 7. A row with a bit above 8 would not fit these two expectations.
    EXPECT_EQ(flag.test(0x100), flag.bit == 8 ? 1 : 0);
    EXPECT_EQ(flag.test(0xFF), flag.bit == 8 ? 0 : 1);
  }
}

TEST(IscsiFlags, EachDiscoveryTestSeesOnlyItsBit) {
  for (const Narrow &flag : kDiscoveryFlags) {
    SCOPED_TRACE(flag.name);
    const auto mine = static_cast<uint8_t>(1u << flag.bit);
    EXPECT_EQ(flag.test(mine), 1);
    EXPECT_EQ(flag.test(0xFF), 1);
    EXPECT_EQ(flag.test(0), 0);
    // The operand of ~ is promoted to int, so the cast brings the complement back to 8 bits: 0x02
    // gives 0xFD.
    EXPECT_EQ(flag.test(static_cast<uint8_t>(~mine)), 0);
    // 0x05 sets bits 0 and 2, leaving bit 1 as the one table bit that is clear.
    EXPECT_EQ(flag.test(0x05), flag.bit == 1 ? 0 : 1);
  }
}
