// SPDX-License-Identifier: MIT
// Writes the sample API buffers of samples/: one small buffer for every decod-dump kind, made
// with the test kit's buffer builder (bytes that no family reads hold the builder's noise), a
// hex dump of one of them, and MANIFEST, which names the options each sample is read with.
//
//   decod_make_samples DIR        (the build's "samples" target runs it on the source tree)
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// ---- controllers and drives -----------------------------------------------------------------

// Two controllers: controller 0 with entries of keys 1, 2 and 5, controller 1 with keys 1 and 2.
ApiBuffer ctrlInfo() {
  ApiBuffer b;
  b.entry(1, 0, 30).entry(2, 0, 14).entry(5, 0, 6);
  b.entry(1, 1, 30).entry(2, 1, 14);
  return b;
}

// Logical drives 0, 1 and 4 (drives 2 and 3 were deleted).
ApiBuffer ldRecords(size_t stride) {
  ApiBuffer b;
  for (const uint16_t id : {0, 1, 4}) b.setU16(b.record(stride), id);
  return b;
}

// Four drives, each with a page 0 and a page 1 entry. A page 0 entry carries the drive's array
// ID at entry offset 6, its sequence number at 24 and its configuration word at 84.
ApiBuffer pdInfo() {
  struct Drive {
    uint16_t id, array, sequence;
    uint32_t config;
  };
  const Drive drives[] = {
      {0, 0, 0, 0x00000001},  // member of array 0, position 0
      {1, 0, 1, 0x00000001},  // member of array 0, position 1
      {2, 0, 0, 0x00100002},  // revertible global spare
      {3, 0, 0, 0x00000000},  // unconfigured
  };
  ApiBuffer b;
  for (const Drive &d : drives) {
    const size_t at = b.payloadSize();
    b.entry(0, d.id, 90);
    b.setU16(at + 6, d.array).setU16(at + 24, d.sequence).setU32(at + 84, d.config);
    b.entry(1, d.id, 28);
  }
  return b;
}

// The page 0 settings of drive 3.
ApiBuffer pdSettings() {
  ApiBuffer b;
  b.u16(0).u16(62).u16(3).noise(60);
  return b;
}

// ---- disk arrays ----------------------------------------------------------------------------

constexpr uint64_t kGiB = 1ull << 30;
constexpr uint64_t kSectorsPerGiB = kGiB / 512;

// One disk array of four drives with three logical drives and holes between them. Drive 2 is a
// larger replacement drive being rebuilt.
ApiBuffer daConfig() {
  ApiBuffer b;
  const size_t rec = 0;
  b.setU16(rec + 34, 3)              // logical drives
      .setU16(rec + 36, 4)           // drives
      .setU32(rec + 44, 0x00010010)  // status available, media patrol enabled
      .setU32(rec + 48, 1);          // one list slot: drive entries start at 56
  b.noise(4);                        // the list slot
  struct Drive {
    uint16_t id;
    uint32_t state;
    uint64_t physical, configurable;  // sectors
  };
  const Drive drives[] = {
      {0, 0x01000000, 976773168, 976760832},  // online, 500 GB drives
      {1, 0x01000000, 976773168, 976760832},
      {2, 0x08000000, 1953525168, 1953513472},  // being rebuilt, a 1 TB replacement
      {3, 0x01000000, 976773168, 976760832},
  };
  for (const Drive &d : drives) {
    const size_t e = b.record(76);
    b.setU16(e, d.id)
        .setU32(e + 24, d.state)
        .setU64(e + 28, d.physical)
        .setU64(e + 36, d.configurable);
  }
  struct LogicalDrive {
    uint16_t id;
    uint16_t axles;
    uint16_t perAxle;      // axle drive entries in each axle
    uint64_t start, size;  // extent on each member drive, sectors
  };
  const LogicalDrive lds[] = {
      {0, 1, 4, 0, 100 * kSectorsPerGiB},                     // 0 .. 100 GiB
      {1, 2, 2, 140 * kSectorsPerGiB, 200 * kSectorsPerGiB},  // 140 .. 340 GiB
      {2, 1, 4, 400 * kSectorsPerGiB, 50 * kSectorsPerGiB},   // 400 .. 450 GiB
  };
  for (const LogicalDrive &ld : lds) {
    const size_t size = 136 + 24 * size_t{ld.axles} + 48 * size_t{ld.axles} * ld.perAxle;
    const size_t p = b.record(size);
    b.setU16(p + 4, ld.id)
        .setU16(p + 68, ld.axles)
        .setU16(p + 72, static_cast<uint16_t>(ld.axles * ld.perAxle));
    size_t axle = p + 136;
    for (uint16_t k = 0; k < ld.axles; ++k) {
      b.setU16(axle, k).setU16(axle + 2, ld.perAxle);
      axle += 24 + 48 * size_t{ld.perAxle};
    }
    b.setU64(p + 164, ld.start).setU64(p + 172, ld.size);
  }
  return b;
}

