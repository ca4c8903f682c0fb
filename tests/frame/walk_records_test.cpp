// SPDX-License-Identifier: MIT
// decod_walkRecords against the one-call walks it runs: on a table of buffers of every walked
// family, whole, with the payload length cut short (records cut, item records that run past the
// end), and with a header that claims more than the caller's bytes, the many-a-call walk hands
// out the same records (offsets and lengths) and ends with the same code, whatever its capacity.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/family_samples.hpp"

namespace {

using decod::test::Bytes;
namespace samples = decod::test::samples;

// One step of a one-call walk: cursor, index (for the item walks) and length (where reported).
using OneStep = std::function<uint32_t(const Bytes &, uint32_t size, const uint8_t **, uint32_t *,
                                       uint32_t *)>;

// One row of the table that drives the comparison. kind and argument go to decod_walkRecords,
// while step runs the matching one-call walk with any argument already fixed inside it, so the two
// must name the same thing. make builds a new buffer on each call, which lets a test damage its
// copy without touching the next one.
struct Family {
  const char *name;
  uint32_t kind;
  uint32_t argument;
  bool takesSize;  // false: the one-call walk trusts the declared payload length
  Bytes (*make)();
  OneStep step;
};

// What a walk produced, in a form both walks can fill and be compared by. offsets and lengths run
// in parallel, and offsets count from the start of the buffer, header included. endCode is the
// code that stopped the walk; it stays DECOD_OK only when the walk was given up, which has already
// been reported as a failure.
struct Visit {
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> lengths;
  uint32_t endCode = DECOD_OK;
};

// Gives the expected result: repeats the step from a null cursor until it returns something other
// than DECOD_OK. Cursor and index live outside the loop because each step continues from what the
// one before left in them.
Visit oneCallWalk(const Family &f, const Bytes &b, uint32_t size) {
  Visit v;
  const uint8_t *cursor = nullptr;
  uint32_t index = 0;
  // A record takes at least one byte, so a walk that moves forward needs at most b.size() steps
  // plus the one that ends it. A cursor that stands still runs into this limit instead of looping
  // forever.
  for (size_t guard = 0; guard <= b.size(); ++guard) {
    // Set back to 0 for each step, so a family whose walk reports no length records 0. The batch
    // walk is held to the same 0 for those families.
    uint32_t length = 0;
    const uint32_t rc = f.step(b, size, &cursor, &index, &length);
    if (rc != DECOD_OK) {
      v.endCode = rc;
      return v;
    }
    v.offsets.push_back(static_cast<uint32_t>(b.offsetOf(cursor)));
    v.lengths.push_back(length);
  }
  ADD_FAILURE() << "the one-call walk did not end";
  return v;
}

// Collects the same data through decod_walkRecords, calling it with the same arrays until it
// returns a code other than DECOD_OK. The 64-bit cursor starts at 0 and is handed back untouched
// between calls; it is the only thing that carries the position.
Visit batchWalk(const Family &f, const Bytes &b, uint32_t size, uint32_t capacity) {
  Visit v;
  uint64_t cursor = 0;
  // The filler is no offset in these buffers, so a slot that the first call counts but does not
  // write shows up in the comparison.
  std::vector<uint32_t> offsets(capacity, 0xFFFFFFFF), lengths(capacity, 0xFFFFFFFF);
  for (size_t guard = 0; guard <= b.size(); ++guard) {
    // Starts above every capacity used here, so a call that leaves count unwritten fails the check
    // below.
    uint32_t count = 0xFFFFFFFF;
    const uint32_t rc = decod_walkRecords(f.kind, b.data(), size, f.argument, &cursor,
                                          offsets.data(), lengths.data(), capacity, &count);
    EXPECT_LE(count, capacity);
    // Stops here because the inserts below would read past the end of both vectors.
    if (count > capacity) return v;
    // DECOD_OK means a full array; anything else ends the walk.
    if (rc == DECOD_OK) {
      EXPECT_EQ(count, capacity);
    }
    // Appended before the code is looked at, since the call that ends the walk may also bring
    // records. With five records and a capacity of 2 the calls give 2, 2 and 1, the last together
    // with the end code.
    v.offsets.insert(v.offsets.end(), offsets.begin(), offsets.begin() + count);
    v.lengths.insert(v.lengths.end(), lengths.begin(), lengths.begin() + count);
    if (rc != DECOD_OK) {
      v.endCode = rc;
      return v;
    }
  }
  ADD_FAILURE() << "the batch walk did not end";
  return v;
}

// Changes only the declared length at byte 36 of the header; the bytes behind it and the size of
// the block stay as they were. That gap between claim and block is what the tests below work with.
void setPayloadLength(Bytes &b, uint32_t length) { decod::test::putU32(b.data() + 36, length); }
uint32_t payloadLength(const Bytes &b) {
  // Least significant byte first: 0x10, 0x01, 0, 0 reads as 272. Each byte is widened to unsigned
  // before the shift, as a byte of 0x80 or more shifted by 24 would not fit a signed int.
  return uint32_t{b[36]} | uint32_t{b[37]} << 8 | uint32_t{b[38]} << 16 | uint32_t{b[39]} << 24;
}

// Family::make is a plain function pointer without parameters, so samples that take arguments need
// a named wrapper such as this one and the three below.
Bytes progress24() { return samples::progress(24, 5); }
Bytes progress8() { return samples::progress(8, 4); }
Bytes migration() { return samples::progress(144, 3, 20); }
Bytes stats3() { return samples::statistics(DECOD_STATS_TYPE3_RECORD_SIZE, {1, 4, 9}); }

// Builds the table of walked families. The adapter chosen for a row also settles its takesSize:
// unsized and indexed drop the caller's size and need false, the other forms pass it on and need
// true. A row wrongly marked true would let the test with the lying header read past its block.
std::vector<Family> families() {
  // Adapters from the one-call walks to one signature.
  const auto sized = [](uint32_t (*w)(const uint8_t *, uint32_t, const uint8_t **)) {
    // w is captured by value because it is a parameter of the adapter and is gone by the time the
    // step runs.
    return OneStep([w](const Bytes &b, uint32_t n, const uint8_t **c, uint32_t *, uint32_t *) {
      return w(b.data(), n, c);
    });
  };
  // The size has nowhere to go in these walks, so they can only rely on the payload length in the
  // header.
  const auto unsized = [](uint32_t (*w)(const uint8_t *, const uint8_t **)) {
    return OneStep([w](const Bytes &b, uint32_t, const uint8_t **c, uint32_t *, uint32_t *) {
      return w(b.data(), c);
    });
  };
  // The index belongs to the walk's state along with the cursor: oneCallWalk starts it at 0 and
  // passes the same variable to each step.
  const auto indexed = [](uint32_t (*w)(const uint8_t *, const uint8_t **, uint32_t *)) {
    return OneStep([w](const Bytes &b, uint32_t, const uint8_t **c, uint32_t *i, uint32_t *) {
      return w(b.data(), c, i);
    });
  };
  // The only adapter that passes the length on; the steps made by the others leave it at the
  // caller's 0.
  const auto measured = [](uint32_t (*w)(const uint8_t *, uint32_t, const uint8_t **,
                                         uint32_t *)) {
    return OneStep([w](const Bytes &b, uint32_t n, const uint8_t **c, uint32_t *, uint32_t *l) {
      return w(b.data(), n, c, l);
    });
  };
  // The 1 fixed here has to equal the argument column of the two network rows, which is what the
  // batch walk receives.
  const auto network = [](uint16_t kind) {
    return OneStep([kind](const Bytes &b, uint32_t n, const uint8_t **c, uint32_t *, uint32_t *) {
      return decod_walkNetworkSettings(b.data(), n, kind, 1, c);
    });
  };
  return {
      {"ctrl info", DECOD_WALK_CTRL_INFO, 0, true, samples::ctrlInfo, sized(decod_walkCtrlInfo)},
      {"pd info", DECOD_WALK_PHYDRV_INFO, 0, true, samples::phyDrvInfo,
       sized(decod_walkPhyDrvInfo)},
      {"ld info", DECOD_WALK_LOGDRV_INFO, 0, true, samples::logDrvInfo,
       sized(decod_walkLogDrvInfo)},
      {"ld settings", DECOD_WALK_LOGDRV_SETTINGS, 0, true, samples::logDrvSettings,
       sized(decod_walkLogDrvSettings)},
      {"migration", DECOD_WALK_MIGRATION_PROG, 0, true, migration,
       sized(decod_walkMigrationProg)},
      {"array info", DECOD_WALK_ARRAY_INFO, 0, true, samples::arrayInfo,
       sized(decod_walkArrayInfo)},
      {"da config", DECOD_WALK_DISK_ARRAY_CFG, 0, true, samples::diskArrayConfig,
       measured(decod_walkDiskArrayCfg)},
      {"da settings", DECOD_WALK_DISK_ARRAY_SETTINGS, 0, true, samples::diskArraySettings,
       sized(decod_walkDiskArraySettings)},
      {"spares", DECOD_WALK_SPARE_INFO, 0, true, samples::spares, measured(decod_walkSpareInfo)},
      {"spares of array 4", DECOD_WALK_SPARE_INFO_OF_ARRAY, 4, true, samples::spares,
       OneStep([](const Bytes &b, uint32_t n, const uint8_t **c, uint32_t *, uint32_t *l) {
         // The 4 repeats this row's argument; with different numbers the two walks would select
         // the spares of different arrays.
         return decod_walkSpareInfoOfArray(b.data(), n, 4, c, l);
       })},
      {"node info", DECOD_WALK_NODE_INFO, 0, false, samples::iscsiNodeInfo,
       indexed(decod_walkNodeInfo)},
      {"lmm", DECOD_WALK_LMM_ENTRIES, 0, false, samples::iscsiLmm, indexed(decod_walkLMMEntries)},
      {"port settings", DECOD_WALK_ISCSI_PORT_SETTINGS, 0, false, samples::iscsiPortSettings,
       unsized(decod_walkISCSIPortSettings)},
      {"port data", DECOD_WALK_ISCSI_PORT_DATA, 0, false, samples::iscsiPortData,
       unsized(decod_walkISCSIPortData)},
      {"tcp/ip data", DECOD_WALK_ISCSI_TCPIP_DATA, 0, false, samples::iscsiPortData,
       unsized(decod_walkISCSITcpIpData)},
      {"tcp/ip settings", DECOD_WALK_ISCSI_TCPIP_SETTINGS, 0, false, samples::iscsiPortData,
       unsized(decod_walkISCSITcpIpSettings)},
      {"slp", DECOD_WALK_ISCSI_SLP_DATA, 0, false, samples::iscsiSlp,
       unsized(decod_walkISCSISLPData)},
      {"isns", DECOD_WALK_ISCSI_ISNS_DATA, 0, false, samples::iscsiIsns,
       unsized(decod_walkISCSIISNSData)},
      {"rebuild", DECOD_WALK_REBUILD_PROGRESS, 0, true, progress24,
       sized(decod_walkRebuildProgress)},
      {"ldi", DECOD_WALK_LDI_PROGRESS, 0, true, progress8, sized(decod_walkLdiProgress)},
      {"rc", DECOD_WALK_RC_PROGRESS, 0, true, progress8, sized(decod_walkRCProgress)},
      {"synch", DECOD_WALK_SYNCH_PROGRESS, 0, true, progress8, sized(decod_walkSynchProgress)},
      {"events", DECOD_WALK_EVENT_INFO, 0, true, samples::events, sized(decod_walkEventInfo)},
      {"statistics type 3", DECOD_WALK_STATISTICS, 3, true, stats3,
       OneStep([](const Bytes &b, uint32_t n, const uint8_t **c, uint32_t *, uint32_t *) {
         // The 3 has to match both the row's argument and the record size that stats3 builds with.
         return decod_walkStatistics(b.data(), n, 3, c);
       })},
      {"missing drives", DECOD_WALK_MISSING_PD, 0, false, samples::missingDrives,
       unsized(decod_walkMissingPD)},
      {"network kind 4", DECOD_WALK_NETWORK_SETTINGS_LIST, 1, true, samples::networkSettingsKind4,
       network(4)},
      {"network kind 5", DECOD_WALK_NETWORK_SETTINGS_ONE, 1, true, samples::networkSettingsKind5,
       network(5)},
  };
}

// Runs the reference walk once and the batch walk at four capacities. A capacity of 1 forces a
// resume after each record, 2 and 3 put the breaks at different places, and 64 lets a sample with
// fewer records finish in a single call.
void expectSameVisit(const Family &f, const Bytes &b, uint32_t size) {
  const Visit want = oneCallWalk(f, b, size);
  for (uint32_t capacity : {1u, 2u, 3u, 64u}) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    const Visit got = batchWalk(f, b, size, capacity);
    EXPECT_EQ(got.offsets, want.offsets);
    EXPECT_EQ(got.lengths, want.lengths);
    EXPECT_EQ(got.endCode, want.endCode);
  }
}

