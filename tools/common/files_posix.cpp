// SPDX-License-Identifier: MIT
// The tools' file operations on POSIX systems (see files.hpp).
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files.hpp"

namespace tool_files {

// Wraps the POSIX calls behind the tools' way of writing output: make a temporary, set its mode,
// sync it, then move it into place. Failures come back as return values with errno kept for the
// caller. The signal functions share one set, SIGINT, SIGTERM and SIGHUP, which must stay the same
// in both.
std::FILE *createUnique(std::string &pattern) {
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  std::FILE *file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // close and unlink may overwrite errno, and the caller needs the reason fdopen failed.
    const int saved = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    errno = saved;
  }
  return file;
}

// fflush must come first: fsync only covers bytes that have already left the stdio buffer.
bool syncToDisk(std::FILE *file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

void takeModeOf(std::FILE *file, const std::string &like) {
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(like.c_str(), &existing) == 0) {
    // Keeps the permission, set-id and sticky bits and drops the file type.
    mode = existing.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(::fileno(file), mode);
}

bool placeFile(const std::string &from, const std::string &to, bool replace) {
  if (replace) return ::rename(from.c_str(), to.c_str()) == 0;
  // link() refuses an existing name, so nothing is ever replaced.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool isSpecial(const std::string &path) {
  struct stat existing {};
  return ::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
}

unsigned long long processId() { return static_cast<unsigned long long>(::getpid()); }

bool processGone(unsigned long long pid) {
  // kill treats 0 and negative numbers as process groups, and a larger value could turn negative
  // in the cast.
  if (pid == 0 || pid > 0x7FFFFFFF) return false;
  // Signal 0 only probes. A process that exists but may not be signalled gives EPERM, which counts
  // as still running.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void removeNow(const char *path) { ::unlink(path); }

void catchTerminatingSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller ignores (nohup) stays ignored.
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
}

static_assert(sizeof(sigset_t) <= 128 && alignof(sigset_t) <= 8,
              "TerminatingSignalsHeld keeps the mask in its own bytes");

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t terminating;
  sigemptyset(&terminating);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&terminating, s);
  held_ = ::pthread_sigmask(SIG_BLOCK, &terminating, reinterpret_cast<sigset_t *>(saved_)) == 0;
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() {
  // Restores the saved mask rather than unblocking the three signals, so one blocked beforehand
  // stays blocked.
  if (held_) ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t *>(saved_), nullptr);
}

bool isTerminal(std::FILE *stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace tool_files
