// SPDX-License-Identifier: MIT
// ASCII case folding for the parsers of typed names. Only the letters a-z fold; every other byte
// stands for itself, whatever the host's locale.
#pragma once

namespace decod {

constexpr char toUpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the two zero-terminated texts are equal as whole strings apart from letter case.
inline bool equalsNoCase(const char *a, const char *b) {
  for (;; ++a, ++b) {
    if (toUpperAscii(*a) != toUpperAscii(*b)) return false;
    if (*a == '\0') return true;
  }
}

}  // namespace decod