TEST(WalkRecords, HandsOutTheRecordsOfTheOneCallWalkOnWholeAndCutPayloads) {
  for (const Family &f : families()) {
    SCOPED_TRACE(f.name);
    const Bytes whole = f.make();
    const uint32_t length = payloadLength(whole);
    {
      SCOPED_TRACE("whole");
      const Visit v = oneCallWalk(f, whole, whole.size32());
      // Without this an empty sample would pass everything below, as two walks that visit nothing
      // agree.
      EXPECT_FALSE(v.offsets.empty()) << "the sample must hold records";
      EXPECT_EQ(v.endCode, DECOD_E_NOT_FOUND);
      expectSameVisit(f, whole, whole.size32());
    }
    // The payload length cut: by one byte, to half, to 9 bytes, to nothing. The bytes stay, so the
    // one-call walks never read past the caller's block either.
    for (uint32_t cut : {length - 1, length / 2, 9u, 0u}) {
      SCOPED_TRACE("payload cut to " + std::to_string(cut));
      // Made afresh for each cut, because setPayloadLength writes into the buffer it is given.
      Bytes b = f.make();
      setPayloadLength(b, cut);
      // The size passed is still that of the full block, so the size covers the shortened payload
      // and what gets tested is how the walks treat the cut itself.
      expectSameVisit(f, b, b.size32());
    }
  }
}

