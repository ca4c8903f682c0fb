// SPDX-License-Identifier: MIT
// Sixteen threads at once over the same API buffers: every family's walks and texts and the
// time formatters. The library keeps no state, so each thread must see exactly what one thread
// alone sees; under ThreadSanitizer (the tsan preset) any shared write is reported as well.
//
// Each workload walks the shared buffers of its family and writes a transcript of everything it
// found (result codes, buffer offsets, counts, texts) into a string. A single-threaded run gives
// the reference transcripts, a few of whose lines are checked against values worked out by hand;
// then every thread runs every workload many times, with text buffers of its own, and compares.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "decod.h"
#include "support/time_zone.hpp"
#include "support/api_buffer.hpp"
#include "support/family_samples.hpp"

using decod::test::Bytes;
namespace samples = decod::test::samples;

namespace {

// The thread number doubles as the seed of the workloads, so this is also the number of reference
// transcripts made for each workload.
constexpr int kThreads = 16;
// With 16 threads and 8 workloads, 40 rounds make 16 * 40 * 8 = 5120 transcript comparisons.
constexpr int kRounds = 40;

// What a workload writes down.
class Transcript {
 public:
  // The attribute lets the compiler check the arguments against the format. It counts the hidden
  // this pointer as argument 1, so the format is 2 and the values start at 3.
  void line(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    char text[256];
    va_list args;
    va_start(args, format);
    // A line longer than 255 characters is cut to fit and still terminated. The cut falls at the
    // same place in the reference and in the threads, so it causes no mismatch by itself.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out_ += text;
    // The line feed is more than layout: contains() looks for it to know that an expected line has
    // ended.
    out_ += '\n';
  }
  // The reference is valid only as long as this Transcript, which is why transcriptOf() returns a
  // copy.
  const std::string &str() const { return out_; }

 private:
  std::string out_;
};

// The API buffers every thread reads, built once before the threads start.
struct Shared {
  Bytes ctrlInfo = samples::ctrlInfo();
  Bytes logDrvInfo = samples::logDrvInfo();
  Bytes logDrvSettings = samples::logDrvSettings();
  Bytes phyDrvInfo = samples::phyDrvInfo();
  Bytes phyDrvPage0 = samples::phyDrvSettings(0, 3);
  Bytes phyDrvPage1 = samples::phyDrvSettings(1, 3);
  Bytes portSettings = samples::iscsiPortSettings();
  Bytes portData = samples::iscsiPortData();
  Bytes slp = samples::iscsiSlp();
  Bytes isns = samples::iscsiIsns();
  Bytes sessions = samples::iscsiSessions();
  Bytes nodeInfo = samples::iscsiNodeInfo();
  Bytes initiators = samples::iscsiInitiators();
  Bytes lmm = samples::iscsiLmm();
  Bytes chap = samples::iscsiChap();
  Bytes nodeInfoSettings = samples::iscsiNodeInfoSettings();
  Bytes portStats = samples::iscsiPortStats();
  Bytes sessStats = samples::iscsiSessStats();
  // This buffer is read in two ways: as 2 rebuild records of 24 bytes, and by the RC count as 48 /
  // 8 = 6 records.
  Bytes rebuild = samples::progress(24, 2);
  Bytes synch = samples::progress(8, 3);
  Bytes migration = samples::progress(144, 2, 12);
  Bytes stats = samples::statistics(176, {7, 9});
  Bytes events = samples::events();
  Bytes missing = samples::missingDrives();
  Bytes fru = samples::fruInfo();
  Bytes network4 = samples::networkSettingsKind4();
  Bytes network5 = samples::networkSettingsKind5();
  Bytes diskArrays = samples::diskArrayConfig();
  Bytes arraySettings = samples::diskArraySettings();
  Bytes arrayInfo = samples::arrayInfo();
  Bytes transitions = samples::transitions();
  Bytes spares = samples::spares();
  // Enclosure status run for 2 fans, 2 power supplies, 4 slots, 3 temperature and 2 voltage
  // sensors: byte i of the buffer holds i.
  uint8_t enclosureCounts[9] = {2, 2, 4, 0, 3, 0, 0, 0, 2};
  // The sum is 90 bytes, so the last index is 89, where the six closing bytes 84 to 89 end.
  // Changing a count above means changing its term here too.
  Bytes enclosure = enclosureRun(69 + 2 * 2 + 2 + 4 + 3 + 2 + 6);

  static Bytes enclosureRun(size_t size) {
    Bytes b(size);
    // A byte can hold its own index because the run stays below 256 bytes. A getter's result
    // therefore tells directly which offset it read.
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i);
    return b;
  }
};

// Buffer offset of a located pointer, or -1 when nothing was handed back.
long offsetIn(const Bytes &buf, const uint8_t *p) {
  // Offsets rather than addresses go into the transcript, so that they are the same in each run
  // and can be worked out by hand. -1 cannot be mistaken for an offset.
  return p == nullptr ? -1L : static_cast<long>(buf.offsetOf(p));
}

// The seed is not used here: the threads make the very same calls on the same bytes and must get
// one and the same transcript.
void ctrlInfoWork(const Shared &s, uint32_t /*seed*/, Transcript &t) {
  uint32_t count = 0;
  const uint32_t rc = decod_getBufferCountCtrlInfo(s.ctrlInfo.data(), s.ctrlInfo.size32(), &count);
  t.line("ctrl count rc=%u count=%u", rc, count);
  for (uint16_t key = 1; key <= 3; ++key) {
    // The plain search takes the first entry of the key whose index is at least ctrl, while the
    // precise one wants that very index. Starting below and ending above the stored indexes shows
    // both the difference and the miss.
    for (uint16_t ctrl = 0; ctrl <= 3; ++ctrl) {
      // Both pointers start as null in each pass, so that a failed search is written as -1 and not
      // as the hit of an earlier pass.
      const uint8_t *entry = nullptr;
      const uint32_t lrc =
          decod_locateBufferCtrlInfo(s.ctrlInfo.data(), s.ctrlInfo.size32(), ctrl, key, &entry);
      const uint8_t *exact = nullptr;
      const uint32_t prc = decod_locateBufferCtrlInfoPrecise(s.ctrlInfo.data(), s.ctrlInfo.size32(),
                                                             ctrl, key, &exact);
      // The result codes are printed in decimal here and in hexadecimal in most other workloads,
      // so the 256 expected of this workload is the 0x100 seen elsewhere.
      t.line("ctrl key=%u from=%u rc=%u at=%ld precise rc=%u at=%ld", key, ctrl, lrc,
             offsetIn(s.ctrlInfo, entry), prc, offsetIn(s.ctrlInfo, exact));
    }
  }
}

