// SPDX-License-Identifier: MIT
// Exactly sized character rooms for the text writers and the parsers of typed text.
#pragma once

#include <string>
#include <vector>

namespace decod::test {

// A writable copy of typed text, exactly its characters and the terminating zero, so that a
// read past the zero shows under the sanitizer.
inline std::vector<char> writableText(const std::string &typed) {
  std::vector<char> text(typed.begin(), typed.end());
  text.push_back('\0');
  return text;
}

// Every byte of a room, zero bytes shown as '|': what a parser left of its text, or what a
// writer put into its room (bytes it did not touch keep their filler).
inline std::string shownBytes(const std::vector<char> &room) {
  std::string s;
  for (char c : room) s += c == '\0' ? '|' : c;
  return s;
}

}  // namespace decod::test
