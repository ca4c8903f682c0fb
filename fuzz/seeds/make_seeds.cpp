// SPDX-License-Identifier: MIT
// Writes the seed corpora of the fuzz targets, or checks that the checked-in ones are current.
//
//   decod_fuzz_seeds write fuzz/corpus    (re)writes every fuzz/corpus/<target>/seed-<name>
//   decod_fuzz_seeds check fuzz/corpus    fails when a seed is missing, differs or is stale
//
// Every seed is a target's parameter bytes followed by a valid API buffer (or text) of its
// family, made with the test kit's builder, so that the fuzzers start from buffers that get past
// the checks. Files not named seed-* (regression inputs) are never touched.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/api_buffer.hpp"
#include "support/family_samples.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;
namespace samples = decod::test::samples;

namespace {

// A seed under construction: parameter bytes, then the buffer.
class Seed {
 public:
  Seed(std::string target, std::string name) : target_(std::move(target)), name_(std::move(name)) {}
  Seed &u8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Seed &u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
  Seed &u32(uint32_t v) {
    return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16));
  }
  Seed &u64(uint64_t v) {
    return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
  }
  Seed &buffer(const Bytes &b) {
    bytes_.insert(bytes_.end(), b.data(), b.data() + b.size());
    return *this;
  }
  Seed &text(const std::string &s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  const std::string &target() const { return target_; }
  std::string file() const { return "seed-" + name_; }
  const std::vector<uint8_t> &bytes() const { return bytes_; }

 private:
  std::string target_, name_;
  std::vector<uint8_t> bytes_;
};

// ---- controller information: u16 index, u16 key, u8 wide, buffer ----
void ctrlInfoSeeds(std::vector<Seed> &out) {
  out.push_back(
      Seed("ctrl_info", "three-controllers").u16(1).u16(1).u8(0).buffer(samples::ctrlInfo()));
  out.push_back(Seed("ctrl_info", "key3-from-0").u16(0).u16(3).u8(0).buffer(samples::ctrlInfo()));
  out.push_back(Seed("ctrl_info", "empty-payload").u16(0).u16(1).u8(0).buffer(ApiBuffer().build()));
  ApiBuffer lead;  // leading entries of controller 0xFFFF are not counted
  lead.entry(5, 0xFFFF, 2).entry(5, 0xFFFF, 0).entry(5, 4, 1);
  out.push_back(Seed("ctrl_info", "leading-ffff").u16(4).u16(5).u8(1).buffer(lead.build()));
  ApiBuffer cut;  // the last entry claims more bytes than the payload holds
  cut.entry(1, 0, 4).u16(1).u16(40).u16(1);
  out.push_back(Seed("ctrl_info", "cut-last-entry").u16(1).u16(1).u8(0).buffer(cut.build()));
}

// ---- drives: u16 logical drive ID, u16 physical drive ID, u16 page, u8 wide, buffer ----
void driveSeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, uint16_t ld, uint16_t pd, uint16_t page, const Bytes &b) {
    out.push_back(Seed("drives", name).u16(ld).u16(pd).u16(page).u8(0).buffer(b));
  };
  seed("ld-info", 3, 0, 0, samples::logDrvInfo());
  seed("ld-settings", 2, 0, 0, samples::logDrvSettings());
  seed("pd-info", 0, 1, 0, samples::phyDrvInfo());
  seed("pd-info-page1", 0, 2, 1, samples::phyDrvInfo());
  seed("pd-settings-page0", 0, 3, 0, samples::phyDrvSettings(0, 3));
  seed("pd-settings-page1", 0, 7, 1, samples::phyDrvSettings(1, 3));
  ApiBuffer shortEntry;  // an entry too short to hold a drive ID, then a drive
  shortEntry.rawEntry(0, 1, {9}).entry(0, 4, 2);
  seed("pd-info-short-entry", 0, 4, 0, shortEntry.build());
}

