// SPDX-License-Identifier: MIT
// Where a tool's output goes (--out FILE, or standard output), with every write checked: a
// failed write is reported with its reason and its own exit status, never as success.
//
// A regular FILE is written through a temporary file beside it, ".NAME.PID.XXXXXX", renamed over
// FILE once complete, so that no reader ever sees part of it. SIGINT, SIGTERM and SIGHUP remove
// the temporary before the tool ends (one that comes while it is being made waits until it is); a temporary of the same pattern whose process is gone (a run
// killed with SIGKILL, or a machine that went down) is removed by the next run writing FILE. A
// device or a FIFO (/dev/null, /dev/stdout, a named pipe) is written in place: a rename would
// replace it with a regular file. "-" means standard output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace tool_files {

// The exit status of a tool whose output could not be written (a full disk, /dev/full, a closed
// pipe): distinct from every status that describes the input.
constexpr int kExitWrite = 4;

// An output that could not be written. `exists` marks a FILE left alone because it exists and
// replacing it was not asked for.
class WriteFailure : public std::runtime_error {
 public:
  WriteFailure(const std::string &what, bool exists = false)
      : std::runtime_error(what), exists_(exists) {}
  bool exists() const { return exists_; }

 private:
  bool exists_;
};

// Text that is safe to print: each byte that is not part of valid UTF-8 becomes the four
// characters \xHH, and so do control characters other than tab and line feed.
std::string printable(const std::string &text);

// Text that is valid UTF-8, for a JSON string: each byte that is not part of valid UTF-8 becomes
// the character of the same number (0xff becomes U+00FF), so that nothing is lost and the JSON
// writer never meets an invalid sequence.
std::string utf8(const std::string &text);

class Output {
 public:
  // Opens the output: `target` empty or "-" is standard output. Throws WriteFailure.
  Output(const std::string &target, bool replace);
  ~Output();  // an output never committed leaves no temporary behind
  Output(const Output &) = delete;
  Output &operator=(const Output &) = delete;

  // Appends bytes; throws WriteFailure with the reason.
  void write(const char *data, size_t size);
  void write(const std::string &text) { write(text.data(), text.size()); }

  // Flushes and closes (and puts FILE in place); throws WriteFailure with the reason.
  void commit();

  std::FILE *stream() const { return file_; }
  // "standard output", or the path given.
  const std::string &name() const { return shown_; }

 private:
  [[noreturn]] void fail(const std::string &what, int error);
  void discard();

  std::string target_, temp_, shown_;
  std::FILE *file_ = nullptr;
  bool replace_ = false;
  bool inPlace_ = false;
};

namespace testing {
// Called, when set, with the temporary's name as soon as it exists, before the signal handler
// knows it (with the terminating signals held): a test sends a signal there.
extern void (*temporaryMade)(const std::string &temporary);
}  // namespace testing

}  // namespace tool_files
