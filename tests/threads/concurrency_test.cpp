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
#include "support/api_buffer.hpp"
#include "support/family_samples.hpp"

using decod::test::Bytes;
namespace samples = decod::test::samples;

namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 40;

// What a workload writes down.
class Transcript {
 public:
  void line(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out_ += text;
    out_ += '\n';
  }
  const std::string &str() const { return out_; }

 private:
  std::string out_;
};

// The API buffers every thread reads, built once before the threads start.
struct Shared {
  Bytes ctrlInfo = samples::ctrlInfo();
};

// Buffer offset of a located pointer, or -1 when nothing was handed back.
long offsetIn(const Bytes &buf, const uint8_t *p) {
  return p == nullptr ? -1L : static_cast<long>(buf.offsetOf(p));
}

void ctrlInfoWork(const Shared &s, uint32_t /*seed*/, Transcript &t) {
  uint32_t count = 0;
  const uint32_t rc = decod_getBufferCountCtrlInfo(s.ctrlInfo.data(), s.ctrlInfo.size32(), &count);
  t.line("ctrl count rc=%u count=%u", rc, count);
  for (uint16_t key = 1; key <= 3; ++key) {
    for (uint16_t ctrl = 0; ctrl <= 3; ++ctrl) {
      const uint8_t *entry = nullptr;
      const uint32_t lrc =
          decod_locateBufferCtrlInfo(s.ctrlInfo.data(), s.ctrlInfo.size32(), ctrl, key, &entry);
      const uint8_t *exact = nullptr;
      const uint32_t prc =
          decod_locateBufferCtrlInfoPrecise(s.ctrlInfo.data(), s.ctrlInfo.size32(), ctrl, key, &exact);
      t.line("ctrl key=%u from=%u rc=%u at=%ld precise rc=%u at=%ld", key, ctrl, lrc,
             offsetIn(s.ctrlInfo, entry), prc, offsetIn(s.ctrlInfo, exact));
    }
  }
}

// Table texts and parsers that every family shares (op status, single texts, RAID levels, dates).
void sharedTextWork(const Shared &, uint32_t seed, Transcript &t) {
  for (uint16_t code = 0; code <= 52; ++code) t.line("op %u %s", code, decod_getStringOpStatus(code));
  for (uint8_t p = 0; p <= 5; ++p) t.line("priv %u %s", p, decod_getStringUserPrivilege(p));
  t.line("%s %s %s %s %s %s", decod_getStringNotApplicable(), decod_getStringNotSupported(),
         decod_getStringFeatureEnable(1), decod_getStringFeatureEnable(0),
         decod_getStringFeatureSupport(1), decod_getStringFeatureSupport(0));
  const uint16_t levels[] = {0x00, 0x01, 0x03, 0x05, 0x0A, 0x0B, 0x10, 0x50, 0x51, 0x55, 0x5F, 0xFFFF, 0x02};
  for (uint16_t level : levels) {
    t.line("raid %#x %s hybrid=%u", level, decod_getStringRAIDLevel(level), decod_isHybridRAIDLevel(level));
  }
  const char *names[] = {"0", "1E", "jbod", "Jbod_Int", "RAID5", "05", ""};
  for (const char *name : names) {
    uint16_t code = 0xBEEF;
    const uint32_t rc = decod_getRAIDLevel(name, &code);
    t.line("parse raid '%s' rc=%#x code=%#x", name, rc, code);
  }
  // Dates: each thread its own mix, so that a shared result would show up as a wrong text.
  for (uint32_t i = 0; i < 8; ++i) {
    char date[22];
    const auto month = static_cast<uint8_t>((seed + i) % 15);
    const auto day = static_cast<uint8_t>((seed * 7 + i) % 32);
    const auto year = static_cast<uint16_t>(1970 + seed + i);
    const int32_t n = decod_getStringDate(date, month, day, year);
    t.line("date %u %u %u -> %d '%s'", month, day, year, n, date);
  }
}