// Table texts and parsers that every family shares (op status, single texts, RAID levels, dates).
void sharedTextWork(const Shared &, uint32_t seed, Transcript &t) {
  // The table of status texts ends at 50, so 51 and 52 exercise the fallback.
  for (uint16_t code = 0; code <= 52; ++code)
    t.line("op %u %s", code, decod_getStringOpStatus(code));
  for (uint8_t p = 0; p <= 5; ++p) t.line("priv %u %s", p, decod_getStringUserPrivilege(p));
  t.line("%s %s %s %s %s %s", decod_getStringNotApplicable(), decod_getStringNotSupported(),
         decod_getStringFeatureEnable(1), decod_getStringFeatureEnable(0),
         decod_getStringFeatureSupport(1), decod_getStringFeatureSupport(0));
  const uint16_t levels[] = {0x00, 0x01, 0x03, 0x05, 0x0A,   0x0B, 0x10,
                             0x50, 0x51, 0x55, 0x5F, 0xFFFF, 0x02};
  for (uint16_t level : levels) {
    t.line("raid %#x %s hybrid=%u", level, decod_getStringRAIDLevel(level),
           decod_isHybridRAIDLevel(level));
  }
  const char *names[] = {"0", "1E", "jbod", "Jbod_Int", "RAID5", "05", ""};
  for (const char *name : names) {
    // The start value shows in the transcript whether a failed parse wrote to its output: for "05"
    // it must still read 0xbeef.
    uint16_t code = 0xBEEF;
    const uint32_t rc = decod_getRAIDLevel(name, &code);
    t.line("parse raid '%s' rc=%#x code=%#x", name, rc, code);
  }
  // Dates: each thread its own mix, so that a shared result would show up as a wrong text.
  for (uint32_t i = 0; i < 8; ++i) {
    char date[DECOD_ROOM_DATE];
    // The remainder runs from 0 to 14, so months outside the calendar occur as well. With seed 0
    // the first date has month 0 and day 0, which gives "Month(0) 0, 1970", 16 characters.
    const auto month = static_cast<uint8_t>((seed + i) % 15);
    const auto day = static_cast<uint8_t>((seed * 7 + i) % 32);
    const auto year = static_cast<uint16_t>(1970 + seed + i);
    const int32_t n = decod_getStringDate(date, month, day, year);
    t.line("date %u %u %u -> %d '%s'", month, day, year, n, date);
  }
}

void drivesWork(const Shared &s, uint32_t seed, Transcript &t) {
  uint32_t count = 0;
  const uint32_t crc =
      decod_getBufferCountLogDrvInfo(s.logDrvInfo.data(), s.logDrvInfo.size32(), &count);
  t.line("ld count rc=%#x %u", crc, count);
  // The information walk moves on to the next higher ID, while the settings walk is asked for the
  // exact one. With information IDs 0, 2, 5, asking for 3 finds 5, and asking for 6 finds nothing.
  for (uint16_t id = 0; id <= 6; ++id) {
    const uint8_t *info = nullptr, *settings = nullptr;
    const uint32_t irc =
        decod_locateBufferLogDrvInfo(s.logDrvInfo.data(), s.logDrvInfo.size32(), id, &info);
    const uint32_t src = decod_locateBufferLogDrvSettings(s.logDrvSettings.data(),
                                                          s.logDrvSettings.size32(), id, &settings);
    t.line("ld %u info rc=%#x at=%ld settings rc=%#x at=%ld", id, irc, offsetIn(s.logDrvInfo, info),
           src, offsetIn(s.logDrvSettings, settings));
  }
  const uint32_t prc =
      decod_getBufferCountPhyDrvInfo(s.phyDrvInfo.data(), s.phyDrvInfo.size32(), &count);
  t.line("pd count rc=%#x %u", prc, count);
  // The sample has entries on pages 0 and 1 alone, so page 2 is the miss. An ID between two
  // entries, such as 1 on page 0, finds the next one in the plain search and nothing in the
  // precise search.
  for (uint16_t page = 0; page <= 2; ++page) {
    for (uint16_t id = 0; id <= 8; ++id) {
      const uint8_t *entry = nullptr, *exact = nullptr;
      const uint32_t lrc = decod_locateBufferPhyDrvInfo(s.phyDrvInfo.data(), s.phyDrvInfo.size32(),
                                                        id, page, &entry);
      const uint32_t erc = decod_locateBufferPhyDrvInfoPrecise(
          s.phyDrvInfo.data(), s.phyDrvInfo.size32(), id, page, &exact);
      t.line("pd page=%u id=%u rc=%#x at=%ld precise rc=%#x at=%ld", page, id, lrc,
             offsetIn(s.phyDrvInfo, entry), erc, offsetIn(s.phyDrvInfo, exact));
    }
  }
  for (uint16_t page = 0; page <= 2; ++page) {
    const uint8_t *r0 = nullptr, *r1 = nullptr;
    // The two buffers hold different pages, so a page that one of them answers is a miss in the
    // other, and page 2 is refused by both with another code.
    const uint32_t rc0 = decod_locateBufferPhyDrvSettingsPrecise(
        s.phyDrvPage0.data(), s.phyDrvPage0.size32(), 3, page, &r0);
    const uint32_t rc1 = decod_locateBufferPhyDrvSettingsPrecise(
        s.phyDrvPage1.data(), s.phyDrvPage1.size32(), 7, page, &r1);
    t.line("pd settings page=%u rc=%#x at=%ld rc=%#x at=%ld", page, rc0,
           offsetIn(s.phyDrvPage0, r0), rc1, offsetIn(s.phyDrvPage1, r1));
  }
  // Status words of each thread's own.
  char text[64];
  for (uint32_t i = 0; i < 6; ++i) {
    // The word is put together from three fields that do not overlap: bits 24 and 25, bits 8 and
    // 9, and bits 16 to 18. The factors on seed and i differ so that the fields do not change in
    // step. Seed 0 with i = 0 gives 0, the "Offline" line checked below.
    const uint32_t ld =
        ((seed + i) % 4) << 24 | ((seed + 2 * i) % 4) << 8 | ((seed * 5 + i) % 8) << 16;
    uint16_t slots[3] = {};
    decod_getLogDrvOpStatus(ld, slots, &count);
    decod_getStringLogDrvOpStatusEx(text, ld);
    // The shift brings bits 8 and 9 of the status word down to bits 0 and 1 for the cache policy
    // text.
    t.line("ld status %#x -> %u %u %u (%u) '%s' %s", ld, slots[0], slots[1], slots[2], count, text,
           decod_getStringLogDrvCachePolicy(ld >> 8));
    // The low byte of ld is zero, so i + 1 can be put there without a clash, and it keeps that
    // byte from being 0. Bit 21, set for odd seeds, lies above the three bits used from 16 on.
    const uint32_t pd = ld | (i + 1) | (seed % 2) << 21;
    decod_getPhyDrvOpStatus(pd, slots, &count);
    decod_getStringPhyDrvOpStatusEx(text, pd);
    t.line("pd status %#x -> %u %u %u '%s'", pd, slots[0], slots[1], slots[2], text);
    decod_getStringPhyDrvLocation(text, static_cast<uint16_t>(seed), static_cast<uint16_t>(i));
    t.line("pd location '%s'", text);
  }
  // The bytes not set below stay zero. With seed 0 the text is "Array 0 SeqNo 2"; byte 6 carries
  // the seed, so the input differs between threads.
  uint8_t record[88] = {};
  record[6] = static_cast<uint8_t>(seed);
  record[24] = 2;
  record[84] = 1;
  decod_getStringPhyDrvConfigStatus(text, record);
  t.line("pd config '%s'", text);
  const uint8_t serial[20] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                              11, 12, 13, 14, 15, 16, 17, 18, 19, static_cast<uint8_t>(seed)};
  const int32_t serialLength = decod_getStringLogDrvSerialNo(text, serial);
  t.line("ld serial %d '%s'", serialLength, text);
}

