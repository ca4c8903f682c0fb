// SPDX-License-Identifier: MIT
// The C++ guide's code (docs/cpp.md), each piece in a function of its own, run on the sample
// captures of a folder with the flags of a user without exceptions or RTTI. docs/cpp.md shows
// these functions as they are here; the docs test checks that they are.
//
//   decod_example_guide_cpp samples
#include <decod.hpp>
#include <cstdio>
#include <string>
#include <vector>

void report(const std::vector<std::uint8_t> &ld_info, const std::vector<std::uint8_t> &da_config) {
  // Any contiguous bytes make a decod::buffer_view; a range over it works in a range-for.
  auto drives = decod::logdrv_info_records(ld_info);
  if (drives.error())  // the family's checks failed: no records, and the reason
    std::printf("logical drives unreadable: %s\n", drives.error().message().c_str());
  for (decod::logdrv_info_record ld : drives) std::printf("logical drive %u\n", ld.id());

  for (decod::diskarray_config cfg : decod::diskarray_configs(da_config)) {
    std::printf("array: %s\n", cfg.op_status_ex_text().c_str());  // a decod::text<N>
    if (auto size = cfg.physical_size())                          // a decod::result<uint64_t>
      std::printf("  %s\n", decod::size_text(*size).c_str());
    for (decod::array_drive_entry d : cfg.drives())
      std::printf("  drive %u: %s\n", d.id(),
                  decod::size_text(d.configurable_size() * 512).c_str());
    for (decod::array_logdrv l : cfg.logdrvs())
      std::printf("  logical drive %u, %u axles\n", l.id(), l.axle_count());
  }
}

void errors(const std::vector<std::uint8_t> &ld_info) {
  auto drives = decod::logdrv_info_records(ld_info);
  std::error_code ec = decod::errc::not_found;  // std::is_error_code_enum<decod::errc>
  if (drives.error() == decod::errc::invalid_buffer) std::printf("not a logical drive buffer\n");
  decod::result<std::uint64_t> r = decod::parse_size("1.50TB");
  if (r)
    std::printf("%llu bytes\n", static_cast<unsigned long long>(*r));
  else
    std::puts(r.error().message().c_str());
  std::puts(ec.message().c_str());
}

void capacity(std::uint64_t physical) {
  using namespace decod;
  std::uint64_t logical =
      physical_to_logical_size(physical, drive_count(4), raid_level(5), axle_count(1), 1 << 20);
  auto layout = auto_raid_layout(drive_count(6));  // result<raid_layout>: level and axles
  for (raid_level l : supported_raid_levels(drive_count(3))) std::puts(raid_level_text(l).data());
  std::printf("%s logical\n", size_text(logical).c_str());
  if (layout) std::printf("6 drives: %s\n", raid_level_text(layout->level).data());
}

namespace {

std::vector<std::uint8_t> readFile(const char *dir, const char *name) {
  std::vector<std::uint8_t> bytes;
  const std::string path = std::string(dir) + "/" + name;
  if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SAMPLES-DIR\n", argv[0]);
    return 2;
  }
  const auto ld = readFile(argv[1], "ld-info.bin");
  report(ld, readFile(argv[1], "da-config.bin"));
  errors(ld);
  errors(std::vector<std::uint8_t>(10));  // shorter than a header
  capacity(4 * 500107862016ull);
  return 0;
}
