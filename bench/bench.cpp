// SPDX-License-Identifier: MIT
#include "bench.hpp"

#include <atomic>

namespace decod::bench {
namespace {

// A function-local static is built on first use, so the map exists whenever a registration or
// lookup first needs it.
std::map<std::string, Info> &registry() {
  static std::map<std::string, Info> kinds;
  return kinds;
}

std::atomic<int> failures{0};

}  // namespace

const Info *infoOf(const std::string &name) {
  const auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second;
}

void addWalk(const std::string &name, Kind kind, const std::vector<int64_t> &counts, Function walk,
             Function floor) {
  // Only the bare name is stored, so looking up "x.floor" gives null; registering a name again
  // replaces its kind.
  registry()[name] = Info{kind};
  auto *w = benchmark::RegisterBenchmark(name.c_str(), walk);
  auto *f = benchmark::RegisterBenchmark((name + ".floor").c_str(), floor);
  for (const int64_t n : counts) {
    w->Arg(n);
    f->Arg(n);
  }
}

void addText(const std::string &name, int64_t calls, Function text, Function floor) {
  addWalk(name, Kind::Text, {calls}, text, floor);
}

void fail(benchmark::State &state, const std::string &why) {
  failures.fetch_add(1);
  // This does not leave the benchmark function, so the caller must return before its timing loop,
  // as measure() does.
  state.SkipWithError(why.c_str());
}

int failureCount() { return failures.load(); }

}  // namespace decod::bench