void iscsiWork(const Shared &s, uint32_t seed, Transcript &t) {
  // Six bytes become 12 hexadecimal digits and a zero, which fits in 16.
  char text[16];
  const uint8_t isid[6] = {0x00, 0x02, 0x3D, static_cast<uint8_t>(seed), 0x00, 0x01};
  const int32_t isidLength = decod_getStringISCSISessionISID(text, isid);
  t.line("isid %d '%s'", isidLength, text);
  for (uint32_t v = 0; v <= 5; ++v) {
    // 9 is neither of the two results, 0 for local and 1 for peer, so an output left alone would
    // be seen.
    uint32_t chap = 9;
    const uint32_t crc = decod_getChapFlagType(v % 2 ? "PEER" : "local", &chap);
    // Shifting v left by 6 moves its bit 2 to bit 8. So v = 4 passes 256 to the CHAP test and
    // gives 1, while v = 1 passes 64 and gives 0.
    t.line("iscsi texts %u %s|%s|%s|%s|%s chap rc=%#x %u flags %u%u%u%u", v,
           decod_getStringISCSINodeStatus(v),
           decod_getStringISCSIPortDigestMethod(static_cast<uint8_t>(v)),
           decod_getStringISCSISessionState(v), decod_getStringISCSISessionDeviceType(v),
           decod_getStringChapFlagType(v), crc, chap, decod_isiSCSINodeHeaderDigestEnabled(v),
           decod_isiSCSINodeBiChapAuthEnabled(v << 6), decod_isSLPAutoDAIP(static_cast<uint8_t>(v)),
           decod_isISNSEnabled(static_cast<uint8_t>(v)));
  }
  // The calls share two signatures, so one loop can walk the whole table. They take no buffer
  // size, unlike the calls of the other families. The table refers to the buffers of s and must
  // not outlive them.
  const struct {
    const char *name;
    const Bytes &buffer;
    uint32_t (*count)(const uint8_t *, uint32_t *);
    uint32_t (*locate)(const uint8_t *, uint32_t, const uint8_t **);
  } families[] = {
      {"port settings", s.portSettings, decod_getISCSINumOfPortSettings,
       decod_locateISCSIPortSetting},
      {"port data", s.portData, decod_getISCSINumOfPorts, decod_locateISCSIPortData},
      {"tcp/ip data", s.portData, decod_getISCSINumOfTcpIpPorts, decod_locateISCSITcpIpData},
      {"tcp/ip settings", s.portData, decod_getISCSINumOfTcpIpSettings,
       decod_locateISCSITcpIpSettings},
      {"slp", s.slp, decod_getISCSINumOfSLPPort, decod_locateISCSISLPData},
      {"isns", s.isns, decod_getISCSINumOfISNSPort, decod_locateISCSIISNSData},
      {"sessions", s.sessions, decod_getISCSINumOfSessions, decod_locateISCSISessionData},
      {"node info", s.nodeInfo, decod_getNodeInfoNumOfNode, decod_locateNodeInfoData},
      {"initiators", s.initiators, decod_getNumOfInitiator, decod_locateBufferInitiator},
      {"lmm", s.lmm, decod_getNumOfLMMEntry, decod_locateBufferLMMEntry},
      {"chap", s.chap, decod_getChapNumOfRecords, decod_locateChapRecord},
      {"node info settings", s.nodeInfoSettings, nullptr, decod_locateISCSINodeInfoSetting},
      {"port stats", s.portStats, nullptr, decod_locateISCSIPortStats},
      {"session stats", s.sessStats, nullptr, decod_locateISCSISessStats},
  };
  for (const auto &f : families) {
    uint32_t count = 0xFFFF;
    // Three of the families have a null count function and are walked by key alone.
    if (f.count != nullptr) {
      const uint32_t rc = f.count(f.buffer.data(), &count);
      t.line("%s count rc=%#x %u", f.name, rc, count);
    }
    // Keys do not start alike: the second LMM entry answers to key 1 and the second CHAP record to
    // key 2, and CHAP key 0 finds nothing. A run from 0 to 10 covers both habits and the misses
    // behind the last record.
    for (uint32_t key = 0; key <= 10; ++key) {
      const uint8_t *record = nullptr;
      const uint32_t rc = f.locate(f.buffer.data(), key, &record);
      t.line("%s %u rc=%#x at=%ld", f.name, key, rc, offsetIn(f.buffer, record));
    }
  }
}

void activityWork(const Shared &s, uint32_t seed, Transcript &t) {
  uint32_t count = 0;
  uint32_t rc = decod_getBufferCountRebuildProgress(s.rebuild.data(), s.rebuild.size32(), &count);
  t.line("rebuild rc=%#x %u", rc, count);
  rc = decod_getBufferCountSynchProgress(s.synch.data(), s.synch.size32(), &count);
  t.line("synch rc=%#x %u", rc, count);
  rc = decod_getBufferCountLdiProgress(s.synch.data(), s.synch.size32(), &count);
  t.line("ldi rc=%#x %u", rc, count);
  // The rebuild buffer is deliberately read again as another kind of record: its 2 records of 24
  // bytes count as 6 of 8 bytes.
  rc = decod_getBufferCountRCProgress(s.rebuild.data(), s.rebuild.size32(), &count);
  t.line("rc rc=%#x %u", rc, count);
  rc = decod_getBufferCountMigrationProg(s.migration.data(), s.migration.size32(), &count);
  t.line("migration rc=%#x %u", rc, count);
  // As with the information walk of the drives, an ID that is not stored leads to the next higher
  // one: 2 finds the record with ID 4 at 208.
  for (uint16_t id = 0; id <= 5; ++id) {
    const uint8_t *record = nullptr;
    rc = decod_locateBufferMigrationProg(s.migration.data(), s.migration.size32(), id, &record);
    t.line("migration %u rc=%#x at=%ld", id, rc, offsetIn(s.migration, record));
  }
  for (uint8_t type = 0; type <= 6; ++type) {
    rc = decod_getBufferCountStats(s.stats.data(), s.stats.size32(), type, &count);
    t.line("stats type=%u rc=%#x %u", type, rc, count);
    // The stored identifiers are 7 and 9, so the run has one below, both hits, the gap between
    // them, and one above.
    for (uint32_t id = 6; id <= 10; ++id) {
      const uint8_t *record = nullptr;
      rc = decod_locateBufferStatistics(s.stats.data(), s.stats.size32(), id, type, &record);
      t.line("stats type=%u id=%u rc=%#x at=%ld", type, id, rc, offsetIn(s.stats, record));
    }
  }
  rc = decod_getBufferCountEventInfo(s.events.data(), s.events.size32(), &count);
  t.line("events rc=%#x %u", rc, count);
  char text[32];
  // The result code is part of the condition because count has a meaning only after success.
  for (uint32_t i = 0; rc == DECOD_OK && i < count; ++i) {
    // Events are 160 bytes apart behind the 64 bytes in front of the first, so event 2 starts at
    // 64 + 320 = 384.
    const int32_t n = decod_getStringEventDeviceId(text, s.events.data() + 64 + 160 * i);
    t.line("event %u device %d '%s'", i, n, text);
  }
  // Event time stamps of each thread's own, and two fixed ones.
  const uint32_t stamps[] = {0, 0xFFFFFFFF, seed * 31557600u + 7 * seed, seed * 86400u * 3 + 3599};
  for (uint32_t stamp : stamps) {
    const int32_t n = decod_getStringEventTimeStamp(text, stamp);
    t.line("event time %u -> %d '%s'", stamp, n, text);
  }
}

