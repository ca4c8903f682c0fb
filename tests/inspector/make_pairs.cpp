// SPDX-License-Identifier: MIT
// Writes the capture pairs the diff tests compare, made with the test kit's builders: a bundle
// folder "old" and "new" for each story, with a MANIFEST naming each file's kind.
//
//   drive-fails/       da-config: drive 1 of a three-drive array fails
//   rebuild-finishes/  da-config: the drive being rebuilt comes back online
//   spare-taken/       da-config + spares: the global spare (drive 4) replaces failed drive 1
//   event-added/       events: a fourth event is logged after the three of yesterday
//
//   decod_make_pairs DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"

using namespace decod::test;

namespace {

constexpr uint64_t kGiB = 1ull << 30;
constexpr uint64_t kSectorsPerGiB = kGiB / 512;
constexpr uint64_t kDriveSectors = 500 * kSectorsPerGiB;

// A failed member carries the state that "failed" parses into: any state but 1 and 8 reads as
// failed, but one outside the library's table is also warned of, and these pairs are sound.
constexpr uint8_t kFailedMember = 0;

ArrayDrive drive(uint16_t id, uint8_t member) {
  return ArrayDrive{id, driveState(member), kDriveSectors + 2048, kDriveSectors};
}

// Three drives with two logical drives: 0 .. 100 GiB and 150 .. 350 GiB on each.
Bytes array(const std::vector<ArrayDrive> &drives) {
  ArrayConfig config;
  config.drives = drives;
  ArrayLogDrive first;
  first.id = 0;
  first.extentSize = 100 * kSectorsPerGiB;
  first.axles = {{0, 3}};
  ArrayLogDrive second;
  second.id = 1;
  second.extentStart = 150 * kSectorsPerGiB;
  second.extentSize = 200 * kSectorsPerGiB;
  second.axles = {{0, 3}};
  config.logDrives = {first, second};
  const std::vector<uint8_t> record = config.bytes();
  ApiBuffer b;
  b.bytes(record.data(), record.size());
  return b.build();
}

Bytes spares(const std::vector<SpareRecord> &records) {
  ApiBuffer b;
  for (const SpareRecord &r : records) {
    const std::vector<uint8_t> v = r.bytes();
    b.bytes(v.data(), v.size());
  }
  return b.build();
}

struct Event {
  uint16_t eventClass, code, device;
};

Bytes events(const std::vector<Event> &list) {
  ApiBuffer b;
  for (const Event &e : list) {
    const size_t r = b.record(160);
    b.setU16(r + 6, e.device).setU16(r + 12, e.code).setU16(r + 14, e.eventClass);
  }
  return b.build();
}

bool write(const std::filesystem::path &path, const Bytes &bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool writeText(const std::filesystem::path &path, const std::string &text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decod_make_pairs DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const SpareRecord global{3, 0, {}};
  const SpareRecord dedicated{2, 1, {0}};
  struct File {
    const char *path;
    Bytes bytes;
  };
  const File files[] = {
      {"drive-fails/old/da-config.bin",
       array({drive(0, kOnline), drive(1, kOnline), drive(2, kOnline)})},
      {"drive-fails/new/da-config.bin",
       array({drive(0, kOnline), drive(1, kFailedMember), drive(2, kOnline)})},
      {"rebuild-finishes/old/da-config.bin",
       array({drive(0, kOnline), drive(1, kOnline), drive(2, kRebuilding)})},
      {"rebuild-finishes/new/da-config.bin",
       array({drive(0, kOnline), drive(1, kOnline), drive(2, kOnline)})},
      {"spare-taken/old/da-config.bin",
       array({drive(0, kOnline), drive(1, kFailedMember), drive(2, kOnline)})},
      {"spare-taken/old/spares.bin", spares({dedicated, global})},
      {"spare-taken/new/da-config.bin",
       array({drive(0, kOnline), drive(4, kRebuilding), drive(2, kOnline)})},
      {"spare-taken/new/spares.bin", spares({dedicated})},
      {"event-added/old/events.bin", events({{16, 1, 2}, {15, 6, 1}, {5, 1, 1}})},
      {"event-added/new/events.bin", events({{16, 1, 2}, {15, 6, 1}, {5, 1, 1}, {16, 2, 1}})},
  };
  for (const File &f : files)
    if (!write(dir / f.path, f.bytes)) {
      std::fprintf(stderr, "decod_make_pairs: cannot write %s\n", f.path);
      return 1;
    }
  const std::string manifest = "# kind<TAB>options\nda-config\t\nspares\t\nevents\t\n";
  for (const char *story : {"drive-fails", "rebuild-finishes", "spare-taken", "event-added"})
    for (const char *side : {"old", "new"})
      if (!writeText(dir / story / side / "MANIFEST", manifest)) return 1;
  return 0;
}
