// SPDX-License-Identifier: MIT
/* Reads a captured physical drive information buffer (such as samples/pd-info.bin) and lists
 * every entry in it with the walk: drive ID, page and, for a drive's page 0 record, its
 * configuration. Every result code is printed by name.
 *
 *   walk_drives samples/pd-info.bin
 */
#include <decod.h>

#include <stdio.h>
#include <stdlib.h>

/* Bytes of a page 0 entry up to and including its configuration word (entry offset 84). */
#define PAGE0_CONFIG_END 88

static uint16_t u16At(const uint8_t *p) { return (uint16_t)(p[0] | (p[1] << 8)); }

/* Reads the whole file into a new block; the size goes to *size. Null on failure. */
static uint8_t *readFile(const char *path, uint32_t *size) {
  FILE *file = fopen(path, "rb");
  uint8_t *bytes = NULL;
  long length;
  if (file == NULL) return NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (length = ftell(file)) >= 0 && length <= 0x7FFFFFFF &&
      fseek(file, 0, SEEK_SET) == 0) {
    bytes = malloc(length > 0 ? (size_t)length : 1);
    if (bytes != NULL && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
      free(bytes);
      bytes = NULL;
    }
    *size = (uint32_t)length;
  }
  fclose(file);
  return bytes;
}

int main(int argc, char **argv) {
  uint8_t *buffer;
  uint32_t size = 0;
  uint32_t drives = 0;
  uint32_t entries = 0;
  uint32_t rc;
  const uint8_t *entry = NULL; /* the walk's cursor: null to start */
  char sizeText[DECOD_ROOM_SIZE];

  if (argc != 2) {
    fprintf(stderr, "usage: %s PD-INFO-CAPTURE\n", argv[0]);
    return 2;
  }
  buffer = readFile(argv[1], &size);
  if (buffer == NULL) {
    perror(argv[1]);
    return 1;
  }
  decod_getStringSize(sizeText, size);
  printf("%s: %s, decod %s\n", argv[1], sizeText, decod_getVersion());

  rc = decod_getBufferCountPhyDrvInfo(buffer, size, &drives);
  if (rc != DECOD_OK) {
    fprintf(stderr, "count: %s (%s)\n", decod_getResultName(rc), decod_getResultText(rc));
    free(buffer);
    return 1;
  }
  printf("drives: %u\n", (unsigned)drives);

  /* One step a call, in buffer order; DECOD_E_NOT_FOUND after the last entry. */
  while ((rc = decod_walkPhyDrvInfo(buffer, size, &entry)) == DECOD_OK) {
    const uint16_t page = u16At(entry);
    const uint16_t length = u16At(entry + 2);
    const uint16_t drive = u16At(entry + 4);
    ++entries;
    printf("  offset %4u  drive %u  page %u  %u bytes", (unsigned)(entry - buffer),
           (unsigned)drive, (unsigned)page, (unsigned)length);
    if (page == 0 && 4u + length >= PAGE0_CONFIG_END) {
      char config[DECOD_ROOM_PHYDRVCONFIGSTATUS];
      decod_getStringPhyDrvConfigStatus(config, entry);
      printf("  %s", config);
    }
    printf("\n");
  }
  printf("entries: %u, walk ended with %s\n", (unsigned)entries, decod_getResultName(rc));
  free(buffer);
  return rc == DECOD_E_NOT_FOUND ? 0 : 1;
}