void enclosureWork(const Shared &s, uint32_t seed, Transcript &t) {
  const uint8_t *c = s.enclosureCounts;
  // The getters receive the counts along with the buffer because a section starts where the
  // sections before it end. Counts that do not match the buffer would shift the later offsets.
  const uint8_t *b = s.enclosure.data();
  // Fans, power supplies and voltage sensors are two each, so one index can serve them;
  // temperatures and slots have loops with their own limits.
  for (uint8_t i = 0; i < 2; ++i)
    t.line("fan %u status=%u speed=%u psu=%u voltage=%u", i, decod_getEnclFanStatus(c, i, b),
           decod_getEnclFanSpeed(c, i, b), decod_getEnclPsuStatus(c, i, b),
           decod_getEnclVoltage(c, i, b));
  for (uint8_t i = 0; i < 3; ++i) t.line("temperature %u %u", i, decod_getEnclTemperature(c, i, b));
  for (uint8_t i = 0; i < 4; ++i) t.line("slot %u %u", i, decod_getEnclSlotLocation(c, i, b));
  t.line("closing %u %u %u %u %u %u", decod_getEnclTempThWarning(c, b),
         decod_getEnclTempThCritical(c, b), decod_getEnclPollInterval(c, b),
         decod_getEnclCtrlTemp(c, b), decod_getEnclCtrlTempThWarning(c, b),
         decod_getEnclCtrlTempThCritical(c, b));
  char text[32];
  for (uint32_t i = 0; i < 4; ++i) {
    const auto v = static_cast<uint8_t>(seed * 17 + i * 5);
    // The cast wraps for the highest seed: 15 * 17 + 5 is 260 and becomes 4.
    const int32_t tn = decod_getStringTemperature(text, v);
    t.line("temperature text %u %d '%s'", v, tn, text);
    const int32_t vn = decod_getStringVoltage(text, v);
    t.line("voltage text %u %d '%s'", v, vn, text);
    // The largest value is 13861 + 15 * 611 + 3 = 23029, so the cast loses nothing. The start
    // value is the date checked for seed 0, Jan 5, 2007.
    const auto date = static_cast<uint16_t>(0x3625 + seed * 611 + i);
    const int32_t dn = decod_getStringBatteryDate(text, date);
    t.line("battery date %#x %d '%s'", date, dn, text);
    // The remainders keep the codes in small ranges, 0 to 33 for the power supply, while the last
    // fan argument is the unreduced value.
    t.line("status %s|%s|%s|%s", decod_getStringFanStatus(v % 4, v),
           decod_getStringBlowerStatus(v % 4), decod_getStringPsuStatus(v % 0x22),
           decod_getStringBatteryStatus(v % 6));
  }
  t.line("missing %u", decod_getNumOfMissingPD(s.missing.data()));
  const uint8_t *fru = nullptr;
  const uint32_t frc = decod_locateFruInfo(s.fru.data(), &fru);
  t.line("fru rc=%#x at=%ld", frc, offsetIn(s.fru, fru));
  // One port number is looked up in both kinds of buffer. Port 2 is found only in kind 4 and port
  // 7 only in kind 5, so each walk has hits and misses.
  for (uint32_t port = 0; port <= 7; ++port) {
    const uint8_t *r4 = nullptr, *r5 = nullptr;
    const uint32_t rc4 =
        decod_locateNetworkSettings(s.network4.data(), s.network4.size32(), 4, 1, port, &r4);
    const uint32_t rc5 =
        decod_locateNetworkSettings(s.network5.data(), s.network5.size32(), 5, 1, port, &r5);
    t.line("network port=%u rc=%#x at=%ld rc=%#x at=%ld", port, rc4, offsetIn(s.network4, r4), rc5,
           offsetIn(s.network5, r5));
  }
}

