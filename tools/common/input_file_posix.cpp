// SPDX-License-Identifier: MIT
// Reading files on POSIX systems (see input_file.hpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#  include <sched.h>
#endif

#include <cerrno>

#include "input_file.hpp"

namespace tool_files {

// Wraps one descriptor that open sets, read uses and the destructor closes; calls interrupted by a
// signal are retried.
InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const std::string &path) {
  int fd = -1;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat about {};
  if (::fstat(fd, &about) != 0 || S_ISDIR(about.st_mode)) {
    // `about` starts zeroed, so after a failed fstat it is no folder and errno is kept.
    const int saved = S_ISDIR(about.st_mode) ? EISDIR : errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  // Anything but a regular file leaves size_ at UINT64_MAX.
  if (S_ISREG(about.st_mode)) size_ = static_cast<uint64_t>(about.st_size);
  fd_ = fd;
  return true;
}

std::ptrdiff_t InputFile::read(void *into, size_t size) {
  ssize_t n = -1;
  do n = ::read(fd_, into, size);
  while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace tool_files
