// SPDX-License-Identifier: MIT
// Logical drive cache policy: the texts of the policy word's three low bits and the parsers of
// typed write and read policies, which change only the bits their policy owns.
#include <cstddef>

#include "decod.h"
#include "text/ascii.hpp"

namespace decod {
namespace {

constexpr uint32_t kWriteBack = DECOD_LOGDRV_CACHE_POLICY_WRITE_BACK;  // clear: write through
constexpr uint32_t kReadAhead = DECOD_LOGDRV_CACHE_POLICY_READ_AHEAD;  // clear: read cache
// set: no caching, whatever bits 0 and 1 say
constexpr uint32_t kNoCache = DECOD_LOGDRV_CACHE_POLICY_NO_CACHE;

// Each policy's name, shown by the texts and typed back to the parsers.
constexpr const char *kNoCacheText = "NoCache";
constexpr const char *kWriteThruText = "WriteThru";
constexpr const char *kWriteBackText = "WriteBack";
constexpr const char *kReadCacheText = "ReadCache";
constexpr const char *kReadAheadText = "ReadAhead";

// The combined texts, indexed by bits 1 and 0.
constexpr const char *kCachePolicyText[] = {"WThru/RCache", "WBack/RCache", "WThru/RAhead",
                                            "WBack/RAhead"};

// A typed policy name and what it does to the word: the bits it clears, then the bits it sets.
struct PolicyName {
  const char *name;
  uint32_t clear;
  uint32_t set;
};

constexpr PolicyName kWritePolicies[] = {
    {kWriteThruText, kWriteBack | kNoCache, 0},
    {kWriteBackText, kNoCache, kWriteBack},
};

constexpr PolicyName kReadPolicies[] = {
    {kNoCacheText, 0, kNoCache},
    {kReadCacheText, kReadAhead | kNoCache, 0},
    {kReadAheadText, kNoCache, kReadAhead},
};

// The first name that matches `text` updates the word; no match leaves it untouched.
template <size_t N>
bool applyPolicy(const PolicyName (&names)[N], const char *text, uint32_t *cachePolicy) {
  for (const PolicyName &policy : names) {
    if (equalsNoCase(text, policy.name)) {
      *cachePolicy = (*cachePolicy & ~policy.clear) | policy.set;
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

const char *decod_getStringLogDrvWritePolicy(uint32_t cachePolicy) {
  if (cachePolicy & kNoCache) return kNoCacheText;
  return (cachePolicy & kWriteBack) ? kWriteBackText : kWriteThruText;
}

const char *decod_getStringLogDrvReadPolicy(uint32_t cachePolicy) {
  if (cachePolicy & kNoCache) return kNoCacheText;
  return (cachePolicy & kReadAhead) ? kReadAheadText : kReadCacheText;
}

const char *decod_getStringLogDrvCachePolicy(uint32_t cachePolicy) {
  if (cachePolicy & kNoCache) return kNoCacheText;
  return kCachePolicyText[cachePolicy & (kReadAhead | kWriteBack)];
}

uint32_t decod_getLogDrvWritePolicy(const char *text, uint32_t *cachePolicy) {
  if (!applyPolicy(kWritePolicies, text, cachePolicy)) return DECOD_E_INVALID_WRITE_POLICY;
  return DECOD_OK;
}

uint32_t decod_getLogDrvReadPolicy(const char *text, uint32_t *cachePolicy) {
  if (!applyPolicy(kReadPolicies, text, cachePolicy)) return DECOD_E_INVALID_READ_POLICY;
  return DECOD_OK;
}

}  // extern "C"
