// SPDX-License-Identifier: MIT
// Fixed-width text fields of FRU and vendor records: runs of bytes that may begin with spaces
// and need not be zero-terminated.
#include <cstring>

#include "decod.h"

namespace decod {
namespace {

// Widths of the vendor fields.
constexpr uint32_t kCustNameWidth = DECOD_ROOM_CUSTNAME - 1;
constexpr uint32_t kCustModelWidth = DECOD_ROOM_CUSTMODEL - 1;
constexpr uint32_t kCustPartNoWidth = DECOD_ROOM_CUSTPARTNO - 1;
constexpr uint32_t kCustSerialNoWidth = DECOD_ROOM_CUSTSERIALNO - 1;
constexpr uint32_t kCustRevWidth = DECOD_ROOM_CUSTREV - 1;

// Drops the leading spaces and copies the rest of the field as it stands (trailing spaces and
// zero bytes too), then terminates it: at most width + 1 bytes are written.
void copyField(char *text, const uint8_t *field, uint32_t width) {
  uint32_t start = 0;
  while (start < width && field[start] == ' ') ++start;
  const uint32_t n = width - start;
  if (n != 0) std::memcpy(text, field + start, n);
  text[n] = '\0';
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

void decod_getStringSATAFRUInfo(char *text, const uint8_t *field, uint32_t fieldWidth) {
  copyField(text, field, fieldWidth);
}

void decod_getStringCustName(char *text, const uint8_t *custName) {
  copyField(text, custName, kCustNameWidth);
}

void decod_getStringCustModel(char *text, const uint8_t *custModel) {
  copyField(text, custModel, kCustModelWidth);
}

void decod_getStringCustPartNo(char *text, const uint8_t *custPartNo) {
  copyField(text, custPartNo, kCustPartNoWidth);
}

void decod_getStringCustSerialNo(char *text, const uint8_t *custSerialNo) {
  copyField(text, custSerialNo, kCustSerialNoWidth);
}

void decod_getStringCustRev(char *text, const uint8_t *custRev) {
  copyField(text, custRev, kCustRevWidth);
}

}  // extern "C"
