// SPDX-License-Identifier: MIT
/**
 * @file decod/hex_dump.hpp
 * @brief Hex dump text read back into bytes, for C++17: decod_readHexDump() in one call.
 *
 * Included by decod.hpp; usable on its own too.
 */
#ifndef DECOD_HEX_DUMP_HPP
#define DECOD_HEX_DUMP_HPP

#include <decod.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace decod {

/**
 * @brief Reads a whole hex dump into its bytes.
 *
 * Takes every form and mail wrapping decod_readHexDump() takes, with the same checks, and reads
 * with the same byte limit: the bytes kept never pass byte_limit, and a '*' run past it is
 * refused before room is taken for it. Memory: the bytes the dump gives, grown as it gives them.
 *
 * @param text The dump's text (any bytes; no terminating zero needed).
 * @param byte_limit The most bytes the dump may give; 0 or DECOD_HEX_DEFAULT_LIMIT for 1 GiB.
 * @param[out] skipped_lines When not null, receives the number of mail text lines skipped before
 *        and after the dump (decod_getHexDumpSkippedLines()); written on success only.
 * @return The bytes, or the reader's failure: errc::hex_syntax, errc::hex_offset,
 *         errc::hex_repeat, errc::hex_words, or errc::hex_limit for a dump that gives more
 *         than byte_limit bytes.
 */
inline result<std::vector<std::uint8_t>> read_hex_dump(
    std::string_view text, std::uint64_t byte_limit = DECOD_HEX_DEFAULT_LIMIT,
    std::uint64_t *skipped_lines = nullptr) {
  decod_HexDumpState state;
  decod_initHexDumpState(&state, byte_limit);
  const std::uint64_t limit = decod_getHexDumpLimit(&state);
  std::vector<std::uint8_t> bytes;
  std::uint64_t used = 0;
  std::uint64_t at = 0;
  // Room for what the text spells without runs; runs grow it, never past the limit.
  std::uint64_t room = text.size() / 2 + 64;
  for (;;) {
    if (room > limit) room = limit;
    bytes.resize(static_cast<std::size_t>(room));
    std::uint64_t consumed = 0;
    std::uint64_t produced = 0;
    const std::uint32_t code =
        decod_readHexDump(&state, text.data() + at, text.size() - at, 1, bytes.data() + used,
                          room - used, &consumed, &produced);
    used += produced;
    at += consumed;
    if (code == DECOD_OK) break;
    if (code != DECOD_E_SHORT_BUFFER || room == limit) return make_error_code(code);
    room = room * 2;
  }
  bytes.resize(static_cast<std::size_t>(used));
  if (skipped_lines != nullptr) *skipped_lines = decod_getHexDumpSkippedLines(&state);
  return bytes;
}

}  // namespace decod

#endif  // DECOD_HEX_DUMP_HPP
