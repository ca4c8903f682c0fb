// SPDX-License-Identifier: MIT
// Each C++ status and flag test calls its own C test: a test wired to another function, or to the
// wrong width, gives another answer for one of the inputs (every single bit, and the byte values
// the state bytes take).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "decod.hpp"

namespace {

// Compares each C++ predicate with its C counterpart over one shared list of inputs. A table row
// holds a name and two function pointers, and the loop at the end feeds both the same values and
// expects the same answer. Agreement alone would also hold for two functions that always say no,
// so each row must in addition get a yes from the C side at least once. Adding a predicate takes
// one more row with the right parameter width in both casts.
struct Pair {
  // Used only to label failures, through the trace in the loop.
  const char *name;
  // A plain function pointer is enough because the lambdas in the table capture nothing. The
  // uint32_t parameter gives the 8-bit and 32-bit predicates one common signature.
  bool (*cpp)(uint32_t);
  // Returns bool although the C functions' results are tested against 0: the wrapper does that
  // conversion, so any nonzero result counts as yes and compares equal to true.
  bool (*c)(uint32_t);
};

TEST(FlagTests, EachGivesItsCTestsAnswer) {
  // The cast in each wrapper sets the width the predicate sees. A uint8_t row keeps only the low
  // byte, so 0x100 reaches both sides as 0 and 0xFFFFFFFF as 0xFF; a uint32_t row passes the value
  // unchanged. Both casts in a row must agree, or the two sides would be asked about different
  // values.
  const Pair pairs[] = {
      {"is_logdrv_online", [](uint32_t v) { return decod::is_logdrv_online(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvOnline(static_cast<uint32_t>(v)) != 0; }},
      {"is_logdrv_critical", [](uint32_t v) { return decod::is_logdrv_critical(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvCritical(static_cast<uint32_t>(v)) != 0; }},
      {"is_logdrv_offline", [](uint32_t v) { return decod::is_logdrv_offline(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvOffline(static_cast<uint32_t>(v)) != 0; }},
      {"is_logdrv_rebuilding", [](uint32_t v) { return decod::is_logdrv_rebuilding(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvRebuilding(static_cast<uint32_t>(v)) != 0; }},
      {"is_logdrv_initializing", [](uint32_t v) { return decod::is_logdrv_initializing(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvInitializing(static_cast<uint32_t>(v)) != 0; }},
      {"is_logdrv_initialized", [](uint32_t v) { return decod::is_logdrv_initialized(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvInitialized(static_cast<uint32_t>(v)) != 0; }},
      {"is_logdrv_synchronized", [](uint32_t v) { return decod::is_logdrv_synchronized(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isLogDrvSynchronized(static_cast<uint32_t>(v)) != 0; }},
      {"is_supported_stripe_size", [](uint32_t v) { return decod::is_supported_stripe_size(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isSupportedStripeSize(static_cast<uint32_t>(v)) != 0; }},
      {"is_phydrv_unconfigured", [](uint32_t v) { return decod::is_phydrv_unconfigured(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isPhyDrvUnconfigured(static_cast<uint8_t>(v)) != 0; }},
      {"is_spare_temporary", [](uint32_t v) { return decod::is_spare_temporary(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isSpareTemporary(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_enabled", [](uint32_t v) { return decod::is_iscsi_node_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_immediate_data_enabled", [](uint32_t v) { return decod::is_iscsi_node_immediate_data_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeImmediateDataEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_port_marker_enabled", [](uint32_t v) { return decod::is_iscsi_port_marker_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSIPortMarkerEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_initial_r2t_enabled", [](uint32_t v) { return decod::is_iscsi_node_initial_r2t_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeInitialR2TEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_header_digest_enabled", [](uint32_t v) { return decod::is_iscsi_node_header_digest_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeHeaderDigestEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_device_access_control_enabled", [](uint32_t v) { return decod::is_iscsi_device_access_control_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSIDeviceAccessControlEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_data_digest_enabled", [](uint32_t v) { return decod::is_iscsi_node_data_digest_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeDataDigestEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_uni_chap_auth_enabled", [](uint32_t v) { return decod::is_iscsi_node_uni_chap_auth_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeUniChapAuthEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_access_control_enabled", [](uint32_t v) { return decod::is_iscsi_node_access_control_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeAccessControlEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_data_pdu_inorder_enabled", [](uint32_t v) { return decod::is_iscsi_node_data_pdu_inorder_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeDataPDUInorderEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_data_seq_inorder_enabled", [](uint32_t v) { return decod::is_iscsi_node_data_seq_inorder_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeDataSeqInorderEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_iscsi_node_bi_chap_auth_enabled", [](uint32_t v) { return decod::is_iscsi_node_bi_chap_auth_enabled(static_cast<std::uint32_t>(v)); },
       [](uint32_t v) { return decod_isiSCSINodeBiChapAuthEnabled(static_cast<uint32_t>(v)) != 0; }},
      {"is_slp_use_da", [](uint32_t v) { return decod::is_slp_use_da(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isSLPUseDA(static_cast<uint8_t>(v)) != 0; }},
      {"is_slp_sa_enabled", [](uint32_t v) { return decod::is_slp_sa_enabled(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isSLPSAEnabled(static_cast<uint8_t>(v)) != 0; }},
      {"is_slp_auto_da_ip", [](uint32_t v) { return decod::is_slp_auto_da_ip(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isSLPAutoDAIP(static_cast<uint8_t>(v)) != 0; }},
      {"is_isns_enabled", [](uint32_t v) { return decod::is_isns_enabled(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isISNSEnabled(static_cast<uint8_t>(v)) != 0; }},
      {"is_isns_auto_ip", [](uint32_t v) { return decod::is_isns_auto_ip(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isISNSAutoIP(static_cast<uint8_t>(v)) != 0; }},
      {"is_isns_esi_enabled", [](uint32_t v) { return decod::is_isns_esi_enabled(static_cast<std::uint8_t>(v)); },
       [](uint32_t v) { return decod_isISNSEsiEnabled(static_cast<uint8_t>(v)) != 0; }},
  };
  // The extremes come first: no bit set and all bits set. With the loops below the list has 2 + 32
  // + 256 = 290 entries, 281 of them distinct, since 0 and the eight lowest single bits come up
  // twice. Repeats only cost time.
  std::vector<uint32_t> inputs = {0u, 0xFFFFFFFFu};
  // One input per bit tells apart predicates that test different flags, as each answers yes to its
  // own bit. The shifted 1 is unsigned so that the last step, bit 31, gives 0x80000000 without
  // overflowing a signed int.
  for (unsigned bit = 0; bit < 32; ++bit) inputs.push_back(uint32_t{1} << bit);
  // Single bits cannot reach a predicate that compares a whole value, such as one that accepts
  // only 3. Running through 0 to 255 covers such values for a byte-wide state completely.
  for (uint32_t byte = 0; byte < 256; ++byte) inputs.push_back(byte);
  for (const Pair &p : pairs) {
    // The rows share the same expectations, so a failure needs the row's name to be traceable.
    SCOPED_TRACE(p.name);
    // Starts again at 0 for each row, so that one predicate's yes answers cannot hide another that
    // has none.
    unsigned yes = 0;
    for (uint32_t v : inputs) {
      // The input is appended to the failure message in decimal, so a failure on bit 10 shows as
      // 1024.
      EXPECT_EQ(p.cpp(v), p.c(v)) << v;
      // Counts the C answer because that side is the reference; when the check above holds, the
      // C++ count is the same.
      yes += p.c(v) ? 1 : 0;
    }
    // A row fails here if no input gets a yes. A new predicate that accepts only values outside
    // the list, for example exactly 0x0300, would need that value added to the inputs.
    EXPECT_GT(yes, 0u) << "no input is taken: the test checks nothing";
  }
}

}  // namespace