TEST(WalkRecords, RefusesABufferThatClaimsMoreThanTheCallerHasBeforeTheFirstStep) {
  for (const Family &f : families()) {
    SCOPED_TRACE(f.name);
    Bytes lying = f.make();
    // Claims 4,096 bytes more than before while the block keeps its size, so a walk that trusts
    // the header would leave the block.
    setPayloadLength(lying, payloadLength(lying) + 4096);
    uint32_t offsets[8];
    // Neither 0 nor a possible result for 8 slots, so the 0 expected below must have been stored
    // by the call.
    uint32_t count = 99;
    uint64_t cursor = 0;
    const uint32_t rc =
        decod_walkRecords(f.kind, lying.data(), lying.size32(), f.argument, &cursor, offsets,
                          nullptr, 8, &count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(cursor, 0u);
    // The one-call walk may run on this buffer only when it takes the size and can refuse by it;
    // the other walks would follow the false length.
    if (f.takesSize) {
      // The family's own size check, with its own code.
      EXPECT_EQ(rc, oneCallWalk(f, lying, lying.size32()).endCode);
    } else {
      // The one-call walk would read 4,096 bytes past the block: the batch refuses first.
      EXPECT_EQ(rc, DECOD_E_INVALID_BUFFER);
    }
    // A view shorter than the header: the payload length is not even read.
    Bytes tiny(16, 0xFF);
    // Set again because the call above stored 0, which would hide a call that leaves count alone.
    count = 99;
    const uint32_t tinyRc = decod_walkRecords(f.kind, tiny.data(), tiny.size32(), f.argument,
                                              &cursor, offsets, nullptr, 8, &count);
    // Asks only that the call fails and counts nothing, without fixing the code a family gives for
    // so short a buffer.
    EXPECT_NE(tinyRc, DECOD_OK);
    EXPECT_EQ(count, 0u);
  }
}

TEST(WalkRecords, ResumesFromItsCursorAndRefusesForgedOnes) {
  const Bytes b = samples::iscsiNodeInfo();  // three records, an item walk
  uint32_t offsets[3];
  uint32_t count = 0;
  uint64_t cursor = 0;
  // Two slots for three records: the array fills up, so the call returns DECOD_OK although the
  // walk is not over.
  ASSERT_EQ(decod_walkRecords(DECOD_WALK_NODE_INFO, b.data(), b.size32(), 0, &cursor, offsets,
                              nullptr, 2, &count),
            DECOD_OK);
  ASSERT_EQ(count, 2u);
  // Kept as a plain number, since the next call moves cursor on and the later checks need this
  // position again.
  const uint64_t afterTwo = cursor;
  // Payload offsets 4, 316 (record 0 holds no items: 312 bytes), record 1 holds 3 (344 bytes).
  EXPECT_EQ(offsets[0], 64u + 4);
  EXPECT_EQ(offsets[1], 64u + 4 + 312);
  // Three slots but one record left: the record comes with DECOD_E_NOT_FOUND in the same call. A
  // caller must take the count records before acting on the code.
  EXPECT_EQ(decod_walkRecords(DECOD_WALK_NODE_INFO, b.data(), b.size32(), 0, &cursor, offsets,
                              nullptr, 3, &count),
            DECOD_E_NOT_FOUND);
  ASSERT_EQ(count, 1u);
  // 64 + 4 + 312 + 344 = 724, so the position after record 1 includes its items and not just its
  // fixed part.
  EXPECT_EQ(offsets[0], 64u + 4 + 312 + 344);
  // Resumed from the same cursor twice: the same record again.
  cursor = afterTwo;
  // Gives the same count as before because the position comes entirely from the cursor passed in;
  // a caller may save one and go back to it.
  ASSERT_EQ(decod_walkRecords(DECOD_WALK_NODE_INFO, b.data(), b.size32(), 0, &cursor, offsets,
                              nullptr, 3, &count),
            DECOD_E_NOT_FOUND);
  EXPECT_EQ(count, 1u);
  // A cursor in the middle of a record, or past the caller's bytes, is refused; nothing stored.
  for (uint64_t forged : {afterTwo + 1, uint64_t{b.size32()}, uint64_t{0xFFFFFFFF}}) {
    // The three values are one byte into the next record, the first byte past the block, and a
    // number far beyond it.
    cursor = forged;
    count = 99;
    const uint32_t rc = decod_walkRecords(DECOD_WALK_NODE_INFO, b.data(), b.size32(), 0,
                                          &cursor, offsets, nullptr, 3, &count);
    EXPECT_EQ(rc, DECOD_E_INVALID_PARAM) << forged;
    // A refused cursor comes back as it was passed, not reset to 0 or moved to a nearby record.
    EXPECT_EQ(cursor, forged);
  }
}

// Each call breaks one argument and keeps the rest valid, so the code can only come from that one.
// These refusals happen before anything is stored, unlike a bad buffer, which sets count to 0.
TEST(WalkRecords, ChecksItsOwnArgumentsFirst) {
  const Bytes b = samples::events();
  uint32_t offsets[4];
  uint32_t count = 99;
  uint64_t cursor = 0;
  // Fixes the buffer, its size and the null lengths array, which is allowed, and leaves open just
  // the arguments under test.
  const auto call = [&](uint32_t kind, uint32_t argument, uint64_t *c, uint32_t *o,
                        uint32_t capacity, uint32_t *n) {
    return decod_walkRecords(kind, b.data(), b.size32(), argument, c, o, nullptr, capacity, n);
  };
  // Kinds are refused on both sides of their range: 0 here, and one above
  // DECOD_WALK_NETWORK_SETTINGS_ONE next. A kind added after that one would make the second check
  // fail and must take its place there.
  EXPECT_EQ(call(0, 0, &cursor, offsets, 4, &count), DECOD_E_INVALID_TYPE);
  EXPECT_EQ(call(DECOD_WALK_NETWORK_SETTINGS_ONE + 1, 0, &cursor, offsets, 4, &count),
            DECOD_E_INVALID_TYPE);
  EXPECT_EQ(call(DECOD_WALK_EVENT_INFO, 0, nullptr, offsets, 4, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(call(DECOD_WALK_EVENT_INFO, 0, &cursor, nullptr, 4, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(call(DECOD_WALK_EVENT_INFO, 0, &cursor, offsets, 0, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(call(DECOD_WALK_EVENT_INFO, 0, &cursor, offsets, 4, nullptr), DECOD_E_INVALID_PARAM);
  // A statistics type must fit the walk's u8: 259 is not type 3.
  EXPECT_EQ(call(DECOD_WALK_STATISTICS, 259, &cursor, offsets, 4, &count), DECOD_E_INVALID_PARAM);
  // Covers all the refused calls above at once: had one of them written count, the 99 would be
  // gone, and the same goes for the cursor at 0.
  EXPECT_EQ(count, 99u);
  EXPECT_EQ(cursor, 0u);
  // A null buffer is reported as its walk reports it.
  EXPECT_EQ(decod_walkRecords(DECOD_WALK_EVENT_INFO, nullptr, 0, 0, &cursor, offsets, nullptr, 4,
                              &count),
            decod_walkEventInfo(nullptr, 0, nullptr));
  // Here the arguments themselves were in order and the buffer was at fault, so count was stored
  // as 0 over the 99.
  EXPECT_EQ(count, 0u);
}

}  // namespace