void diskArrayWork(const Shared &s, uint32_t seed, Transcript &t) {
  const Bytes &b = s.diskArrays;
  uint32_t count = 0;
  const uint32_t crc = decod_getBufferCountDiskArrayCfg(b.data(), b.size32(), &count);
  t.line("arrays rc=%#x %u", crc, count);
  uint32_t prev = 0;
  const uint8_t *record = nullptr;
  uint32_t length = 0;
  char text[64];
  // The walk is resumed by offset: 0 asks for the first record, and the offset of the last record
  // asks for the one behind it. Without the update of prev in the body it would return the same
  // record forever.
  while (decod_locateBufferNextDiskArrayCfg(b.data(), b.size32(), prev, &record, &length) ==
         DECOD_OK) {
    prev = static_cast<uint32_t>(b.offsetOf(record));
    t.line("array at=%u length=%u", prev, length);
    for (uint32_t at = 0;;) {
      // Offsets in the two inner walks count from the start of the record, not from the start of
      // the buffer as prev does. They again begin at 0 and end at the first result that is not OK.
      const uint8_t *entry = nullptr;
      if (decod_locateBufferNextPhyDrvInDiskArray(record, length, at, &entry) != DECOD_OK) break;
      at = static_cast<uint32_t>(entry - record);
      uint64_t free = 0;
      // The drive's ID is in the first two bytes of its entry, low byte first. The shift binds
      // tighter than the bitwise or, so no brackets are needed.
      const uint32_t frc =
          decod_getDiskArrayPhyDrvFreeSize(record, length, entry[0] | entry[1] << 8, &free);
      t.line("  drive at=%ld free rc=%#x %llu", offsetIn(b, entry), frc,
             static_cast<unsigned long long>(free));
    }
    for (uint32_t at = 0;;) {
      const uint8_t *ld = nullptr;
      if (decod_locateBufferNextLogDrvInDiskArray(record, length, at, &ld) != DECOD_OK) break;
      at = static_cast<uint32_t>(ld - record);
      const uint8_t *byId = nullptr;
      // The logical drive just found by walking is looked up again by the ID in its bytes 4 and 5.
      // Both ways should meet at the same offset, 604 for the second one.
      const uint32_t irc =
          decod_locateBufferLogDrvInDaPrecise(record, length, ld[4] | ld[5] << 8, &byId);
      t.line("  logical drive at=%ld by id rc=%#x at=%ld", offsetIn(b, ld), irc, offsetIn(b, byId));
      // Index 2 lies behind the two axles of the larger logical drive, so the run ends in a miss.
      // Axles are found relative to ld, 256 bytes apart in the sample.
      for (uint16_t k = 0; k <= 2; ++k) {
        const uint8_t *axle = nullptr;
        const uint32_t arc = decod_locateBufferAxleInLogDrv(ld, k, &axle);
        t.line("    axle %u rc=%#x at=%ld", k, arc, offsetIn(b, axle));
      }
    }
    // Three slots are the most a status can fill. The seed serves as the status word, so the
    // threads ask about one record with different words.
    uint16_t slots[3] = {};
    uint32_t n = 0;
    decod_getDiskArrayOpStatus(record, seed, slots, &n);
    decod_getStringDiskArrayOpStatusEx(text, record, seed);
    t.line("  status %u %u %u (%u) '%s'", slots[0], slots[1], slots[2], n, text);
    uint64_t physical = 0, partition = 0, configurable = 0, available = 0, largest = 0;
    decod_getDiskArrayPhysicalSize(record, &physical);
    decod_getPartitionConfigurableSize(record, &partition);
    decod_getDiskArrayConfigurableSize(record, &configurable);
    const uint32_t arc = decod_getDiskArrayAvailableSize(record, length, &available);
    const uint32_t mrc = decod_getDiskArrayMaxSupportedSize(record, length, &largest);
    t.line("  sizes %llu %llu %llu available rc=%#x %llu largest rc=%#x %llu",
           static_cast<unsigned long long>(physical), static_cast<unsigned long long>(partition),
           static_cast<unsigned long long>(configurable), arc,
           static_cast<unsigned long long>(available), mrc,
           static_cast<unsigned long long>(largest));
    // The room is 8 bytes in front and 32 entries of 16 bytes, 8 + 512 = 520. Start and size take
    // 8 bytes each in an entry.
    uint8_t fragments[520] = {};
    const uint32_t grc = decod_getDiskArrayFreeFragments(record, length, fragments);
    const uint32_t pieces = fragments[0] | fragments[1] << 8;
    t.line("  fragments rc=%#x %u", grc, pieces);
    // The limit of 32 keeps the reads inside the array whatever count was returned: for i = 31 the
    // last byte read is 16 + 496 + 7 = 519.
    for (uint32_t i = 0; i < pieces && i < 32; ++i) {
      uint64_t start = 0, size = 0;
      // The bytes are stored low first, so the loop runs from the highest down and shifts what it
      // has. Bytes 34 12 followed by zeros give 0x1234.
      for (int k = 7; k >= 0; --k) {
        start = start << 8 | fragments[8 + 16 * i + k];
        size = size << 8 | fragments[16 + 16 * i + k];
      }
      t.line("    %llu + %llu", static_cast<unsigned long long>(start),
             static_cast<unsigned long long>(size));
    }
  }
  for (uint16_t id = 0; id <= 6; ++id) {
    const uint8_t *settings = nullptr, *info = nullptr;
    // The settings want the exact ID, while the array information goes on to the next higher one:
    // with arrays 5 and 9, ID 2 finds array 5 and ID 6 finds array 9.
    const uint32_t src = decod_locateBufferDiskArraySettings(
        s.arraySettings.data(), s.arraySettings.size32(), id, &settings);
    const uint32_t irc =
        decod_locateBufferNextArrayInfo(s.arrayInfo.data(), s.arrayInfo.size32(), id, &info);
    t.line("settings %u rc=%#x at=%ld info rc=%#x at=%ld", id, src,
           offsetIn(s.arraySettings, settings), irc, offsetIn(s.arrayInfo, info));
  }
  uint32_t ids[3] = {};
  const uint32_t lrc =
      decod_getBufferCountArrayIDs(s.arrayInfo.data(), s.arrayInfo.size32(), &count, ids);
  t.line("array ids rc=%#x %u: %u %u", lrc, count, ids[0], ids[1]);
  const uint32_t trc = decod_getDANumOfTransitionPD(s.transitions.data(), &count);
  t.line("transitions rc=%#x %u", trc, count);
  // Positions count from 0. Position 2 is still found in the sample, and 3 is the first miss.
  for (uint32_t i = 0; i <= 3; ++i) {
    const uint8_t *r = nullptr;
    const uint32_t rc = decod_locateDATransitionPD(s.transitions.data(), i, &r);
    t.line("transition %u rc=%#x at=%ld", i, rc, offsetIn(s.transitions, r));
  }
  const Bytes &sp = s.spares;
  const uint32_t scrc = decod_getBufferCountSpareInfo(sp.data(), sp.size32(), &count);
  t.line("spares rc=%#x %u", scrc, count);
  for (uint32_t array = 1; array <= 4; ++array) {
    // This walk resumes by buffer offset like the one over the arrays, but passes over spares that
    // do not serve the array asked for. The break leaves just this loop, and the next array starts
    // again from 0.
    for (uint32_t at = 0;;) {
      const uint8_t *r = nullptr;
      if (decod_locateBufferNextSpareInfoOfArray(sp.data(), sp.size32(), at, array, &r, &length) !=
          DECOD_OK)
        break;
      at = static_cast<uint32_t>(sp.offsetOf(r));
      t.line("spare of array %u at=%u length=%u", array, at, length);
    }
  }
  for (uint32_t v = 0; v <= 4; ++v) {
    // The shift puts v into the bits from 16 up for the temporary test, so one small number drives
    // both flags. Adding seed % 3 gives the threads different activity states.
    t.line("spare texts %u %s|%u|%u|%s|%s", v, decod_getStringSpareType(v),
           decod_isSpareDedicated(v), decod_isSpareTemporary(v << 16),
           decod_getStringBGAState(static_cast<uint8_t>(v + seed % 3)),
           decod_getStringRebuildType(static_cast<uint8_t>(v)));
  }
  // Capacity arithmetic with each thread's own numbers.
  const uint64_t partitionSize = 10000000000ull + uint64_t{seed} * 987654321ull;
  // One stripe is 65536 bytes, and a partition counts in whole stripes: 10000000000 holds 152587
  // of them, 9999941632 bytes. With RAID 5 on 4 drives, three parts are data, 29999824896, and all
  // four occupy 39999766528. Converting back therefore gives the rounded partition size and not
  // the one put in.
  const uint64_t logical = decod_convertPartitionSizeToLogSize(partitionSize, 4, 0x05, 1, 65536);
  t.line(
      "raid5 %llu -> %llu -> %llu %llu", static_cast<unsigned long long>(partitionSize),
      static_cast<unsigned long long>(logical),
      static_cast<unsigned long long>(
          decod_convertLogSizeToPartitionSize(logical, 4, 0x05, 1, 65536)),
      static_cast<unsigned long long>(decod_convertLogSizeToPhySize(logical, 4, 0x05, 1, 65536)));
  decod_getStringSupportedRAIDLevels(text, 1 + seed % 20);
  t.line("levels for %u '%s'", 1 + seed % 20, text);
}