// Settings of arrays 0 (one list slot) and 2 (three).
ApiBuffer daSettings() {
  ApiBuffer b;
  size_t r = b.record(112);
  b.setU16(r, 0).setU16(r + 46, 1);
  r = b.record(120);
  b.setU16(r, 2).setU16(r + 46, 3);
  return b;
}

ApiBuffer arrayInfo() {
  ApiBuffer b;
  for (const uint16_t id : {0, 2}) b.setU16(b.record(186), id);
  return b;
}

// One drive taking part in an array transition.
ApiBuffer transition() {
  ApiBuffer b;
  b.u16(1).noise(6);
  b.record(248);
  return b;
}

// A global spare and a spare dedicated to arrays 0 and 2.
ApiBuffer spares() {
  ApiBuffer b;
  size_t r = b.record(132);
  b.setU8(r + 40, 3).setU32(r + 48, 0);
  r = b.record(136);
  b.setU8(r + 40, 2).setU32(r + 48, 2).setU32(r + 52, 0).setU32(r + 56, 2);
  return b;
}

// ---- background activities and events -------------------------------------------------------

ApiBuffer fixedRecords(size_t size, size_t count) {
  ApiBuffer b;
  for (size_t i = 0; i < count; ++i) b.record(size);
  return b;
}

// Migrations of logical drives 1 and 3.
ApiBuffer migration() {
  ApiBuffer b;
  for (const uint16_t id : {1, 3}) b.setU16(b.record(144), id);
  return b;
}

// Statistics of type 3 (176-byte records) for identifiers 0 and 1.
ApiBuffer stats() {
  ApiBuffer b;
  b.u8(2).noise(7);
  for (const uint8_t id : {0, 1}) b.setU8(b.record(176), id);
  return b;
}

ApiBuffer events() {
  struct Event {
    uint16_t eventClass, code, device;
  };
  const Event list[] = {
      {16, 1, 2},  // a physical drive
      {15, 6, 1},  // array event about a logical drive
      {15, 7, 0},  // array event about the array
      {5, 1, 1},   // a fan
      {17, 1, 9},  // the subsystem
  };
  ApiBuffer b;
  for (const Event &e : list) {
    const size_t r = b.record(160);
    b.setU16(r + 6, e.device).setU16(r + 12, e.code).setU16(r + 14, e.eventClass);
  }
  return b;
}

// ---- iSCSI ----------------------------------------------------------------------------------

// Count at payload offset `countAt`, records from payload offset `head`, each with its port ID
// at `portAt`.
ApiBuffer portRecords(size_t countAt, size_t head, size_t size, size_t portAt,
                      std::vector<uint16_t> ports) {
  ApiBuffer b;
  b.noise(head);
  b.setU16(countAt, static_cast<uint16_t>(ports.size()));
  for (const uint16_t port : ports) b.setU16(b.record(size) + portAt, port);
  return b;
}

ApiBuffer statsRecord(size_t payload, size_t boundAt, uint16_t bound) {
  ApiBuffer b;
  b.noise(payload);
  b.setU16(4, 1).setU16(boundAt, bound);
  return b;
}

ApiBuffer sessions() {
  ApiBuffer b;
  b.noise(8).setU16(6, 1);
  b.record(448);
  return b;
}

// One node with two 16-byte items.
ApiBuffer nodeInfo() {
  ApiBuffer b;
  b.u32(1);
  const size_t r = b.record(296 + 32);
  b.setU32(r + 288, 2);
  return b;
}

ApiBuffer initiators() {
  ApiBuffer b;
  b.u16(2).noise(6);
  b.record(264);
  b.record(264);
  return b;
}

// Two LMM entries, with two items and with none.
ApiBuffer lmm() {
  ApiBuffer b;
  b.u16(2).noise(6);
  b.setU8(b.record(280) + 258, 2);
  b.setU8(b.record(272) + 258, 0);
  return b;
}

ApiBuffer chap() {
  ApiBuffer b;
  b.u32(1).noise(12);
  b.record(368);
  return b;
}

// ---- enclosure, FRU, missing drives, network ------------------------------------------------

ApiBuffer missingPd() {
  ApiBuffer b;
  b.noise(2).u16(1).noise(4);
  b.record(248);
  return b;
}

ApiBuffer fru() {
  ApiBuffer b;
  b.bytes({'Q', 'X'}).noise(254);
  return b;
}

// Network settings of kind 4 for owner 0: ports 0 and 1.
ApiBuffer network() {
  ApiBuffer b;
  b.u16(4).u16(308).u16(0).u16(2);
  for (const uint16_t port : {0, 1}) b.setU16(b.record(152), port);
  return b;
}

