// SPDX-License-Identifier: MIT
// The few file operations the tools need that the C and C++ libraries do not give alike on every
// platform: a new file of a unique name, writing it through to the disk, its permissions, putting
// it in place under its final name, and whether a stream is a terminal. One source file per
// platform implements them (files_posix.cpp, files_windows.cpp); CMake picks the one to build.
#pragma once

#include <cstdio>
#include <string>

namespace tool_files {

// Creates and opens for writing bytes a file that did not exist, named after `pattern` with its
// last six characters ("XXXXXX") replaced; `pattern` then holds the name. nullptr, with errno
// set, when none can be made.
std::FILE *createUnique(std::string &pattern);

// Flushes `file` and writes its bytes through to the disk; false on failure, with errno set.
bool syncToDisk(std::FILE *file);

// Gives the newly made `file` the permissions of `like` where that exists, else those a new file
// gets. (Nothing to do where files carry no such permissions.)
void takeModeOf(std::FILE *file, const std::string &like);

// Puts the file `from` in place under the name `to`, atomically: an existing `to` is replaced
// when `replace`, otherwise left alone and refused with errno EEXIST. On success `from` is gone;
// on failure it is left for the caller to remove, and errno says why.
bool placeFile(const std::string &from, const std::string &to, bool replace);

// Whether `path` names something other than a regular file (a device such as /dev/null or NUL, a
// pipe, a folder), which a rename would not write into but replace or fail on.
bool isSpecial(const std::string &path);

// The running process's number, and whether process `pid` has ended (false when it runs, or when
// that cannot be told).
unsigned long long processId();
bool processGone(unsigned long long pid);

// Removes a file from a signal handler (async-signal-safe).
void removeNow(const char *path);

// Sends the signals that end a process from a terminal or a service manager (SIGINT, SIGTERM and,
// where there is one, SIGHUP) to `handler`; a signal the process was started ignoring stays
// ignored.
void catchTerminatingSignals(void (*handler)(int));

// Holds back, in the calling thread and while it lives, the signals catchTerminatingSignals
// catches; on its end the thread's mask is as it was, and a signal that came meanwhile is
// delivered then. So a step and the handler learning of it (a temporary made, then named to the
// handler) happen as one for the handler. A process-directed signal goes to a thread that does
// not block it: the hold covers a process whose other threads are started after it, or block
// these signals too. (Windows has no signal mask: there the hold does nothing.)
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld &) = delete;
  TerminatingSignalsHeld &operator=(const TerminatingSignalsHeld &) = delete;

 private:
  alignas(8) unsigned char saved_[128];  // the thread's mask before (a sigset_t)
  bool held_ = false;
};

// Whether `stream` is a terminal.
bool isTerminal(std::FILE *stream);

}  // namespace tool_files