// Capacity, identifier, time and duration texts and their parsers, with text of each thread's own.
void textWork(const Shared &, uint32_t seed, Transcript &t) {
  // One buffer serves as output and as input in turn, so the order of the calls below matters:
  // each parser reads the text written just before it.
  char text[32];
  const int64_t fixed[] = {0, 1000000000};
  for (int64_t stamp : fixed) {
    const int32_t n = decod_getStringTime(text, stamp);
    t.line("time %lld -> %d '%s'", static_cast<long long>(stamp), n, text);
  }
  for (uint32_t i = 0; i < 8; ++i) {
    // The step in i is 25261 seconds, 7 hours, 1 minute and 1 second, so the digits of the clock
    // differ from line to line. The step in seed is 400 days and 61 seconds, which moves the date
    // and the year between threads.
    const int64_t stamp = int64_t{seed} * 86400 * 400 + int64_t{i} * 25261 + seed * 61;
    const int32_t n = decod_getStringTime(text, stamp);
    t.line("time %lld -> %d '%s'", static_cast<long long>(stamp), n, text);
    // The largest stamp is below 2^30, so the cast to 32 bits keeps its value.
    decod_getStringTimePeriod(text, static_cast<uint32_t>(stamp));
    t.line("period %lld '%s'", static_cast<long long>(stamp), text);
    const uint64_t capacity = static_cast<uint64_t>(stamp) * 1234567u;
    const int32_t sizeLength = decod_getStringSize(text, capacity);
    t.line("size %llu -> %d '%s'", static_cast<unsigned long long>(capacity), sizeLength, text);
    uint64_t back = 0;
    // The size text has just two decimals, cut and not rounded, so the value read back may be
    // smaller than capacity. Both are written down, and nothing here expects them to be equal.
    const uint32_t src = decod_getSize(text, &back);
    t.line("size back rc=%#x %llu", src, static_cast<unsigned long long>(back));

    // With seeds up to 15 the hours end at 22 and the minutes at 52, but the seconds can pass 59:
    // seed 8 with i = 4 gives 56 + 4 = 60.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seed + i) % 25, (seed * 3 + i) % 61,
                  (seed * 7 + i) % 62);
    // -1 cannot come from the digits written above, so an output that was not stored can be told
    // from a zero.
    int32_t h = -1, m = -1, sec = -1;
    const uint32_t trc = decod_retrieveTime(text, &h, &m, &sec);
    t.line("retrieve time rc=%#x %d %d %d", trc, h, m, sec);
    // Months 0 and 13 occur, when seed + i is 14 or 13, and so do days 0 and 32, as with seed 6
    // and i = 3 or 2. Valid and invalid dates are mixed on purpose.
    std::snprintf(text, sizeof text, "%u/%u/%u", 1990 + seed, (seed + i) % 14, (seed * 5 + i) % 33);
    int32_t y = -1, mo = -1, d = -1;
    const uint32_t drc = decod_retrieveDate(text, &y, &mo, &d);
    t.line("retrieve date rc=%#x %d %d %d", drc, y, mo, d);
    std::snprintf(text, sizeof text, "10.%u.%u.%u", seed, i, seed * 37 + i);
    uint8_t ip[4] = {};
    // The last number can pass 255 and is then stored modulo 256: seed 7 with i = 0 writes 259 and
    // reads 3. The parser overwrites the points in text, which has to be the thread's own for that
    // reason.
    const uint32_t irc = decod_retrieveIPAddress(text, 4, ip);
    t.line("retrieve ip rc=%#x %u.%u.%u.%u", irc, ip[0], ip[1], ip[2], ip[3]);
    decod_getStringIPAddress(text, 4, ip);
    t.line("ip text '%s'", text);
  }
  const uint8_t wwn[8] = {0x50, 0x01, static_cast<uint8_t>(seed), 0xAB, 0xCD, 0xEF, 0x12, 0x34};
  const int32_t wwnLength = decod_getStringWWN(text, wwn);
  t.line("wwn %d '%s'", wwnLength, text);
  // The eight bytes of the name are used again as address bytes; a MAC address has six.
  decod_getStringMACAddress(text, wwn);
  t.line("mac '%s'", text);
  const int32_t fwLength = decod_getStringFwRevision(text, 1, 2, static_cast<uint8_t>(seed), 4);
  t.line("fw %d '%s'", fwLength, text);
  // The 16 bytes not listed are zero. The blanks in front are dropped from the text and the one
  // behind is kept, which gives "SNA12 " for seed 0.
  const uint8_t field[24] = {' ', ' ', 'S', 'N', static_cast<uint8_t>('A' + seed % 26),
                             '1', '2', ' '};
  decod_getStringCustName(text, field);
  t.line("cust name '%s'", text);
  uint8_t bytes[8] = {};
  uint16_t byteCount = 0;
  // The digit count runs from 1 to 10. From 9 on a second group of four bytes is written, so the
  // output needs all its 8 bytes.
  const uint32_t hrc = decod_getBinaryFromString(bytes, &byteCount, "0A0B0C0D0E",
                                                 static_cast<uint16_t>(1 + seed % 10));
  t.line("hex rc=%#x %u %02x%02x%02x%02x %02x", hrc, byteCount, bytes[0], bytes[1], bytes[2],
         bytes[3], bytes[4]);
  t.line("compare %d %d %d", decod_stringCompareNoCase("abc", "ABC"),
         decod_stringCompareNoCase("abc", "abcd"), decod_stringCompareNoCase("b", "A"));
  for (uint8_t c = 0; c <= 7; ++c) {
    t.line(
        "ctrl attr %u %s|%s|%s|%s|%s|%s|%s|%s|%s|%s", c, decod_getStringMemoryType(c),
        decod_getStringFlashType(c), decod_getStringNvramType(c), decod_getStringMemoryECCType(c),
        decod_getStringMasterMode(c), decod_getStringActiveMode(c),
        decod_getStringCtrlCmdProtocol(c), decod_getStringControllerDebugLevel(c),
        decod_getStringBgaRate(static_cast<uint8_t>(c * 13)), decod_getStringCtrlCoercionMethod(c));
  }
  uint8_t level = 0, rate = 0, method = 0;
  // The spellings vary in case because the parsers ignore it. The level, rate and method expected
  // below are 6, 50 and 1.
  const uint32_t lrc = decod_getControllerDebugLevel("silent", &level);
  const uint32_t rrc = decod_getBgaRate("MEDIUM", &rate);
  const uint32_t mrc = decod_getCtrlCoercionMethod("grprounding", &method);
  t.line("ctrl parse %#x %u %#x %u %#x %u", lrc, level, rrc, rate, mrc, method);
}

struct Workload {
  // The name is used only to report which workload differed first; it has no influence on the run.
  const char *name;
  std::function<void(const Shared &, uint32_t, Transcript &)> run;
};

const std::vector<Workload> &workloads() {
  // The list is built on the first call, and C++11 makes other threads wait for that. The
  // hand-worked test picks workloads by position, 0 to 7, so a new one belongs at the end.
  static const std::vector<Workload> all = {
      {"controller information", ctrlInfoWork},
      {"shared texts", sharedTextWork},
      {"texts and times", textWork},
      {"logical and physical drives", drivesWork},
      {"iSCSI", iscsiWork},
      {"activities and events", activityWork},
      {"enclosure", enclosureWork},
      {"disk arrays and spares", diskArrayWork},
  };
  return all;
}

std::string transcriptOf(const Workload &w, const Shared &s, uint32_t seed) {
  // A fresh transcript for each call keeps runs apart; two runs with the same seed can be compared
  // as whole strings.
  Transcript t;
  w.run(s, seed, t);
  return t.str();
}

bool contains(const std::string &text, const std::string &line) {
  // The line feed ties the match to the end of a line, so "count=3" does not match "count=31". The
  // start is not tied, so an expected text has to begin with enough to be unmistakable.
  return text.find(line + "\n") != std::string::npos;
}

class Concurrency : public ::testing::Test {
 protected:
  // The time zone belongs to the whole process, so it is set once before the first test of the
  // suite, while no thread of the test is running.
  static void SetUpTestSuite() {
    // Local time is UTC for the time texts, so that they can be stated here.
    decod::test::useTimeZone("UTC0");
  }
};

