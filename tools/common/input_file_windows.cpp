// SPDX-License-Identifier: MIT
// Reading files on Windows (see input_file.hpp).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "input_file.hpp"

namespace tool_files {

InputFile::~InputFile() {
  if (fd_ >= 0) ::_close(fd_);
}

bool InputFile::open(const std::string &path) {
  // The C library would refuse a folder with EACCES: it is named as a folder, as elsewhere.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return false;
  }
  const int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return false;
  struct _stat64 about {};
  if (::_fstat64(fd, &about) == 0 && (about.st_mode & _S_IFMT) == _S_IFREG)
    size_ = static_cast<uint64_t>(about.st_size);
  fd_ = fd;
  return true;
}

std::ptrdiff_t InputFile::read(void *into, size_t size) {
  const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  return ::_read(fd_, into, count);
}

}  // namespace tool_files
