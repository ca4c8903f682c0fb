// SPDX-License-Identifier: MIT
// The floor under a bundle run: the files a manifest lists opened, measured, read whole and
// closed on N threads, each with its own file table where the platform gives one, and nothing
// decoded. What decod-dump spends beyond this is its own.
//
//   decod-bundle-floor MANIFEST THREADS      prints the seconds the pass took
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "worker.hpp"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: decod-bundle-floor MANIFEST THREADS\n");
    return 2;
  }
  const std::string manifest = argv[1];
  const std::string folder = manifest.substr(0, manifest.find_last_of('/') + 1);
  std::vector<std::string> files;
  std::ifstream in(manifest);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.rfind('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    files.push_back(folder + line.substr(tab + 1));
  }
  const unsigned threads = static_cast<unsigned>(std::stoul(argv[2]));
  std::atomic<size_t> next{0};
  std::atomic<uint64_t> bytes{0}, failures{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      tool_worker::ownFileTable();
      std::vector<char> buffer(1 << 16);
      uint64_t read = 0;
      for (size_t i; (i = next.fetch_add(1)) < files.size();) {
        const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0) {
          ++failures;
          if (fd >= 0) close(fd);
          continue;
        }
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
          read += static_cast<uint64_t>(n);
        close(fd);
      }
      bytes += read;
    });
  for (std::thread &t : pool) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f\n", seconds);
  if (failures != 0)
    std::fprintf(stderr, "%llu files could not be read\n",
                 static_cast<unsigned long long>(failures.load()));
  return failures == 0 && bytes != 0 ? 0 : 1;
}
