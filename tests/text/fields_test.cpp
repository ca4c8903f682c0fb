// SPDX-License-Identifier: MIT
// Fixed-width FRU and vendor fields copied without their leading spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/text_room.hpp"

using decod::test::Bytes;
using decod::test::shownBytes;

namespace {

// A field of exactly its width, from text that may hold zero bytes.
Bytes fieldOf(const std::string &bytes) {
  return Bytes(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

}  // namespace

TEST(FieldText, LeadingSpacesGoTheRestStays) {
  struct Row {
    const char *what;
    std::string field;
    std::string room;  // the room of width + 1 bytes after the call ('#' untouched)
  };
  const Row rows[] = {
      {"four spaces, twelve letters", "    ABCDEFGHIJKL", "ABCDEFGHIJKL|####"},
      {"only spaces", std::string(16, ' '), "|################"},
      {"trailing spaces stay", "  AB    ", "AB    |##"},
      {"no space, no terminator in the field", "ABCDEFGH", "ABCDEFGH|"},
      {"zero bytes are copied like any other", std::string(" A\0B", 4), "A|B|#"},
      {"only leading spaces are dropped", " A B", "A B|#"},
      {"a leading zero byte is no space", std::string("\0 AB", 4), "| AB|"},
      {"width 0", "", "|"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes field = fieldOf(row.field);
    std::vector<char> room(DECOD_ROOM_SATAFRUINFO(row.field.size()), '#');
    decod_getStringSATAFRUInfo(room.data(), field.data(), static_cast<uint32_t>(row.field.size()));
    EXPECT_EQ(shownBytes(room), row.room);
  }
}

TEST(FieldText, VendorFieldsHaveTheirWidths) {
  using Writer = void (*)(char *, const uint8_t *);
  struct Row {
    const char *what;
    Writer write;
    size_t width;
  };
  const Row rows[] = {
      {"customer name", decod_getStringCustName, DECOD_ROOM_CUSTNAME - 1},
      {"customer model", decod_getStringCustModel, DECOD_ROOM_CUSTMODEL - 1},
      {"customer part number", decod_getStringCustPartNo, DECOD_ROOM_CUSTPARTNO - 1},
      {"customer serial number", decod_getStringCustSerialNo, DECOD_ROOM_CUSTSERIALNO - 1},
      {"customer revision", decod_getStringCustRev, DECOD_ROOM_CUSTREV - 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // A full field is copied whole into the room of width + 1 bytes.
    std::string full;
    for (size_t i = 0; i < row.width; ++i) full += static_cast<char>('a' + i);
    const Bytes fullField = fieldOf(full);
    std::vector<char> room(row.width + 1, '#');
    row.write(room.data(), fullField.data());
    EXPECT_EQ(shownBytes(room), full + "|");

    // Three leading spaces are dropped; the last byte of the field is still copied.
    const std::string spaced = "   " + full.substr(3);
    const Bytes spacedField = fieldOf(spaced);
    std::vector<char> spacedRoom(row.width + 1, '#');
    row.write(spacedRoom.data(), spacedField.data());
    EXPECT_EQ(shownBytes(spacedRoom), full.substr(3) + "|###");
  }
}
