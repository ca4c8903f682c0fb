// SPDX-License-Identifier: MIT
/* Prints the version of the library that is loaded, as decod_getVersion() gives it. */
#include <decod.h>

#include <stdio.h>

int main(void) {
  puts(decod_getVersion());
  return 0;
}