// Capacity, identifier, time and duration texts and their parsers, with text of each thread's own.
void textWork(const Shared &, uint32_t seed, Transcript &t) {
  char text[32];
  const int64_t fixed[] = {0, 1000000000};
  for (int64_t stamp : fixed) {
    const int32_t n = decod_getStringTime(text, stamp);
    t.line("time %lld -> %d '%s'", static_cast<long long>(stamp), n, text);
  }
  for (uint32_t i = 0; i < 8; ++i) {
    const int64_t stamp = int64_t{seed} * 86400 * 400 + int64_t{i} * 25261 + seed * 61;
    const int32_t n = decod_getStringTime(text, stamp);
    t.line("time %lld -> %d '%s'", static_cast<long long>(stamp), n, text);
    decod_getStringTimePeriod(text, static_cast<uint32_t>(stamp));
    t.line("period %lld '%s'", static_cast<long long>(stamp), text);
    const uint64_t capacity = static_cast<uint64_t>(stamp) * 1234567u;
    const int32_t sizeLength = decod_getStringSize(text, capacity);
    t.line("size %llu -> %d '%s'", static_cast<unsigned long long>(capacity), sizeLength, text);
    uint64_t back = 0;
    const uint32_t src = decod_getSize(text, &back);
    t.line("size back rc=%#x %llu", src, static_cast<unsigned long long>(back));

    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seed + i) % 25, (seed * 3 + i) % 61, (seed * 7 + i) % 62);
    int32_t h = -1, m = -1, sec = -1;
    const uint32_t trc = decod_retrieveTime(text, &h, &m, &sec);
    t.line("retrieve time rc=%#x %d %d %d", trc, h, m, sec);
    std::snprintf(text, sizeof text, "%u/%u/%u", 1990 + seed, (seed + i) % 14, (seed * 5 + i) % 33);
    int32_t y = -1, mo = -1, d = -1;
    const uint32_t drc = decod_retrieveDate(text, &y, &mo, &d);
    t.line("retrieve date rc=%#x %d %d %d", drc, y, mo, d);
    std::snprintf(text, sizeof text, "10.%u.%u.%u", seed, i, seed * 37 + i);
    uint8_t ip[4] = {};
    const uint32_t irc = decod_retrieveIPAddress(text, 4, ip);
    t.line("retrieve ip rc=%#x %u.%u.%u.%u", irc, ip[0], ip[1], ip[2], ip[3]);
    decod_getStringIPAddress(text, 4, ip);
    t.line("ip text '%s'", text);
  }
  const uint8_t wwn[8] = {0x50, 0x01, static_cast<uint8_t>(seed), 0xAB, 0xCD, 0xEF, 0x12, 0x34};
  const int32_t wwnLength = decod_getStringWWN(text, wwn);
  t.line("wwn %d '%s'", wwnLength, text);
  decod_getStringMACAddress(text, wwn);
  t.line("mac '%s'", text);
  const int32_t fwLength = decod_getStringFwRevision(text, 1, 2, static_cast<uint8_t>(seed), 4);
  t.line("fw %d '%s'", fwLength, text);
  const uint8_t field[24] = {' ', ' ', 'S', 'N', static_cast<uint8_t>('A' + seed % 26), '1', '2', ' '};
  decod_getStringCustName(text, field);
  t.line("cust name '%s'", text);
  uint8_t bytes[8] = {};
  uint16_t byteCount = 0;
  const uint32_t hrc = decod_getBinaryFromString(bytes, &byteCount, "0A0B0C0D0E", static_cast<uint16_t>(1 + seed % 10));
  t.line("hex rc=%#x %u %02x%02x%02x%02x %02x", hrc, byteCount, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
  t.line("compare %d %d %d", decod_stringCompareNoCase("abc", "ABC"), decod_stringCompareNoCase("abc", "abcd"),
         decod_stringCompareNoCase("b", "A"));
  for (uint8_t c = 0; c <= 7; ++c) {
    t.line("ctrl attr %u %s|%s|%s|%s|%s|%s|%s|%s|%s|%s", c, decod_getStringMemoryType(c), decod_getStringFlashType(c),
           decod_getStringNvramType(c), decod_getStringMemoryECCType(c), decod_getStringMasterMode(c),
           decod_getStringActiveMode(c), decod_getStringCtrlCmdProtocol(c), decod_getStringControllerDebugLevel(c),
           decod_getStringBgaRate(static_cast<uint8_t>(c * 13)), decod_getStringCtrlCoercionMethod(c));
  }
  uint8_t level = 0, rate = 0, method = 0;
  const uint32_t lrc = decod_getControllerDebugLevel("silent", &level);
  const uint32_t rrc = decod_getBgaRate("MEDIUM", &rate);
  const uint32_t mrc = decod_getCtrlCoercionMethod("grprounding", &method);
  t.line("ctrl parse %#x %u %#x %u %#x %u", lrc, level, rrc, rate, mrc, method);
}