// ---- disk array configurations: u32 previous offset, u16 drive ID, u32 logical drive ID, u16 axle
// index, u16 record length cut, buffer ----
void diskArrayConfigSeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, uint32_t prev, uint16_t pd, uint32_t ld, uint16_t axle,
                        uint16_t cut, const Bytes &b) {
    out.push_back(
        Seed("diskarray_cfg", name).u32(prev).u16(pd).u32(ld).u16(axle).u16(cut).buffer(b));
  };
  seed("two-arrays", 0, 11, 9, 1, 300, samples::diskArrayConfig());
  seed("after-first", 64, 20, 7, 0, 0, samples::diskArrayConfig());
  seed("empty", 0, 0, 0, 0, 0, ApiBuffer().build());
  ApiBuffer one;  // the smallest record that the walk accepts, and one byte behind it
  one.setU16(34, 0).setU16(36, 0).setU32(48, 1).noise(4).noise(1);
  seed("smallest-record", 0, 0, 0, 0, 0, one.build());
}

// ---- disk array settings, array information, transitions and capacity arithmetic: u16 array ID,
// u32 index, u64 size, u16 drive count, u16 RAID level, u16 axle count, u32 rounding unit, buffer
// ----
void diskArrayMiscSeeds(std::vector<Seed> &out) {
  struct Row {
    const char *name;
    uint16_t id;
    uint32_t index;
    uint64_t size;
    uint16_t drives, level, axles;
    uint32_t unit;
    Bytes buffer;
  };
  const Row rows[] = {
      {"settings-raid5", 2, 0, 10000000000, 4, 0x05, 1, 65536, samples::diskArraySettings()},
      {"array-info-raid1e", 6, 0, 1000000000, 3, 0x5F, 1, 65536, samples::arrayInfo()},
      {"transitions-raid50", 0, 2, 1000000, 8, 0x50, 2, 1, samples::transitions()},
      {"raid51", 0, 0, 1000000, 6, 0x51, 2, 1, ApiBuffer().build()},
      {"raid10-17-drives", 0, 0, 5000, 17, 0x10, 2, 4096, ApiBuffer().build()},
  };
  for (const Row &r : rows) {
    Seed s("diskarray_misc", r.name);
    s.u16(r.id).u32(r.index).u64(r.size).u16(r.drives).u16(r.level).u16(r.axles).u32(r.unit);
    out.push_back(s.buffer(r.buffer));
  }
}

// ---- spares: u32 previous offset, u32 array ID, u32 type or flags, u8 state, u8 rebuild type,
// buffer ----
void spareSeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, uint32_t prev, uint32_t array, uint32_t value,
                        const Bytes &b) {
    out.push_back(Seed("spares", name).u32(prev).u32(array).u32(value).u8(5).u8(2).buffer(b));
  };
  seed("four-spares", 0, 4, 2, samples::spares());
  seed("array-2-after-global", 64, 2, 0x20000, samples::spares());
  seed("empty", 0, 1, 3, ApiBuffer().build());
}

// ---- activity: u16 migration identifier, u32 statistics identifier, u8 statistics type, buffer
// ----
void activitySeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, uint16_t migration, uint32_t id, uint8_t type,
                        const Bytes &b) {
    out.push_back(Seed("activity", name).u16(migration).u32(id).u8(type).buffer(b));
  };
  seed("rebuild", 0, 0, 1, samples::progress(24, 2));
  seed("synch", 0, 0, 1, samples::progress(8, 2));
  seed("migration", 2, 0, 1, samples::progress(144, 2, 12));
  seed("stats-type3", 0, 8, 3, samples::statistics(176, {7, 9}));
  seed("stats-type5", 0, 1, 5, samples::statistics(156, {0, 1, 2}));
  seed("stats-type1", 0, 0, 1, samples::statistics(172, {1, 2, 3}));
  seed("events", 0, 0, 2, samples::events());
}

