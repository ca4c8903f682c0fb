// SPDX-License-Identifier: MIT
// The tools' file operations on Windows (see files.hpp).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "files.hpp"

namespace tool_files {

std::FILE *createUnique(std::string &pattern) {
  if (pattern.size() < 6) {
    errno = EINVAL;
    return nullptr;
  }
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = pattern.size() - 6; i < pattern.size(); ++i)
      pattern[i] = kLetters[random() % (sizeof kLetters - 1)];
    // _O_EXCL: a name that exists is never opened, as mkstemp promises.
    const int fd =
        ::_open(pattern.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    std::FILE *file = ::_fdopen(fd, "wb");
    if (file == nullptr) {
      const int saved = errno;
      ::_close(fd);
      ::_unlink(pattern.c_str());
      errno = saved;
    }
    return file;
  }
  errno = EEXIST;
  return nullptr;
}

bool syncToDisk(std::FILE *file) {
  return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0;
}

void takeModeOf(std::FILE *, const std::string &) {}

bool placeFile(const std::string &from, const std::string &to, bool replace) {
  // MoveFileEx replaces in one step with MOVEFILE_REPLACE_EXISTING, and refuses an existing name
  // without it; the C library's rename() would refuse to replace either way.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (::MoveFileExA(from.c_str(), to.c_str(), flags) != 0) return true;
  const DWORD error = ::GetLastError();
  errno = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS      ? EEXIST
          : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT
                                                                           : EACCES;
  return false;
}

bool isSpecial(const std::string &path) {
  // Devices (NUL, CON, COM1) exist under every folder without being on the disk: what the handle
  // is, not the folder's listing, tells them from files.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return true;
  const HANDLE handle =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  return type != FILE_TYPE_DISK;
}

unsigned long long processId() { return ::GetCurrentProcessId(); }

bool processGone(unsigned long long pid) {
  if (pid == 0 || pid > 0xFFFFFFFFu) return false;
  const HANDLE process =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process, &code) != 0 && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

void removeNow(const char *path) { ::_unlink(path); }

void catchTerminatingSignals(void (*handler)(int)) {
  std::signal(SIGINT, handler);
  std::signal(SIGTERM, handler);
}

// Windows delivers Ctrl+C on a thread of its own and has no mask to hold it with.
TerminatingSignalsHeld::TerminatingSignalsHeld() {}
TerminatingSignalsHeld::~TerminatingSignalsHeld() {}

bool isTerminal(std::FILE *stream) { return ::_isatty(::_fileno(stream)) != 0; }

}  // namespace tool_files