struct Workload {
  const char *name;
  std::function<void(const Shared &, uint32_t, Transcript &)> run;
};

const std::vector<Workload> &workloads() {
  static const std::vector<Workload> all = {
      {"controller information", ctrlInfoWork},
      {"shared texts", sharedTextWork},
      {"texts and times", textWork},
  };
  return all;
}

std::string transcriptOf(const Workload &w, const Shared &s, uint32_t seed) {
  Transcript t;
  w.run(s, seed, t);
  return t.str();
}

bool contains(const std::string &text, const std::string &line) {
  return text.find(line + "\n") != std::string::npos;
}

class Concurrency : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Local time is UTC for the time texts, so that they can be stated here.
    setenv("TZ", "UTC0", 1);
    tzset();
  }
};

TEST_F(Concurrency, SingleThreadTranscriptsHoldHandWorkedValues) {
  const Shared s;
  // Controller sample: entries of 12 bytes (4 head, 2 index, 6 noise) at payload offsets 0, 12,
  // 24, an empty entry at 36 (4 bytes), then 40 and 52; buffer offsets are 64 more.
  const std::string ctrl = transcriptOf(workloads()[0], s, 0);
  EXPECT_TRUE(contains(ctrl, "ctrl count rc=0 count=3")) << ctrl;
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
  EXPECT_TRUE(contains(times, "time 25261 -> 20 '07:01:01 Jan 1, 1970'")) << times;
  EXPECT_TRUE(contains(times, "period 25261 '7 hr 1 min 1 sec'")) << times;
  EXPECT_TRUE(contains(times, "retrieve time rc=0 1 1 1")) << times;
  EXPECT_TRUE(contains(times, "retrieve ip rc=0 10.0.1.1")) << times;
  EXPECT_TRUE(contains(times, "wwn 19 '5001-00ab-cdef-1234'")) << times;
  EXPECT_TRUE(contains(times, "cust name 'SNA12 '")) << times;
  EXPECT_TRUE(contains(times, "compare 0 -1 1")) << times;
  EXPECT_TRUE(contains(times, "ctrl parse 0 6 0 50 0 1")) << times;
}

TEST_F(Concurrency, SixteenThreadsSeeWhatOneThreadSees) {
  const Shared s;
  // The reference transcripts: one per workload and per thread seed.
  std::vector<std::vector<std::string>> reference(workloads().size());
  for (size_t w = 0; w < workloads().size(); ++w)
    for (uint32_t seed = 0; seed < kThreads; ++seed)
      reference[w].push_back(transcriptOf(workloads()[w], s, seed));

  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::string> firstMismatch(kThreads);
  std::vector<std::thread> threads;
  for (uint32_t id = 0; id < kThreads; ++id) {
    threads.emplace_back([&, id] {
      for (int round = 0; round < kRounds; ++round) {
        for (size_t w = 0; w < workloads().size(); ++w) {
          // Start each thread at another workload, so that different families run at once.
          const size_t pick = (w + id + static_cast<size_t>(round)) % workloads().size();
          if (transcriptOf(workloads()[pick], s, id) != reference[pick][id]) {
            if (mismatches[id]++ == 0) firstMismatch[id] = workloads()[pick].name;
          }
        }
      }
    });
  }
  for (std::thread &t : threads) t.join();
  for (uint32_t id = 0; id < kThreads; ++id) {
    SCOPED_TRACE("thread " + std::to_string(id));
    EXPECT_EQ(mismatches[id], 0) << "first differing workload: " << firstMismatch[id];
  }
}

}  // namespace
