// SPDX-License-Identifier: MIT
/* Builds a controller information buffer in memory, the way the management API fills one, and
 * prints what the library finds in it: how many controllers, and where each one's entries are. */
#include "decod.h"

#include <stdio.h>
#include <string.h>

/* Appends an entry (key, length, controller index, then `extra` data bytes) at *at. */
static void putEntry(uint8_t *buffer, uint32_t *at, uint16_t key, uint16_t ctrl, uint16_t extra) {
  uint8_t *p = buffer + 64 + *at;
  const uint16_t length = (uint16_t)(2 + extra);
  uint16_t i;
  p[0] = (uint8_t)key;
  p[1] = (uint8_t)(key >> 8);
  p[2] = (uint8_t)length;
  p[3] = (uint8_t)(length >> 8);
  p[4] = (uint8_t)ctrl;
  p[5] = (uint8_t)(ctrl >> 8);
  for (i = 0; i < extra; ++i) p[6 + i] = (uint8_t)(0x40 + i);
  *at += 4u + length;
}

int main(void) {
  uint8_t buffer[256];
  uint32_t payload = 0;
  uint32_t size;
  uint32_t count = 0;
  uint32_t rc;
  uint16_t ctrl;

  memset(buffer, 0, sizeof buffer);
  /* Controller 0 with keys 1 and 2, controller 1 with key 1, controller 3 with key 2. */
  putEntry(buffer, &payload, 1, 0, 8);
  putEntry(buffer, &payload, 2, 0, 4);
  putEntry(buffer, &payload, 1, 1, 8);
  putEntry(buffer, &payload, 2, 3, 4);
  buffer[36] = (uint8_t)payload;
  buffer[37] = (uint8_t)(payload >> 8);
  size = 64 + payload;

  printf("controller information buffer: %u bytes, payload %u bytes\n", (unsigned)size,
         (unsigned)payload);
  rc = decod_getBufferCountCtrlInfo(buffer, size, &count);
  if (rc != DECOD_OK) {
    fprintf(stderr, "count failed: 0x%04x\n", (unsigned)rc);
    return 1;
  }
  printf("controllers: %u\n", (unsigned)count);

  /* Step through the controllers that carry key 2: ask from the last index found + 1. */
  for (ctrl = 0;;) {
    const uint8_t *entry = NULL;
    uint16_t found;
    rc = decod_locateBufferCtrlInfo(buffer, size, ctrl, 2, &entry);
    if (rc != DECOD_OK) break;
    found = (uint16_t)(entry[4] | (entry[5] << 8));
    printf("key 2 of controller %u at buffer offset %u, %u data bytes\n", (unsigned)found,
           (unsigned)(entry - buffer), (unsigned)(entry[2] | (entry[3] << 8)));
    ctrl = (uint16_t)(found + 1);
  }
  rc = decod_locateBufferCtrlInfoPrecise(buffer, size, 2, 2, NULL);
  printf("exact controller 2, key 2, without an out-pointer: 0x%04x (invalid parameter)\n",
         (unsigned)rc);
  {
    const uint8_t *entry = NULL;
    rc = decod_locateBufferCtrlInfoPrecise(buffer, size, 2, 2, &entry);
    printf("exact controller 2, key 2: 0x%04x (not found: the next one up is controller 3)\n",
           (unsigned)rc);
  }
  return 0;
}
