// SPDX-License-Identifier: MIT
// Round trips of buffers built from the layouts by hand, independently of both tools: random
// buffers of every kind that the layouts allow, the plain ones and the odd ones (IDs that do not
// ascend or repeat, entries too short for an owner, entry lengths the library does not read,
// payloads that run on past their records, statistics type 1 with records, the physical drive
// settings page 1). Every buffer that decod-dump decodes must come back byte for byte from its
// --json --hex document, and its field-only document must pack into a buffer that decodes the
// same:
//   pack(dump --json --hex (x)) == x
//   dump(pack(dump --json (x))) == dump --json (x)
//
//   decod_pack_legal_buffers [ROUNDS]       (a fixed seed: the same buffers every run)
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "input.hpp"
#include "kinds.hpp"
#include "pack.hpp"
#include "support/array_builder.hpp"

namespace {

using Json = dump::Json;
using Bytes = std::vector<uint8_t>;

class Maker {
 public:
  explicit Maker(uint32_t seed) : rng_(seed) {}
  uint64_t pick(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(rng_); }
  bool chance(unsigned oneIn) { return pick(oneIn) == 0; }
  Bytes noise(size_t n) {
    Bytes b(n);
    for (uint8_t &v : b) v = static_cast<uint8_t>(pick(256));
    return b;
  }
  static void put(Bytes &b, size_t at, unsigned width, uint64_t v) {
    if (b.size() < at + width) b.resize(at + width);
    for (unsigned i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  // A small ID, often repeated or out of order.
  uint16_t id() { return static_cast<uint16_t>(pick(6)); }

 private:
  std::mt19937 rng_;
};

void append(Bytes &to, const Bytes &from) { to.insert(to.end(), from.begin(), from.end()); }

// The whole buffer: a header of noise with the payload length at 36, then the payload.
Bytes buffer(Maker &m, const Bytes &payload) {
  Bytes b = m.noise(64);
  Maker::put(b, 36, 4, payload.size());
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

// Records of one size with a u16 ID at `idAt`, then maybe bytes that fill no record.
Bytes fixedRun(Maker &m, size_t size, size_t idAt, size_t head = 0) {
  Bytes p = m.noise(head);
  const size_t n = m.pick(5);
  for (size_t i = 0; i < n; ++i) {
    Bytes r = m.noise(size);
    Maker::put(r, idAt, 2, m.id());
    append(p, r);
  }
  if (m.chance(3)) append(p, m.noise(m.pick(size)));
  return p;
}

// Entries (u16 key, u16 length, data) back to back: lengths from 0 (no owner) up, owners small and
// out of order; a page or key 0 entry is often long enough to hold a drive's record.
Bytes entries(Maker &m) {
  Bytes p;
  const size_t n = m.pick(7);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t key = static_cast<uint16_t>(m.pick(3));
    const size_t length = m.chance(4)               ? m.pick(2)
                          : key == 0 && m.chance(2) ? 84 + m.pick(12)
                                                    : 2 + m.pick(20);
    Bytes e = m.noise(4 + length);
    Maker::put(e, 0, 2, key);
    Maker::put(e, 2, 2, length);
    if (length >= 2) Maker::put(e, 4, 2, m.id());
    append(p, e);
  }
  return p;
}

// A count of `width` bytes at payload offset `countAt`, records of `size` from `first`, each with
// a port ID at `portAt` (none when portAt < 0).
Bytes counted(Maker &m, size_t countAt, unsigned width, size_t first, size_t size, int portAt) {
  const size_t n = m.pick(4);
  Bytes p = m.noise(first);
  Maker::put(p, countAt, width, n);
  for (size_t i = 0; i < n; ++i) {
    Bytes r = m.noise(size);
    if (portAt >= 0) Maker::put(r, static_cast<size_t>(portAt), 2, m.id());
    append(p, r);
  }
  return p;
}

// Network settings: one entry of kind 4 (a count and 152-byte records) or 5 (one 144-byte
// record), with an entry length that need not be the payload's.
Bytes network(Maker &m) {
  const bool four = m.chance(2);
  Bytes p = m.noise(8);
  Maker::put(p, 0, 2, four ? 4 : 5);
  Maker::put(p, 4, 2, m.pick(3));
  const size_t n = four ? m.pick(4) : 1;
  if (four) Maker::put(p, 6, 2, n);
  for (size_t i = 0; i < n; ++i) {
    Bytes r = m.noise(four ? 152 : 144);
    Maker::put(r, 0, 2, m.id());
    append(p, r);
  }
  Maker::put(p, 2, 2, m.chance(2) ? p.size() - 4 : m.pick(0x10000));
  return p;
}

// Disk array configurations from the test builder: drives and logical drives with random sizes,
// list slots 0 to 3, sometimes followed by a 56-byte record with no drives.
Bytes diskArrays(Maker &m) {
  Bytes p;
  const size_t arrays = 1 + m.pick(2);
  for (size_t a = 0; a < arrays; ++a) {
    decod::test::ArrayConfig config;
    config.listSlots = static_cast<uint32_t>(m.pick(4));
    config.flags = static_cast<uint32_t>(m.pick(0x100000));
    const size_t drives = 1 + m.pick(3);
    for (size_t d = 0; d < drives; ++d) {
      decod::test::ArrayDrive drive;
      drive.id = static_cast<uint16_t>(d + 10 * a);
      drive.state =
          decod::test::driveState(m.chance(3) ? decod::test::kRebuilding : 1, m.chance(4));
      drive.physicalSectors = 1000000 + m.pick(1000000);
      drive.configurableSectors = drive.physicalSectors - m.pick(1000);
      config.drives.push_back(drive);
    }
    if (m.chance(2)) {
      decod::test::ArrayLogDrive ld;
      ld.id = static_cast<uint16_t>(m.pick(8));
      ld.extentStart = m.pick(1000);
      ld.extentSize = 1000 + m.pick(100000);
      config.logDrives.push_back(ld);
    }
    const std::vector<uint8_t> bytes = config.bytes();
    append(p, bytes);
  }
  // The least record: no room for a drive entry behind it.
  if (m.chance(3)) append(p, m.noise(56));
  return p;
}

// Spares: global (132 bytes) or dedicated spares with 0 to 3 array IDs.
Bytes spares(Maker &m) {
  Bytes p;
  const size_t n = m.pick(4);
  for (size_t i = 0; i < n; ++i) {
    decod::test::SpareRecord s;
    s.type = m.chance(2) ? 2 : 3;
    const size_t ids = s.type == 2 ? m.pick(4) : 0;
    for (size_t k = 0; k < ids; ++k) s.arrays.push_back(static_cast<uint32_t>(m.pick(6)));
    s.numArrays = static_cast<uint32_t>(ids);
    const std::vector<uint8_t> bytes = s.bytes();
    append(p, bytes);
  }
  return p;
}

// Records whose length follows from an item count they carry: a count of `width` bytes at payload
// offset 0, records from `first` of `fixed` + `item` x max(1, items) bytes, the items counted at
// record offset `itemsAt` in `itemsWidth` bytes.
Bytes itemRecords(Maker &m, unsigned width, size_t first, size_t fixed, size_t item, size_t itemsAt,
                  unsigned itemsWidth) {
  const size_t n = m.pick(4);
  Bytes p = m.noise(first);
  Maker::put(p, 0, width, n);
  for (size_t i = 0; i < n; ++i) {
    const size_t items = m.pick(4);
    Bytes r = m.noise(fixed + item * std::max<size_t>(1, items));
    Maker::put(r, itemsAt, itemsWidth, items);
    append(p, r);
  }
  return p;
}

// A statistics record at payload offset 8 marked present at offset 4 (or absent: marker 0), its
// bound at record offset `boundAt`.
Bytes statsRecord(Maker &m, size_t size, size_t boundAt) {
  const bool present = !m.chance(4);
  Bytes p = m.noise(8 + (present ? size : 0));
  Maker::put(p, 4, 2, present ? 1 + m.pick(3) : 0);
  if (present) Maker::put(p, 8 + boundAt, 2, m.pick(8));
  return p;
}

struct Case {
  const char *kind;
  std::function<Bytes(Maker &, dump::Options &)> payload;
};

std::vector<Case> cases() {
  auto fixed = [](size_t size, size_t idAt, size_t head = 0) {
    return [=](Maker &m, dump::Options &) { return fixedRun(m, size, idAt, head); };
  };
  auto count = [](size_t at, unsigned width, size_t first, size_t size, int portAt) {
    return [=](Maker &m, dump::Options &) { return counted(m, at, width, first, size, portAt); };
  };
  // Transition and missing drive buffers: a u16 count N at payload offset `countAt`, N 248-byte
  // records from payload offset 8, and a few bytes more (less than 256 in all when N is 0).
  auto driveRecords = [](size_t countAt) {
    return [=](Maker &m, dump::Options &) {
      const size_t n = m.pick(3);
      Bytes p = m.noise(8 + 248 * n + 8 + m.pick(20));
      Maker::put(p, countAt, 2, n);
      return p;
    };
  };
  return {
      {"ctrl-info", [](Maker &m, dump::Options &) { return entries(m); }},
      {"ld-info", fixed(200, 0)},
      {"ld-settings", fixed(115, 0)},
      {"pd-info", [](Maker &m, dump::Options &) { return entries(m); }},
      {"pd-settings",
       [](Maker &m, dump::Options &) {
         // The page at 0, an entry length the library does not read, the drive ID at 4; page 1's
         // record starts at payload offset 8.
         Bytes p = m.noise(8 + m.pick(40));
         Maker::put(p, 0, 2, m.pick(2));
         Maker::put(p, 2, 2, m.chance(2) ? p.size() - 4 : m.pick(0x10000));
         return p;
       }},
      {"da-config", [](Maker &m, dump::Options &) { return diskArrays(m); }},
      {"da-settings",
       [](Maker &m, dump::Options &) {
         Bytes p;
         for (size_t i = m.pick(4); i > 0; --i) {
           const uint16_t slots = static_cast<uint16_t>(m.pick(4));
           const std::vector<uint8_t> r = decod::test::settingsRecord(m.id(), slots);
           append(p, r);
         }
         return p;
       }},
      {"array-info", fixed(186, 0)},
      {"transition", driveRecords(0)},
      {"spares", [](Maker &m, dump::Options &) { return spares(m); }},
      {"rebuild-progress", fixed(24, 0)},
      {"ldi-progress", fixed(8, 0)},
      {"rc-progress", fixed(8, 0)},
      {"synch-progress", fixed(8, 0)},
      {"migration-progress", fixed(144, 0)},
      {"stats",
       [](Maker &m, dump::Options &options) {
         // Type 1 has no record size: its records are bytes that no field places.
         static const size_t kSizes[] = {0, 172, 176, 124, 156};
         options.statsType = static_cast<int>(1 + m.pick(5));
         const size_t n = m.pick(4);
         const size_t size =
             options.statsType == 1 ? 20 + m.pick(40) : kSizes[options.statsType - 1];
         Bytes p = m.noise(8);
         Maker::put(p, 0, 1, n);
         append(p, m.noise(n * size));
         return p;
       }},
      {"events", fixed(160, 0)},
      {"iscsi-port-settings", count(4, 2, 8, 16, 2)},
      {"iscsi-port-data", count(4, 2, 8, 32, 0)},
      {"iscsi-node-settings",
       [](Maker &m, dump::Options &) {
         // A 16-byte head, then whole 332-byte records (and maybe part of one).
         return m.noise(16 + 332 * (1 + m.pick(3)) + (m.chance(3) ? m.pick(332) : 0));
       }},
      {"iscsi-port-stats", [](Maker &m, dump::Options &) { return statsRecord(m, 288, 0); }},
      {"iscsi-session-stats", [](Maker &m, dump::Options &) { return statsRecord(m, 216, 2); }},
      {"iscsi-slp", count(4, 2, 6, 24, 6)},
      {"iscsi-isns", count(4, 2, 8, 312, 0)},
      {"iscsi-sessions", count(6, 2, 8, 448, -1)},
      {"iscsi-node-info",
       [](Maker &m, dump::Options &) { return itemRecords(m, 4, 4, 296, 16, 288, 4); }},
      {"iscsi-initiators", count(0, 2, 8, 264, -1)},
      {"iscsi-lmm", [](Maker &m, dump::Options &) { return itemRecords(m, 2, 8, 264, 8, 258, 1); }},
      {"iscsi-chap", count(0, 4, 16, 368, -1)},
      {"missing-pd", driveRecords(2)},
      {"fru",
       [](Maker &m, dump::Options &) {
         Bytes p = m.noise(256 + (m.chance(2) ? m.pick(100) : 0));
         p[0] = 'Q';
         p[1] = 'X';
         return p;
       }},
      {"network", [](Maker &m, dump::Options &) { return network(m); }},
      {"enclosure",
       [](Maker &m, dump::Options &options) {
         options.counts[0] = static_cast<uint8_t>(m.pick(3));
         options.counts[1] = static_cast<uint8_t>(m.pick(3));
         options.counts[2] = static_cast<uint8_t>(m.pick(5));
         options.counts[4] = static_cast<uint8_t>(m.pick(4));
         options.counts[8] = static_cast<uint8_t>(m.pick(3));
         options.haveCounts = true;
         const size_t run = 5 + 2 * options.counts[0] + options.counts[1] + options.counts[2] +
                            options.counts[4] + options.counts[8] + 6;
         return m.noise(run + (m.chance(2) ? m.pick(30) : 0));
       }},
  };
}

Json decode(const std::string &kind, dump::Options options, bool hex, const Bytes &bytes) {
  options.hex = hex;
  const dump::Input input = dump::inputFromBytes(bytes, dump::InputForm::Binary);
  Json doc = dump::decodeDocument(*dump::findKind(kind), options, input.capture, "", false);
  doc.erase("input");
  return doc;
}

Bytes packOf(const std::string &kind, const Json &doc) {
  return pack::packDocument(doc, kind, pack::PackOptions{});
}

std::string hexOf(const Bytes &b) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (const uint8_t v : b) {
    s += kDigits[v >> 4];
    s += kDigits[v & 15];
  }
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  const int rounds = argc > 1 ? std::stoi(argv[1]) : 60;
  int failures = 0;
  std::map<std::string, int> decoded;
  const std::vector<Case> all = cases();
  for (size_t k = 0; k < all.size(); ++k) {
    const Case &c = all[k];
    for (int round = 0; round < rounds; ++round) {
      const auto seed = static_cast<uint32_t>(7919 * k + static_cast<size_t>(round));
      Maker m(seed);
      dump::Options options;
      const Bytes x = buffer(m, c.payload(m, options));
      Json hexDoc, fields;
      try {
        hexDoc = decode(c.kind, options, true, x);
        fields = decode(c.kind, options, false, x);
      } catch (const std::exception &) {
        continue;  // a buffer decod-dump refuses is no round trip's business
      }
      ++decoded[c.kind];
      std::string failure;
      try {
        if (packOf(c.kind, hexDoc) != x)
          failure = "pack(dump --json --hex) differs from the buffer";
        else if (decode(c.kind, options, false, packOf(c.kind, fields)) != fields)
          failure = "dump(pack(dump --json)) differs from dump --json";
      } catch (const std::exception &e) {
        failure = e.what();
      }
      if (!failure.empty()) {
        ++failures;
        if (failures <= 20)
          std::fprintf(stderr, "FAIL %s, seed %u: %s\n  buffer: %s\n", c.kind, seed,
                       failure.c_str(), hexOf(x).c_str());
      }
    }
  }
  // Each kind must have had buffers to round-trip, or its builder tests nothing.
  for (const Case &c : all)
    if (decoded[c.kind] < rounds / 4) {
      std::fprintf(stderr, "FAIL %s: only %d of %d buffers decode\n", c.kind, decoded[c.kind],
                   rounds);
      ++failures;
    }
  int total = 0;
  for (const auto &[kind, n] : decoded) total += n;
  std::printf("%d buffers of %zu kinds decoded and round-tripped: %d failed\n", total, all.size(),
              failures);
  return failures == 0 ? 0 : 1;
}
