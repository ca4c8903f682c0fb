// SPDX-License-Identifier: MIT
// A C++ program built against the installed package through decod.hpp: prints the controller
// count of a captured controller information buffer (walked with the C++ range), the size text
// of 100 GiB and the library's version.
#include <decod.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> buffer{std::istreambuf_iterator<char>(in), {}};
  const auto entries = decod::ctrl_info_entries(buffer);
  if (buffer.empty() || entries.error()) {
    std::fprintf(stderr, "%s: not a controller information buffer\n", argv[1]);
    return 1;
  }
  // Entries come controller by controller; count the distinct controllers.
  unsigned controllers = 0;
  long last = -1;
  for (decod::ctrl_info_entry e : entries) {
    if (static_cast<long>(e.ctrl_index()) != last) ++controllers;
    last = static_cast<long>(e.ctrl_index());
  }
  std::printf("controllers %u, size %s, library %s\n", controllers,
              decod::size_text(107374182400ULL).c_str(),
              std::string(decod::library_version()).c_str());
  return 0;
}
