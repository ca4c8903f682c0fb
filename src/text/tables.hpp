// SPDX-License-Identifier: MIT
// The lookups of the text tables: a table indexed by code from 0, the one "Unknown" text every
// table shows for a code it does not hold, and the row count of a table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace decod {

// What every table shows for a code past its last row: one text, the same object everywhere.
inline constexpr char kUnknownText[] = "Unknown";

// The number of rows of `table`.
template <typename Row, size_t N>
constexpr size_t countOf(const Row (&)[N]) {
  return N;
}

// The text of `code` in a table of one row per code from 0, or `fallback` for a code past its
// last row. Never null: every row holds a text, and so does the fallback.
template <size_t N>
constexpr const char *textOf(const char *const (&table)[N], uint64_t code,
                             const char *fallback = kUnknownText) {
  return code < N ? table[code] : fallback;
}

}  // namespace decod