// ---- enclosure: 9 count bytes, 5 index bytes, the run ----
void enclosureSeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, std::initializer_list<uint8_t> counts, size_t run) {
    Seed s("enclosure", name);
    for (uint8_t c : counts) s.u8(c);
    s.u8(1).u8(1).u8(3).u8(0).u8(1);  // indices
    ApiBuffer b;                      // the run: a header and the packed values behind it
    b.noise(run - 64);
    out.push_back(s.buffer(b.build()));
  };
  seed("two-of-each", {2, 2, 4, 0x5A, 3, 0x5A, 0x5A, 0x5A, 2}, 69 + 2 * 2 + 2 + 4 + 3 + 2 + 6);
  seed("no-elements", {0, 0, 0, 0x5A, 0, 0x5A, 0x5A, 0x5A, 0}, 69 + 6);
}

// ---- enclosure_misc: u16 kind, u32 owner, u32 port, buffer ----
void enclosureMiscSeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, uint16_t kind, uint32_t owner, uint32_t port,
                        const Bytes &b) {
    out.push_back(Seed("enclosure_misc", name).u16(kind).u32(owner).u32(port).buffer(b));
  };
  seed("missing-drives", 0x8000, 0, 0, samples::missingDrives());
  seed("fru", 0x8000, 0, 0, samples::fruInfo());
  seed("network-kind4", 0x8000, 1, 2, samples::networkSettingsKind4());
  seed("network-kind5", 0x8001, 1, 7, samples::networkSettingsKind5());
}

// ---- iSCSI: u32 port ID, u32 index, u32 statistics number, buffer ----
void iscsiSeeds(std::vector<Seed> &out) {
  const auto seed = [&](const char *name, uint32_t port, uint32_t index, const Bytes &b) {
    out.push_back(Seed("iscsi", name).u32(port).u32(index).u32(index).buffer(b));
  };
  seed("port-settings", 1, 0, samples::iscsiPortSettings());
  seed("port-data", 3, 0, samples::iscsiPortData());
  seed("slp", 9, 1, samples::iscsiSlp());
  seed("isns", 4, 1, samples::iscsiIsns());
  seed("sessions", 0, 1, samples::iscsiSessions());
  seed("node-info", 0, 2, samples::iscsiNodeInfo());
  seed("initiators", 0, 1, samples::iscsiInitiators());
  seed("lmm", 0, 1, samples::iscsiLmm());
  seed("chap", 0, 2, samples::iscsiChap());
  seed("node-info-settings", 0, 1, samples::iscsiNodeInfoSettings());
  seed("port-stats", 0, 3, samples::iscsiPortStats());
  seed("session-stats", 0, 3, samples::iscsiSessStats());
}