// Element counts 2,2,4,3,2: two fans, two power supplies, four slots, three temperature and two
// voltage sensors.
ApiBuffer enclosure() {
  ApiBuffer b;
  b.bytes({0, 1});        // fans: operational, malfunction
  b.bytes({0x00, 0x21});  // power supplies: operational and on, present
  b.bytes({1, 2, 3, 4});  // slot locations
  b.noise(2);
  b.bytes({35, 38, 41});  // temperatures, degrees Celsius
  b.noise(3);
  b.bytes({0x33, 0xC0});              // 3.3 V and 12.0 V
  b.bytes({135, 0});                  // fan speed codes: 2500 rpm, stopped
  b.bytes({50, 60, 10, 52, 70, 80});  // thresholds, poll interval, controller temperature
  return b;
}

struct Sample {
  const char *kind;
  const char *options;  // what decod-dump needs besides --kind
  std::function<ApiBuffer()> make;
};

const Sample kSamples[] = {
    {"ctrl-info", "", ctrlInfo},
    {"ld-info", "", [] { return ldRecords(200); }},
    {"ld-settings", "", [] { return ldRecords(115); }},
    {"pd-info", "", pdInfo},
    {"pd-settings", "", pdSettings},
    {"da-config", "", daConfig},
    {"da-settings", "", daSettings},
    {"array-info", "", arrayInfo},
    {"transition", "", transition},
    {"spares", "", spares},
    {"rebuild-progress", "", [] { return fixedRecords(24, 2); }},
    {"ldi-progress", "", [] { return fixedRecords(8, 3); }},
    {"rc-progress", "", [] { return fixedRecords(8, 1); }},
    {"synch-progress", "", [] { return fixedRecords(8, 2); }},
    {"migration-progress", "", migration},
    {"stats", "--stats-type 3", stats},
    {"events", "", events},
    {"iscsi-port-settings", "",
     [] {
       return portRecords(4, 8, 16, 2, {0, 1});
     }},
    {"iscsi-port-data", "",
     [] {
       return portRecords(4, 8, 32, 0, {0, 1});
     }},
    {"iscsi-node-settings", "", [] { return fixedRecords(16 + 332, 1); }},
    {"iscsi-port-stats", "", [] { return statsRecord(296, 8, 2); }},
    {"iscsi-session-stats", "", [] { return statsRecord(224, 10, 3); }},
    {"iscsi-slp", "",
     [] {
       return portRecords(4, 6, 24, 6, {0, 1});
     }},
    {"iscsi-isns", "", [] { return portRecords(4, 8, 312, 0, {0}); }},
    {"iscsi-sessions", "", sessions},
    {"iscsi-node-info", "", nodeInfo},
    {"iscsi-initiators", "", initiators},
    {"iscsi-lmm", "", lmm},
    {"iscsi-chap", "", chap},
    {"missing-pd", "", missingPd},
    {"fru", "", fru},
    {"network", "", network},
    {"enclosure", "--counts 2,2,4,3,2", enclosure},
};

bool writeFile(const std::string &path, const void *data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// The form buffers take in logs (hexdump -C): offset, sixteen byte pairs, a character column,
// and the offset that closes the dump.
std::string hexDump(const Bytes &bytes) {
  std::string out;
  char piece[24];  // room for the widest offset a size_t makes
  for (size_t line = 0; line < bytes.size(); line += 16) {
    std::snprintf(piece, sizeof piece, "%08zx ", line);
    out += piece;
    std::string chars;
    for (size_t i = line; i < line + 16 && i < bytes.size(); ++i) {
      std::snprintf(piece, sizeof piece, " %02x", bytes[i]);
      out += piece;
      chars += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
    }
    out += "  |" + chars + "|\n";
  }
  std::snprintf(piece, sizeof piece, "%08zx\n", bytes.size());  // the closing offset
  return out + piece;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decod_make_samples DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string manifest =
      "# kind<TAB>options: every sample is read as decod-dump --kind KIND OPTIONS KIND.bin\n";
  for (const Sample &sample : kSamples) {
    const Bytes bytes = sample.make().build();
    const std::string path = dir + "/" + sample.kind + ".bin";
    if (!writeFile(path, bytes.data(), bytes.size())) {
      std::fprintf(stderr, "decod_make_samples: cannot write %s\n", path.c_str());
      return 1;
    }
    manifest += std::string(sample.kind) + "\t" + sample.options + "\n";
    if (std::string(sample.kind) == "ctrl-info") {
      const std::string dump = hexDump(bytes);
      if (!writeFile(dir + "/ctrl-info.hex", dump.data(), dump.size())) return 1;
    }
  }
  if (!writeFile(dir + "/MANIFEST", manifest.data(), manifest.size())) return 1;
  return 0;
}
