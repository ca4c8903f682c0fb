// SPDX-License-Identifier: MIT
// --out's temporary and the terminating signals: a signal sent the moment the temporary exists,
// before the handler has been told its name, still removes it (the signal waits until the handler
// knows), and the process ends by that signal. Opening an output, whether it succeeds or fails,
// leaves the thread's signal mask as it found it, and holds SIGINT, SIGTERM and SIGHUP while the
// temporary is made.
//
//   decod_output_signals
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "expect.hpp"
#include "output.hpp"

namespace fs = std::filesystem;

namespace {

using inspector_test::expect;
using inspector_test::failures;

sigset_t currentMask() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return mask;
}

// The signals that matter here, blocked or not, as a word for the messages.
std::string describe(const sigset_t &mask) {
  std::string out;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
    out += std::string(sigismember(&mask, s) ? "+" : "-") + std::to_string(s) + " ";
  return out;
}

bool sameMask(const sigset_t &a, const sigset_t &b) {
  for (int s = 1; s < NSIG; ++s)
    if (sigismember(&a, s) != sigismember(&b, s)) return false;
  return true;
}

std::vector<std::string> entries(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

sigset_t maskWhileMade;

void noteMask(const std::string &) { maskWhileMade = currentMask(); }

// Opens (and commits, when it opens) an output at `target` with a mask of SIGHUP and SIGUSR1
// blocked beforehand: the mask must come back the same, and hold all three terminating signals
// while the temporary is made.
void maskKept(const fs::path &target, bool opens) {
  sigset_t before;
  sigemptyset(&before);
  sigaddset(&before, SIGHUP);
  sigaddset(&before, SIGUSR1);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigemptyset(&maskWhileMade);
  tool_files::testing::temporaryMade = noteMask;
  bool opened = false;
  try {
    tool_files::Output out(target.string(), true);
    opened = true;
    out.write("x");
    out.commit();
  } catch (const tool_files::WriteFailure &) {
  }
  tool_files::testing::temporaryMade = nullptr;
  const sigset_t after = currentMask();
  const std::string where = target.string() + ": ";
  expect(opened == opens, where + (opens ? "did not open" : "opened"));
  expect(sameMask(after, before), where + "mask after " + describe(after) + "not " +
                                      describe(before));
  if (opens) {
    for (int s : {SIGINT, SIGTERM, SIGHUP})
      expect(sigismember(&maskWhileMade, s) == 1,
             where + "signal " + std::to_string(s) + " not held while the temporary was made (" +
                 describe(maskWhileMade) + ")");
    expect(sigismember(&maskWhileMade, SIGUSR1) == 1, where + "the caller's SIGUSR1 let go");
  }
  sigset_t none;
  sigemptyset(&none);
  pthread_sigmask(SIG_SETMASK, &none, nullptr);
}

int signalToSend = 0;

void sendSignal(const std::string &) { ::kill(::getpid(), signalToSend); }

// In a child: the signal is sent when the temporary exists and the handler does not know it yet.
// The child must end by that signal, and leave the folder empty.
void signalWhileMade(const fs::path &folder, int signal) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    signalToSend = signal;
    tool_files::testing::temporaryMade = sendSignal;
    try {
      tool_files::Output out((folder / "out.bin").string(), true);
      out.write("partial");
      // Reached only when the signal did not end the process once the handler knew the name.
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string what = "signal " + std::to_string(signal) + ": ";
  expect(WIFSIGNALED(status) && WTERMSIG(status) == signal,
         what + "the child did not end by the signal (status " + std::to_string(status) + ")");
  const std::vector<std::string> left = entries(folder);
  expect(left.empty(), what + "left " + (left.empty() ? "" : left.front()));
}

}  // namespace

int main() {
  const fs::path folder =
      fs::temp_directory_path() / ("decod_output_signals_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);

  maskKept(folder / "made.bin", true);
  maskKept(folder / "no-such-folder" / "out.bin", false);
  expect(entries(folder) == std::vector<std::string>{"made.bin"}, "the written output alone");

  for (int signal : {SIGINT, SIGTERM, SIGHUP}) signalWhileMade(folder / "signalled", signal);

  fs::remove_all(folder);
  if (failures != 0) return 1;
  std::puts("output signals: ok");
  return 0;
}
