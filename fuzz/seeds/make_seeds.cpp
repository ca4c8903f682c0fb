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
  Seed &u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
  Seed &u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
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
  out.push_back(Seed("ctrl_info", "three-controllers").u16(1).u16(1).u8(0).buffer(samples::ctrlInfo()));
  out.push_back(Seed("ctrl_info", "key3-from-0").u16(0).u16(3).u8(0).buffer(samples::ctrlInfo()));
  out.push_back(Seed("ctrl_info", "empty-payload").u16(0).u16(1).u8(0).buffer(ApiBuffer().build()));
  ApiBuffer lead;  // leading entries of controller 0xFFFF are not counted
  lead.entry(5, 0xFFFF, 2).entry(5, 0xFFFF, 0).entry(5, 4, 1);
  out.push_back(Seed("ctrl_info", "leading-ffff").u16(4).u16(5).u8(1).buffer(lead.build()));
  ApiBuffer cut;  // the last entry claims more bytes than the payload holds
  cut.entry(1, 0, 4).u16(1).u16(40).u16(1);
  out.push_back(Seed("ctrl_info", "cut-last-entry").u16(1).u16(1).u8(0).buffer(cut.build()));
}

std::vector<Seed> allSeeds() {
  std::vector<Seed> seeds;
  ctrlInfoSeeds(seeds);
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
          .write(reinterpret_cast<const char *>(s.bytes().data()), static_cast<std::streamsize>(s.bytes().size()));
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
      if (entry.path().filename().string().rfind("seed-", 0) != 0 || made.count(entry.path())) continue;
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