TEST_F(Concurrency, SingleThreadTranscriptsHoldHandWorkedValues) {
  const Shared s;
  // Controller sample: entries of 12 bytes (4 head, 2 index, 6 noise) at payload offsets 0, 12,
  // 24, an empty entry at 36 (4 bytes), then 40 and 52; buffer offsets are 64 more.
  const std::string ctrl = transcriptOf(workloads()[0], s, 0);
  // The whole transcript is printed on failure, so the line that was found can be compared with
  // the one expected.
  EXPECT_TRUE(contains(ctrl, "ctrl count rc=0 count=3")) << ctrl;
  // The entry at 104 is payload offset 40 plus 64. The plain search from 0 reaches it, and the
  // precise one fails because its index is not 0.
  EXPECT_TRUE(contains(ctrl, "ctrl key=3 from=0 rc=0 at=104 precise rc=256 at=-1")) << ctrl;
  EXPECT_TRUE(contains(ctrl, "ctrl key=1 from=1 rc=0 at=88 precise rc=0 at=88")) << ctrl;
  EXPECT_TRUE(contains(ctrl, "ctrl key=1 from=3 rc=256 at=-1 precise rc=256 at=-1")) << ctrl;

  const std::string texts = transcriptOf(workloads()[1], s, 0);
  EXPECT_TRUE(contains(texts, "op 50 Paused")) << texts;
  EXPECT_TRUE(contains(texts, "op 51 Unknown")) << texts;
  EXPECT_TRUE(contains(texts, "raid 0x5f RAID1E hybrid=0")) << texts;
  EXPECT_TRUE(contains(texts, "parse raid 'Jbod_Int' rc=0 code=0xb")) << texts;
  EXPECT_TRUE(contains(texts, "parse raid '05' rc=0x402 code=0xbeef")) << texts;
  EXPECT_TRUE(contains(texts, "date 0 0 1970 -> 16 'Month(0) 0, 1970'")) << texts;
  EXPECT_TRUE(contains(texts, "date 1 1 1971 -> 11 'Jan 1, 1971'")) << texts;

  // Local time is UTC here: 10^9 seconds after 1970 is 2001-09-09 01:46:40.
  const std::string times = transcriptOf(workloads()[2], s, 0);
  EXPECT_TRUE(contains(times, "time 0 -> 20 '00:00:00 Jan 1, 1970'")) << times;
  EXPECT_TRUE(contains(times, "time 1000000000 -> 20 '01:46:40 Sep 9, 2001'")) << times;
  // This is i = 1 with seed 0: 25261 = 7 * 3600 + 61 seconds.
  EXPECT_TRUE(contains(times, "time 25261 -> 20 '07:01:01 Jan 1, 1970'")) << times;
  EXPECT_TRUE(contains(times, "period 25261 '7 hr 1 min 1 sec'")) << times;
  EXPECT_TRUE(contains(times, "retrieve time rc=0 1 1 1")) << times;
  EXPECT_TRUE(contains(times, "retrieve ip rc=0 10.0.1.1")) << times;
  EXPECT_TRUE(contains(times, "wwn 19 '5001-00ab-cdef-1234'")) << times;
  EXPECT_TRUE(contains(times, "cust name 'SNA12 '")) << times;
  EXPECT_TRUE(contains(times, "compare 0 -1 1")) << times;
  EXPECT_TRUE(contains(times, "ctrl parse 0 6 0 50 0 1")) << times;

  // Drive samples: information IDs 0, 2, 5 at 64, 264, 464; settings IDs 1, 3, 4 at 64, 179,
  // 294; physical drive entries of 16 bytes at 64 (0, 0), 80 (1, 0), 96 (0, 2), 112 (1, 2), 128 (0,
  // 7).
  const std::string drives = transcriptOf(workloads()[3], s, 0);
  EXPECT_TRUE(contains(drives, "ld count rc=0 3")) << drives;
  // The information walk passes over the gap from 2 to 5 and lands at 464, while the settings hold
  // ID 3 itself, at 64 + 115 = 179.
  EXPECT_TRUE(contains(drives, "ld 3 info rc=0 at=464 settings rc=0 at=179")) << drives;
  EXPECT_TRUE(contains(drives, "ld 6 info rc=0x4030 at=-1 settings rc=0x100 at=-1")) << drives;
  // The sample has five entries, and the count of 3 agrees with those of page 0.
  EXPECT_TRUE(contains(drives, "pd count rc=0 3")) << drives;
  EXPECT_TRUE(contains(drives, "pd page=0 id=1 rc=0 at=96 precise rc=0x100 at=-1")) << drives;
  EXPECT_TRUE(contains(drives, "pd page=1 id=2 rc=0 at=112 precise rc=0 at=112")) << drives;
  EXPECT_TRUE(contains(drives, "pd settings page=2 rc=0x8022 at=-1 rc=0x8022 at=-1")) << drives;
  EXPECT_TRUE(contains(drives, "pd settings page=1 rc=0x100 at=-1 rc=0 at=72")) << drives;
  EXPECT_TRUE(contains(drives, "ld status 0 -> 36 50 50 (3) 'Offline' WThru/RCache")) << drives;
  EXPECT_TRUE(contains(drives, "pd config 'Array 0 SeqNo 2'")) << drives;

  // iSCSI samples (buffer offsets): port settings records from 72 with IDs 3, 1, 3; node info
  // records at 68, 380, 724; LMM entries at 72 and 352; CHAP records at 80 and 448.
  const std::string iscsi = transcriptOf(workloads()[4], s, 0);
  EXPECT_TRUE(contains(iscsi, "port settings count rc=0 3")) << iscsi;
  // Two records carry ID 3, and the first, at 72, is the one returned.
  EXPECT_TRUE(contains(iscsi, "port settings 3 rc=0 at=72")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "port settings 1 rc=0 at=88")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "slp 9 rc=0 at=94")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "node info 2 rc=0 at=724")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "lmm 1 rc=0 at=352")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "chap 2 rc=0 at=448")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "chap 0 rc=0x100 at=-1")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "initiators 2 rc=0x4060 at=-1")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "port stats 4 rc=0x100 at=-1")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "session stats 3 rc=0 at=72")) << iscsi;
  EXPECT_TRUE(contains(iscsi, "isid 12 '00023d000001'")) << iscsi;
  EXPECT_TRUE(
      contains(iscsi, "iscsi texts 4 Down|None|Active|Unknown|Unknown chap rc=0 0 flags 1110"))
      << iscsi;
  EXPECT_TRUE(
      contains(iscsi, "iscsi texts 1 Up|CRC-32|Failed|Initiator|Peer chap rc=0 1 flags 0001"))
      << iscsi;

  // Activity samples: migration identifiers 1, 4 at 64, 208; statistics type 3 identifiers 7, 9
  // at 72, 248; events of classes 15 (code 6), 27, 11, 26.
  const std::string activity = transcriptOf(workloads()[5], s, 0);
  EXPECT_TRUE(contains(activity, "rebuild rc=0 2")) << activity;
  EXPECT_TRUE(contains(activity, "synch rc=0 3")) << activity;
  // These are the 2 rebuild records of 24 bytes counted again as 8-byte records.
  EXPECT_TRUE(contains(activity, "rc rc=0 6")) << activity;
  EXPECT_TRUE(contains(activity, "migration rc=0 2")) << activity;
  EXPECT_TRUE(contains(activity, "migration 2 rc=0 at=208")) << activity;
  EXPECT_TRUE(contains(activity, "stats type=3 id=8 rc=0 at=248")) << activity;
  EXPECT_TRUE(contains(activity, "stats type=6 rc=0x402 0")) << activity;
  EXPECT_TRUE(contains(activity, "event 0 device 4 'LD 3'")) << activity;
  // Class 27 is 0x1B; this event has no name for its device, so the class is shown as a number.
  EXPECT_TRUE(contains(activity, "event 1 device 6 '0x1B-3'")) << activity;
  EXPECT_TRUE(contains(activity, "event 2 device 6 'Subsys'")) << activity;
  EXPECT_TRUE(contains(activity, "event time 0 -> 20 'Jan 1, 1970 00:00:00'")) << activity;
  // 4294967295 is 2^32 - 1, the last second an unsigned 32-bit stamp can hold.
  EXPECT_TRUE(contains(activity, "event time 4294967295 -> 20 'Feb 7, 2106 06:28:15'")) << activity;

  // Enclosure run (byte i holds i): fan 1 status at 65, power supply 0 at 66, slot 3 at 71,
  // temperature 0 at 74, voltage 1 at 81, fan 0 speed code at 82, closing bytes at 84 to 89.
  const std::string enclosure = transcriptOf(workloads()[6], s, 0);
  // The speed is worked out from a code and is the one figure in this line that is not an offset.
  // It falls as the code rises: code 82 gives 4115 for fan 0, and code 83 gives 4066 here.
  EXPECT_TRUE(contains(enclosure, "fan 1 status=65 speed=4066 psu=67 voltage=81")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "fan 0 status=64 speed=4115 psu=66 voltage=80")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "slot 3 71")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "temperature 0 74")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "closing 84 85 86 87 88 89")) << enclosure;
  // 5 * 9 / 5 + 32 = 41, and the text has 6 characters.
  EXPECT_TRUE(contains(enclosure, "temperature text 5 6 '5C/41F'")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "battery date 0x3625 11 'Jan 5, 2007'")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "missing 2")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "fru rc=0 at=64")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "network port=2 rc=0 at=224 rc=0x4051 at=-1")) << enclosure;
  EXPECT_TRUE(contains(enclosure, "network port=7 rc=0x4051 at=-1 rc=0 at=72")) << enclosure;

  // Disk array sample: record 0 at 64 (916 bytes) with drives at 120, 196, 272 and logical
  // drives at 348 (extent 0 + 200,000 sectors) and 604 (two axles, the second at 604 + 256,
  // extent 300,000 + 100,000); record 1 at 980 (140 bytes). Sizes in bytes (512 a sector).
  const std::string arrays = transcriptOf(workloads()[7], s, 0);
  EXPECT_TRUE(contains(arrays, "arrays rc=0 2")) << arrays;
  EXPECT_TRUE(contains(arrays, "array at=64 length=916")) << arrays;
  EXPECT_TRUE(contains(arrays, "array at=980 length=140")) << arrays;
  // A drive offers 1,000,000 sectors, 512000000 bytes. This one carries just the extent of 100,000
  // sectors, 51200000 bytes, which leaves 460800000.
  EXPECT_TRUE(contains(arrays, "  drive at=196 free rc=0 460800000")) << arrays;
  // This drive carries both extents, 102400000 and 51200000 bytes, which leaves 358400000.
  EXPECT_TRUE(contains(arrays, "  drive at=272 free rc=0 358400000")) << arrays;
  EXPECT_TRUE(contains(arrays, "  logical drive at=604 by id rc=0 at=604")) << arrays;
  EXPECT_TRUE(contains(arrays, "    axle 1 rc=0 at=860")) << arrays;
  EXPECT_TRUE(contains(arrays, "  status 2 25 5 (3) 'OK, Rebuilding, PFA'")) << arrays;
  // The configurable size is 3 drives of 512000000. Available is three times the 358400000 left on
  // the fullest drive, and the largest is three times the biggest single gap, 3 * 307200000 =
  // 921600000.
  EXPECT_TRUE(contains(
      arrays,
      "  sizes 1689600000 512000000 1536000000 available rc=0 1075200000 largest rc=0 921600000"))
      << arrays;
  EXPECT_TRUE(contains(arrays, "  fragments rc=0 2")) << arrays;
  // The first gap lies between the two extents: it starts at sector 200,000 and is 100,000 sectors
  // long. The second starts at sector 400,000, where the other extent ends, and runs to the end of
  // the 1,000,000.
  EXPECT_TRUE(contains(arrays, "    102400000 + 51200000")) << arrays;
  EXPECT_TRUE(contains(arrays, "    204800000 + 307200000")) << arrays;
  EXPECT_TRUE(contains(arrays, "settings 2 rc=0 at=176 info rc=0 at=64")) << arrays;
  EXPECT_TRUE(contains(arrays, "settings 6 rc=0x100 at=-1 info rc=0 at=436")) << arrays;
  EXPECT_TRUE(contains(arrays, "array ids rc=0 2: 5 9")) << arrays;
  EXPECT_TRUE(contains(arrays, "transition 2 rc=0 at=568")) << arrays;
  EXPECT_TRUE(contains(arrays, "transition 3 rc=0x100 at=-1")) << arrays;
  EXPECT_TRUE(contains(arrays, "spares rc=0 4")) << arrays;
  EXPECT_TRUE(contains(arrays, "spare of array 1 at=196 length=136")) << arrays;
  // The spare at 196 serves array 1 and not array 2, so the walk for array 2 must pass over it.
  // This is the one expectation here that a line is absent.
  EXPECT_FALSE(contains(arrays, "spare of array 2 at=196 length=136")) << arrays;
  EXPECT_TRUE(contains(arrays, "raid5 10000000000 -> 29999824896 -> 9999941632 39999766528"))
      << arrays;
  EXPECT_TRUE(contains(arrays, "levels for 1 '0 JBOD'")) << arrays;
  EXPECT_TRUE(contains(arrays, "spare texts 2 Dedicated|1|1|Queued|PDM")) << arrays;
  EXPECT_TRUE(contains(arrays, "spare texts 3 Global|0|1|Paused|Unknown")) << arrays;
}

