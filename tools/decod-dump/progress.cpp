// SPDX-License-Identifier: MIT
// The progress bar of a bundle run: files done, bytes read, rate and time left, redrawn on one
// line of standard error, and only when standard error is a terminal.
#include <chrono>
#include <cstdio>
#include <string>

#include "files.hpp"
#include "report.hpp"

namespace dump {

namespace {

// Draws the progress line from running totals that advance adds to, timed by a clock that never
// goes back. The constructor decides once whether anything is drawn; advance still counts when
// drawing is off. Rate and time left are averages over the whole run, counted in files, not bytes.
// The totals have no lock, so calls must not overlap.
double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string bytesText(double bytes) {
  const char *units[] = {"B", "KB", "MB", "GB", "TB"};
  int u = 0;
  // Stops at TB, so larger values just grow: 1536 gives "1.5 KB", 1023 stays "1023 B".
  while (bytes >= 1024 && u < 4) {
    bytes /= 1024;
    ++u;
  }
  char text[32];
  std::snprintf(text, sizeof text, u == 0 ? "%.0f %s" : "%.1f %s", bytes, units[u]);
  return text;
}

}  // namespace

// Requiring files > 0 also keeps draw from dividing by zero.
Progress::Progress(bool enabled, uint64_t files, uint64_t bytes)
    : on_(enabled && files > 0 && tool_files::isTerminal(stderr)),
      files_(files),
      bytes_(bytes),
      start_(now()) {}

Progress::~Progress() { finish(); }

void Progress::advance(uint64_t files, uint64_t bytes) {
  doneFiles_ += files;
  doneBytes_ += bytes;
  if (!on_) return;
  const double t = now();
  // The last file skips the time limit, because finish counts on the full bar being drawn already.
  if (doneFiles_ < files_ && t - lastDraw_ < 0.1) return;
  lastDraw_ = t;
  draw(false);
}

void Progress::draw(bool last) {
  const double elapsed = now() - start_;
  const double rate = elapsed > 0 ? static_cast<double>(doneFiles_) / elapsed : 0;
  const double left = rate > 0 ? static_cast<double>(files_ - doneFiles_) / rate : 0;
  constexpr int kWidth = 30;
  // Rounds down: 3 of 12 files give 7 '#' and 23 '.'. doneFiles_ must not exceed files_, or the
  // count of dots would go negative.
  const int filled = static_cast<int>(kWidth * doneFiles_ / files_);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  const unsigned secs = static_cast<unsigned>(left + 0.5);
  std::fprintf(
      stderr, "\r\033[K[%s] %llu/%llu files  %s/%s  %.0f files/s  %u:%02u left%s", bar.c_str(),
      static_cast<unsigned long long>(doneFiles_), static_cast<unsigned long long>(files_),
      bytesText(static_cast<double>(doneBytes_)).c_str(),
      bytesText(static_cast<double>(bytes_)).c_str(), rate, secs / 60, secs % 60, last ? "\n" : "");
  std::fflush(stderr);
}

void Progress::clear() {
  if (on_) std::fputs("\r\033[K", stderr);
}

void Progress::finish() {
  if (!on_) return;
  if (doneFiles_ == files_)
    std::fputs("\n", stderr);  // the last advance drew the full bar
  else
    draw(true);
  // Makes a second finish harmless, as when the destructor follows an explicit call.
  on_ = false;
}

}  // namespace dump