// ---- texts: u64 capacity, u64 time stamp, u32 duration, u16 year, u32 logical drive status,
// u32 physical drive status, u32 policy or configuration word, 8 codes, 24 field bytes, text ----
void textSeeds(std::vector<Seed> &out) {
  struct Row {
    const char *name;
    uint64_t capacity;
    uint64_t stamp;
    uint32_t duration;
    uint32_t ldStatus, pdStatus, word;
    std::string text;
  };
  const Row rows[] = {
      {"size-gb", 1610612736, 0, 59, 0x01000000, 0x01000001, 0, "1.50GB"},
      {"size-tb", 1649267441664, 0xFFFFFFFF, 90061, 0x01030000, 0x08620801, 1, "12345678GB"},
      {"size-bytes", 512, 1167609600, 3601, 0x02000200, 0x02080001, 2, "1.5B"},
      {"time", 500107862016, 86399, 3661, 0x03010000, 0x01400001, 0x100004, "23:59:60"},
      {"time-long-hour", 1048575, 1, 0, 0x01020100, 0x04000401, 0x100002, "123:45:00"},
      {"date", 1099511627776, 1000000000, 60, 0x02000100, 0x01040001, 3, "2007/01/05"},
      {"date-month-0", 0, 0, 1, 0, 0x08201001, 5, "2007/0/5"},
      {"address", 1073741824, 0, 7200, 0x01000000, 0x01200001, 1024, "192.168.1.300"},
      {"address-5-parts", 1024, 0, 0, 0x01000000, 0, 0, "1.2.3.4.5"},
      {"hex", 1075, 0, 0, 0x01000000, 0, 0, "0A0B0C0D0e0f1"},
      {"debug-level", 0, 0, 0, 0x01000000, 0, 0, "silent"},
      {"bga-rate", 0, 0, 0, 0x01000000, 0, 0, "MEDIUM"},
      {"coercion", 0, 0, 0, 0x01000000, 0, 0, "GrpRounding"},
      {"raid", 0, 0, 0, 0x01000000, 0, 0, "Jbod_Int"},
      {"write-policy", 0, 0, 0, 0x01000000, 0, 0x104, "writeback"},
      {"read-policy", 0, 0, 0, 0x01000000, 0, 3, "NoCache"},
      {"transfer-mode", 0, 0, 0, 0x01000000, 0, 0, "udma5"},
      {"long-name", 0, 0, 0, 0x01000000, 0, 0, "a model name of forty characters, cut.."},
      {"chap-flag", 0, 0, 0, 0x01000000, 0, 4, "peer"},
  };
  for (const Row &r : rows) {
    Seed s("text", r.name);
    s.u64(r.capacity)
        .u64(r.stamp)
        .u32(r.duration)
        .u16(2007)
        .u32(r.ldStatus)
        .u32(r.pdStatus)
        .u32(r.word);
    s.u8(1).u8(5).u8(1).u8(2).u8(3).u8(4).u8(13).u8(5);    // codes
    s.text(std::string("    Model 12\0  ab cdefgh", 24));  // field bytes: leading spaces, a zero
    out.push_back(s.text(r.text));
  }
}

std::vector<Seed> allSeeds() {
  std::vector<Seed> seeds;
  ctrlInfoSeeds(seeds);
  driveSeeds(seeds);
  iscsiSeeds(seeds);
  activitySeeds(seeds);
  diskArrayConfigSeeds(seeds);
  diskArrayMiscSeeds(seeds);
  spareSeeds(seeds);
  enclosureSeeds(seeds);
  enclosureMiscSeeds(seeds);
  textSeeds(seeds);
  return seeds;
}

std::vector<uint8_t> readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 || (std::string(argv[1]) != "write" && std::string(argv[1]) != "check")) {
    std::fprintf(stderr, "usage: %s write|check CORPUS_DIR\n", argv[0]);
    return 2;
  }
  const bool write = std::string(argv[1]) == "write";
  const std::filesystem::path root(argv[2]);
  const std::vector<Seed> seeds = allSeeds();
  int problems = 0;
  std::set<std::filesystem::path> made;
  for (const Seed &s : seeds) {
    const std::filesystem::path path = root / s.target() / s.file();
    made.insert(path);
    if (write) {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char *>(s.bytes().data()),
                 static_cast<std::streamsize>(s.bytes().size()));
    } else if (!std::filesystem::exists(path) || readFile(path) != s.bytes()) {
      std::fprintf(stderr, "seed missing or out of date: %s\n", path.string().c_str());
      ++problems;
    }
  }
  // A seed-* file that the generator no longer makes is stale.
  std::set<std::filesystem::path> targets;
  for (const Seed &s : seeds) targets.insert(root / s.target());
  for (const auto &dir : targets) {
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().filename().string().rfind("seed-", 0) != 0 || made.count(entry.path()))
        continue;
      if (write) {
        std::filesystem::remove(entry.path());
      } else {
        std::fprintf(stderr, "stale seed: %s\n", entry.path().string().c_str());
        ++problems;
      }
    }
  }
  if (problems != 0) {
    std::fprintf(stderr, "run: decod_fuzz_seeds write %s\n", root.string().c_str());
    return 1;
  }
  std::printf("%zu seeds %s\n", seeds.size(), write ? "written" : "current");
  return 0;
}
