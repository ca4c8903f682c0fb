// SPDX-License-Identifier: MIT
// A C++ consumer of the installed library: decod.hpp found beside decod.h, one logical drive
// information buffer walked with a range, and a cut copy of it reported through error().
#include <decod.hpp>

#include <cstdio>
#include <vector>

int main() {
  std::vector<std::uint8_t> buffer(64 + DECOD_LOGDRV_INFO_RECORD_SIZE, 0);
  buffer[36] = static_cast<std::uint8_t>(DECOD_LOGDRV_INFO_RECORD_SIZE);  // payload length
  buffer[64] = 7;                                                         // logical drive 7
  unsigned ids = 0, n = 0;
  for (decod::logdrv_info_record ld : decod::logdrv_info_records(buffer)) {
    ids += ld.id();
    ++n;
  }
  const auto cut = decod::logdrv_info_records(decod::buffer_view(buffer.data(), 70));
  if (n != 1 || ids != 7 || cut.error() != decod::errc::invalid_buffer) {
    std::fprintf(stderr, "unexpected: %u records, ids %u, cut: %s\n", n, ids,
                 cut.error().message().c_str());
    return 1;
  }
  return 0;
}
