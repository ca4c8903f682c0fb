// SPDX-License-Identifier: MIT
#include "output.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "files.hpp"

namespace fs = std::filesystem;

namespace tool_files {

namespace {

// The length of the UTF-8 sequence that starts at text[at], or 0 when none does.
size_t sequenceAt(const std::string &text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b = byte(at);
  if (b < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

const char kDigits[] = "0123456789abcdef";

}  // namespace

std::string printable(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t n = sequenceAt(text, at);
    const auto b = static_cast<unsigned char>(text[at]);
    if (n == 0 || (n == 1 && ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7F))) {
      out += "\\x";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
      ++at;
      continue;
    }
    out.append(text, at, n);
    at += n;
  }
  return out;
}

std::string utf8(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t n = sequenceAt(text, at);
    if (n == 0) {
      const auto b = static_cast<unsigned char>(text[at]);
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
      ++at;
      continue;
    }
    out.append(text, at, n);
    at += n;
  }
  return out;
}

namespace {

// The temporary the handler removes: a fixed buffer, since a handler may not allocate.
char pendingTemporary[4096];
volatile std::sig_atomic_t havePending = 0;

extern "C" void removePending(int signal) {
  if (havePending != 0) removeNow(pendingTemporary);
  // End as the signal would have ended the process, so the caller sees why.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Names the temporary that the terminating signals remove before the process ends; "" names
// none. One at a time: the tools write one output at once.
void removeOnSignal(const std::string &path) {
  static bool installed = false;
  if (!installed) {
    installed = true;
    catchTerminatingSignals(removePending);
  }
  havePending = 0;
  if (path.empty() || path.size() >= sizeof pendingTemporary) return;
  std::memcpy(pendingTemporary, path.c_str(), path.size() + 1);
  havePending = 1;
}

// Removes what a killed run writing `target` left: ".NAME.PID.XXXXXX" where process PID is gone.
void removeStale(const fs::path &folder, const std::string &name) {
  const std::string prefix = "." + name + ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = entry.substr(prefix.size());  // PID.XXXXXX
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 10 || rest.size() - dot - 1 != 6) continue;
    unsigned long long pid = 0;
    bool digits = true;
    for (size_t i = 0; i < dot; ++i) {
      digits = digits && rest[i] >= '0' && rest[i] <= '9';
      pid = pid * 10 + static_cast<unsigned>(rest[i] - '0');
    }
    std::error_code kind;
    if (!digits || !it->is_regular_file(kind) || !processGone(pid)) continue;
    fs::remove(it->path(), kind);
  }
}

}  // namespace

namespace testing {
void (*temporaryMade)(const std::string &temporary) = nullptr;
}

Output::Output(const std::string &target, bool replace) : target_(target), replace_(replace) {
  if (target.empty() || target == "-") {
    file_ = stdout;
    shown_ = "standard output";
    return;
  }
  shown_ = target;
  if (isSpecial(target)) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) fail("is a folder", EISDIR);
    // A device or a FIFO: written in place, never renamed over.
    inPlace_ = true;
    file_ = std::fopen(target.c_str(), "wb");
    if (file_ == nullptr) fail("cannot open", errno);
    return;
  }
  const fs::path path(target);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string name = path.filename().string();
  removeStale(folder, name);
  temp_ = (folder / ("." + name + "." + std::to_string(processId()) + ".XXXXXX")).string();
  // The handler is in place before the file exists. A terminating signal waits while the file
  // is made and named to the handler, and is delivered (and removes it) once both are done: one
  // coming between the two would otherwise end the process and leave the file behind.
  removeOnSignal("");
  int error = 0;
  {
    const TerminatingSignalsHeld held;
    file_ = createUnique(temp_);
    error = errno;
    if (file_ != nullptr) {
      if (testing::temporaryMade != nullptr) testing::temporaryMade(temp_);
      removeOnSignal(temp_);
    }
  }
  if (file_ == nullptr) {
    temp_.clear();
    fail("cannot create a temporary file beside it", error);
  }
  // The file gets the mode a new file would get, or keeps the one it had.
  takeModeOf(file_, target);
}

Output::~Output() { discard(); }

void Output::discard() {
  if (file_ != nullptr && file_ != stdout) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    removeOnSignal("");
    temp_.clear();
  }
}

void Output::fail(const std::string &what, int error) {
  const std::string message =
      (file_ == stdout ? std::string("cannot write the output") : shown_ + ": " + what) + ": " +
      std::strerror(error);
  discard();
  throw WriteFailure(message);
}

void Output::write(const char *data, size_t size) {
  if (file_ == nullptr) fail("cannot write", EBADF);
  if (size != 0 && std::fwrite(data, 1, size, file_) != size) fail("cannot write", errno);
}

void Output::commit() {
  if (file_ == nullptr) fail("cannot write", EBADF);
  if (file_ == stdout) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
      fail("cannot write", errno != 0 ? errno : EIO);
    file_ = nullptr;
    return;
  }
  errno = 0;
  const bool synced = inPlace_ ? std::fflush(file_) == 0 : syncToDisk(file_);
  int error = errno;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  if (synced) error = errno;
  file_ = nullptr;
  if (!synced || !closed) fail("cannot write", error != 0 ? error : EIO);
  if (inPlace_) return;
  if (!placeFile(temp_, target_, replace_)) {
    const int placed = errno;
    if (placed == EEXIST) {
      discard();
      throw WriteFailure(shown_ + ": exists", true);
    }
    fail("cannot write", placed);
  }
  removeOnSignal("");
  temp_.clear();
}

}  // namespace tool_files
