/* SPDX-License-Identifier: MIT */
/* Linked into every program of the Windows build (and compiled only there): standard input,
 * output and error are put in binary mode before main() runs, so that text output ends its
 * lines with "\n" as on Linux and binary output, and binary input, pass unchanged. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

static void binaryStandardStreams(void) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

__attribute__((constructor)) static void runBeforeMain(void) { binaryStandardStreams(); }
