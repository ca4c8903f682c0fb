// SPDX-License-Identifier: MIT
// Reading a file as cheaply as the platform allows, for tools that read many small files on many
// threads: one open, the size taken from the open file, plain reads into the caller's memory and
// one close, with no C stdio stream (whose list of streams is one lock for the whole process).
// One source file per platform implements it (input_file_posix.cpp, input_file_windows.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tool_files {

// A file open for reading its bytes as they are on the disk (no line-end translation).
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile &) = delete;
  InputFile &operator=(const InputFile &) = delete;

  // Opens `path`; false, with errno set, when it cannot. A folder is refused with EISDIR on every
  // platform.
  bool open(const std::string &path);
  // Reads up to `size` bytes: how many were read, 0 at the end, -1 with errno set on failure.
  std::ptrdiff_t read(void *into, size_t size);
  // The size of a regular file when it was opened; UINT64_MAX for anything else (a pipe, a
  // device), whose end only reading finds.
  uint64_t size() const { return size_; }

 private:
  int fd_ = -1;
  uint64_t size_ = UINT64_MAX;
};

}  // namespace tool_files