TEST_F(Concurrency, SixteenThreadsSeeWhatOneThreadSees) {
  const Shared s;
  // The reference transcripts: one per workload and per thread seed.
  std::vector<std::vector<std::string>> reference(workloads().size());
  for (size_t w = 0; w < workloads().size(); ++w)
    for (uint32_t seed = 0; seed < kThreads; ++seed)
      reference[w].push_back(transcriptOf(workloads()[w], s, seed));

  // Each thread writes to the element with its own number, so neither vector needs a lock. Both
  // get their full size here and must not grow while the threads run.
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::string> firstMismatch(kThreads);
  std::vector<std::thread> threads;
  for (uint32_t id = 0; id < kThreads; ++id) {
    // id is copied because the loop goes on changing it while the thread runs. The rest is taken
    // by reference and stays alive until the threads have been joined below.
    threads.emplace_back([&, id] {
      for (int round = 0; round < kRounds; ++round) {
        // Within a round w takes on each position once, so the pick below leaves no workload out
        // and only changes the order. Thread 3 starts round 0 at workload 3 and round 1 at
        // workload 4. With 16 threads and 8 workloads, threads 3 and 11 pick alike, so the same
        // family can overlap with itself too.
        for (size_t w = 0; w < workloads().size(); ++w) {
          // Start each thread at another workload, so that different families run at once.
          const size_t pick = (w + id + static_cast<size_t>(round)) % workloads().size();
          // The thread compares with the reference of its own seed. It just counts a difference
          // and leaves the reporting to the main thread.
          if (transcriptOf(workloads()[pick], s, id) != reference[pick][id]) {
            // The increment comes after the test, so the name is stored for the first difference
            // and later ones are merely counted.
            if (mismatches[id]++ == 0) firstMismatch[id] = workloads()[pick].name;
          }
        }
      }
    });
  }
  // Joining comes before the results are read, which makes the threads' writes visible here. A
  // std::thread destroyed without being joined would end the program.
  for (std::thread &t : threads) t.join();
  for (uint32_t id = 0; id < kThreads; ++id) {
    SCOPED_TRACE("thread " + std::to_string(id));
    EXPECT_EQ(mismatches[id], 0) << "first differing workload: " << firstMismatch[id];
  }
}

}  // namespace
