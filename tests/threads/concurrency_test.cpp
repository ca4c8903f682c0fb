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

struct Workload {
  const char *name;
  std::function<void(const Shared &, uint32_t, Transcript &)> run;
};

const std::vector<Workload> &workloads() {
  static const std::vector<Workload> all = {
      {"controller information", ctrlInfoWork},
      {"shared texts", sharedTextWork},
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
