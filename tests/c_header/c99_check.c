// SPDX-License-Identifier: MIT
/* Compiled as C99 with every warning an error: the public header must be plain C. It also calls a
 * few functions through the C ABI and checks what they give. */
#include "decod.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

static void expect(int ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  /* Two controllers: entries (key 1, controller 0), (key 2, controller 1). */
  uint8_t buffer[64 + 12];
  const uint8_t *entry = NULL;
  uint32_t count = 0;
  uint32_t wide = DECOD_E_INVALID_EVENT_LOCATION;
  char text[DECOD_ROOM_SIZE];
  uint16_t level = 0;

  memset(buffer, 0xEE, sizeof buffer);
  buffer[36] = 12;
  buffer[37] = 0;
  buffer[38] = 0;
  buffer[39] = 0;
  buffer[64] = 1;
  buffer[65] = 0;
  buffer[66] = 2;
  buffer[67] = 0;
  buffer[68] = 0;
  buffer[69] = 0;
  buffer[70] = 2;
  buffer[71] = 0;
  buffer[72] = 2;
  buffer[73] = 0;
  buffer[74] = 1;
  buffer[75] = 0;

  expect(decod_getBufferCountCtrlInfo(buffer, sizeof buffer, &count) == DECOD_OK, "count succeeds");
  expect(count == 2, "two controllers");
  expect(decod_locateBufferCtrlInfo(buffer, sizeof buffer, 0, 2, &entry) == DECOD_OK,
         "locate key 2");
  expect(entry == buffer + 70, "entry of controller 1");
  expect(
      decod_locateBufferCtrlInfoPrecise(buffer, sizeof buffer, 0, 2, &entry) == DECOD_E_NOT_FOUND,
      "precise locate misses controller 0");
  expect(decod_getBufferCountCtrlInfo(NULL, 0, &count) == DECOD_E_INVALID_PARAM, "null buffer");
  expect(wide == 0x00020001u, "result codes are 32 bits wide");

  /* Texts, parsers and booleans through the C ABI. */
  expect(decod_getStringSize(text, 1610612736u) == 6 && strcmp(text, "1.50GB") == 0, "size text");
  expect(strcmp(decod_getStringOpStatus(25), "Rebuilding") == 0, "op status text");
  expect(decod_getRAIDLevel("1e", &level) == DECOD_OK && level == 0x5F, "RAID level parse");
  expect(decod_isHybridRAIDLevel(0x50) == 1, "boolean is 1");

  /* The hex dump reader with its state zeroed as C zeroes a struct. */
  {
    static const char dump[] = "0000: 01 02\n0002: 03\n";
    decod_HexDumpState state = {0};
    uint8_t bytes[4];
    uint64_t consumed = 0;
    uint64_t produced = 0;
    expect(decod_readHexDump(&state, dump, sizeof dump - 1, 1, bytes, sizeof bytes, &consumed,
                             &produced) == DECOD_OK,
           "hex dump read");
    expect(consumed == sizeof dump - 1 && produced == 3 && bytes[2] == 3, "hex dump bytes");
  }

  if (failures == 0) printf("C header check: 1 passed, 0 failed\n");
  return failures == 0 ? 0 : 1;
}
