// SPDX-License-Identifier: MIT
// A C++ program built against the installed package: prints the controller count of a captured
// controller information buffer and the size text of 100 GiB.
#include <decod.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> buffer{std::istreambuf_iterator<char>(in), {}};
  uint32_t count = 0;
  if (buffer.empty() ||
      decod_getBufferCountCtrlInfo(buffer.data(), static_cast<uint32_t>(buffer.size()), &count) !=
          DECOD_OK) {
    std::fprintf(stderr, "%s: not a controller information buffer\n", argv[1]);
    return 1;
  }
  char size[64] = {};
  decod_getStringSize(size, 107374182400ULL);
  std::printf("controllers %u, size %s\n", static_cast<unsigned>(count), size);
  return 0;
}
