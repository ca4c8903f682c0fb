// SPDX-License-Identifier: MIT
/* A consumer of the installed library: one buffer with one controller entry, and the version of
 * the library loaded, which must be the one of the installed header. */
#include <decod.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  uint8_t buffer[64 + 6];
  uint32_t count = 0;
  memset(buffer, 0, sizeof buffer);
  buffer[36] = 6; /* payload length */
  buffer[66] = 2; /* entry length: just the controller index */
  if (decod_getBufferCountCtrlInfo(buffer, sizeof buffer, &count) != DECOD_OK || count != 1) {
    fprintf(stderr, "unexpected count %u\n", (unsigned)count);
    return 1;
  }
  if (strcmp(decod_getVersion(), DECOD_VERSION_STRING) != 0) {
    fprintf(stderr, "library %s under header %s\n", decod_getVersion(), DECOD_VERSION_STRING);
    return 1;
  }
  return 0;
}
