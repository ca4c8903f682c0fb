// SPDX-License-Identifier: MIT
/* The C guide's code (docs/c.md), each piece in a function of its own, run on the sample captures
 * of a folder. docs/c.md shows the function bodies as they are here; the docs test checks that
 * they are, and the build runs this program on samples/.
 *
 *   decod_example_guide samples
 */
#include <decod.h>

#include <stdio.h>
#include <string.h>

/* The largest sample is far below this. */
#define MAX_CAPTURE 65536

// Shared by every piece below: each load overwrites it from the start, so pointers into one
// capture must not be used once the next is loaded.
static uint8_t capture[MAX_CAPTURE];

/* Reads DIR/NAME into `capture`; returns its size, or 0 when it cannot be read. */
static uint32_t load(const char *dir, const char *name) {
  char path[4096];
  FILE *file;
  size_t size;
  snprintf(path, sizeof path, "%s/%s", dir, name);
  file = fopen(path, "rb");
  if (file == NULL) return 0;
  // An element size of 1 makes fread return a byte count. An empty file therefore gives 0, which
  // main treats like a file that cannot be opened.
  size = fread(capture, 1, sizeof capture, file);
  fclose(file);
  return (uint32_t)size;
}

static void walkLogicalDrives(const uint8_t *buffer, uint32_t size) {
  const uint8_t *rec = NULL;
  uint32_t rc;
  // The null cursor starts the walk. Each call moves rec on from the record it points at, so the
  // loop must not change rec itself.
  while ((rc = decod_walkLogDrvInfo(buffer, size, &rec)) == DECOD_OK) {
    // IDs are little-endian: bytes 02 01 give 0x0102, which is 258.
    uint16_t id = (uint16_t)(rec[0] | rec[1] << 8); /* every record, whatever its ID */
    printf("logical drive %u\n", id);
  }
  // Any code other than DECOD_OK ends the loop, so the normal end has to be told apart from a real
  // failure here.
  if (rc != DECOD_E_NOT_FOUND) fprintf(stderr, "%s\n", decod_getResultName(rc));
}

// Steps by ID instead of by position: it asks for 0, then for the last ID found plus 1. With
// drives 0 and 3 it asks for 0, 1 and 4, relying on the search to answer 1 with the next ID up.
static void locateLogicalDrives(const uint8_t *buffer, uint32_t size, uint32_t ldStatusWord,
                                uint32_t cachePolicy) {
  // Wider than the 16-bit ID on purpose: after ID 0xFFFF it becomes 0x10000 and the loop stops,
  // where a uint16_t would wrap to 0 and start over.
  uint32_t count, next = 0;
  const uint8_t *rec;
  char status[DECOD_ROOM_LOGDRVOPSTATUSEX];
  if (decod_getBufferCountLogDrvInfo(buffer, size, &count) == DECOD_OK) {
    while (next <= 0xFFFF &&
           decod_locateBufferLogDrvInfo(buffer, size, (uint16_t)next, &rec) == DECOD_OK) {
      uint16_t id = (uint16_t)(rec[0] | rec[1] << 8);
      printf("logical drive %u of %u\n", id, count);
      next = (uint32_t)id + 1;
    }
  }
  // Independent of the buffer: both texts come from the two words passed in, and are printed even
  // when the count above fails.
  decod_getStringLogDrvOpStatusEx(status, ldStatusWord);
  printf("%s, %s\n", status, decod_getStringLogDrvCachePolicy(cachePolicy));
}

static void physicalDrives(const uint8_t *buffer, uint32_t size) {
  uint32_t next = 0;
  const uint8_t *entry;
  while (next <= 0xFFFF &&
         decod_locateBufferPhyDrvInfo(buffer, size, (uint16_t)next, 0, &entry) == DECOD_OK) {
    // The drive ID follows the entry's page and length words, hence offset 4 and not 0 as in a
    // logical drive record.
    uint16_t id = (uint16_t)(entry[4] | entry[5] << 8);
    char config[DECOD_ROOM_PHYDRVCONFIGSTATUS];
    decod_getStringPhyDrvConfigStatus(config, entry); /* "Array 0 SeqNo 1", "Global Spare" */
    printf("drive %u: %s\n", id, config);
    next = (uint32_t)id + 1;
  }
}

static void freeFragments(const uint8_t *array, uint32_t length) {
  uint8_t table[DECOD_FRAGMENT_TABLE_SIZE];
  if (decod_getDiskArrayFreeFragments(array, length, table) == DECOD_OK) {
    // The top byte is cast before its shift because a uint8_t promotes to int, and 0x80 << 24 does
    // not fit a signed 32-bit int.
    uint32_t n = table[0] | table[1] << 8 | table[2] << 16 | (uint32_t)table[3] << 24, i;
    for (i = 0; i < n; ++i) { /* start: u64 at 8 + 16 * i, length: u64 at 16 + 16 * i */
      printf("free fragment %u of %u\n", i, n);
    }
  }
}

static void newLogicalDrive(const uint8_t *array, uint32_t length) {
  uint16_t drives = (uint16_t)(array[36] | array[37] << 8), level, axles;
  uint64_t largest, logical, partition, physical;
  char levels[DECOD_ROOM_SUPPORTEDRAIDLEVELS], text[DECOD_ROOM_SIZE];
  decod_getDiskArrayMaxSupportedSize(array, length, &largest); /* over all member drives */
  decod_getStringSupportedRAIDLevels(levels, drives);          /* offer "0 1 5 10 1E" */
  printf("levels: %s\n", levels);
  // The order matters: level is only set once the first call succeeds, and the && keeps the later
  // calls from running without it.
  if (decod_getRAIDLevel("5", &level) == DECOD_OK && decod_isSupportedRAIDLevel(level, drives) &&
      decod_getSize("100GB", &logical) == DECOD_OK) {
    decod_getAutoAxle(drives, (uint8_t)level, &axles);
    if (decod_isValidAxle(level, axles, drives)) {
      partition = decod_convertLogSizeToPartitionSize(logical, drives, level, axles, 1048576);
      physical = decod_convertLogSizeToPhySize(logical, drives, level, axles, 1048576);
      // Both sides are totals over the array's drives. The partition size is one drive's share, so
      // it is printed but not compared with largest.
      if (physical <= largest) {
        decod_getStringSize(text, partition);
        printf("%s on each of %u drives\n", text, drives); /* then ask the API to create it */
      }
    }
  }
}

// Nested walk by offsets: at counts from the start of the buffer, while in counts from the start
// of the current array, because the inner calls are given the array as their base.
static void diskArrays(const uint8_t *buffer, uint32_t size) {
  const uint8_t *array, *drive, *ld;
  uint32_t length, at = 0, in;
  while (decod_locateBufferNextDiskArrayCfg(buffer, size, at, &array, &length) == DECOD_OK) {
    char status[DECOD_ROOM_DISKARRAYOPSTATUSEX];
    decod_getStringDiskArrayOpStatusEx(status, array, 0); /* "OK, Rebuilding" */
    printf("array: %s\n", status);
    for (in = 0; decod_locateBufferNextPhyDrvInDiskArray(array, length, in, &drive) == DECOD_OK;
         in = (uint32_t)(drive - array)) {
      /* drive ID: u16 at entry offset 0; capacities: u64 sectors at 28 and 36 */
      uint8_t member = drive[27]; /* bits 24-31 of the state word at 24 */
      printf("%s\n", decod_getStringDiskArrayMemberState(member)); /* online, rebuilding, failed */
    }
    // Starts again at 0, since the logical drive records are searched separately from the drive
    // entries.
    for (in = 0; decod_locateBufferNextLogDrvInDiskArray(array, length, in, &ld) == DECOD_OK;
         in = (uint32_t)(ld - array)) {
      /* logical drive ID: u16 at record offset 4; extent: u64 sectors at 164 and 172 */
      printf("logical drive %u\n", (unsigned)(ld[4] | ld[5] << 8));
    }
    freeFragments(array, length);
    newLogicalDrive(array, length);
    // The next search resumes from this array's own offset, so array must still point at its start
    // here.
    at = (uint32_t)(array - buffer);
  }
}

static void sparesOfArray(const uint8_t *buffer, uint32_t size, uint16_t arrayId) {
  const uint8_t *spare;
  uint32_t spareLength, at = 0;
  // The library does the filtering by array ID. The loop only carries the offset of the last spare
  // found, starting from 0.
  while (decod_locateBufferNextSpareInfoOfArray(buffer, size, at, arrayId, &spare, &spareLength) ==
         DECOD_OK) {
    printf("%s spare\n", decod_getStringSpareType(spare[40]));
    at = (uint32_t)(spare - buffer);
  }
}

static void events(const uint8_t *buffer, uint32_t size) {
  uint32_t count, i;
  if (decod_getBufferCountEventInfo(buffer, size, &count) == DECOD_OK)
    for (i = 0; i < count; ++i) {
      char device[DECOD_ROOM_EVENTDEVICEID];
      // Records lie back to back after the 64-byte header. A successful count means the payload
      // fits the buffer and is a whole number of records, so every i below count stays inside it.
      decod_getStringEventDeviceId(device, buffer + 64 + DECOD_EVENT_RECORD_SIZE * i);
      printf("event on %s\n", device); /* "PD 2", "Subsys" */
    }
}

static void statistics(const uint8_t *buffer, uint32_t size) {
  uint32_t next = 0;
  const uint8_t *rec;
  // The identifier is a single byte, so 0xFF is the last one to ask for. Each call returns the
  // first record in buffer order at or above next, so records are expected in ascending order:
  // with 5 before 2, record 2 would be passed over.
  while (next <= 0xFF && decod_locateBufferStatistics(buffer, size, next, 3, &rec) == DECOD_OK) {
    printf("statistics record %u\n", rec[0]);
    next = (uint32_t)rec[0] + 1;
  }
}

// These calls take no size, so the caller must pass a completely loaded capture.
static void iscsiSessions(const uint8_t *buffer) {
  uint32_t count, i;
  const uint8_t *session;
  if (decod_getISCSINumOfSessions(buffer, &count) == DECOD_OK)
    for (i = 0; i < count; ++i)
      if (decod_locateISCSISessionData(buffer, i, &session) == DECOD_OK)
        printf("session %u at %u\n", i, (unsigned)(session - buffer));
}

static void enclosure(const uint8_t *buffer) {
  // Passed to every enclosure getter along with an index. Its first element also bounds the fan
  // loop, so fans 0 and 1 are printed.
  const uint8_t counts[9] = {2, 2, 4, 0, 3, 0, 0, 0, 2};
  uint8_t i;
  char t[DECOD_ROOM_TEMPERATURE];
  for (i = 0; i < counts[0]; ++i)
    printf("fan %u: %s, %u rpm\n", i,
           decod_getStringFanStatus(decod_getEnclFanStatus(counts, i, buffer), 0),
           decod_getEnclFanSpeed(counts, i, buffer));
  decod_getStringTemperature(t, decod_getEnclTemperature(counts, 0, buffer)); /* "35C/95F" */
  printf("temperature 0: %s\n", t);
}

int main(int argc, char **argv) {
  uint32_t size;
  if (argc != 2) {
    fprintf(stderr, "usage: %s SAMPLES-DIR\n", argv[0]);
    return 2;
  }
  // Each capture is loaded and used up before the next load replaces it. The first one that gives
  // no bytes ends the program with 1.
  if ((size = load(argv[1], "ld-info.bin")) == 0) return 1;
  walkLogicalDrives(capture, size);
  // The two words are fixed example values for the text functions, not read from the capture.
  locateLogicalDrives(capture, size, 0x00000003, 0x00000003);
  if ((size = load(argv[1], "pd-info.bin")) == 0) return 1;
  physicalDrives(capture, size);
  if ((size = load(argv[1], "da-config.bin")) == 0) return 1;
  diskArrays(capture, size);
  if ((size = load(argv[1], "spares.bin")) == 0) return 1;
  sparesOfArray(capture, size, 2);
  if ((size = load(argv[1], "events.bin")) == 0) return 1;
  events(capture, size);
  if ((size = load(argv[1], "stats.bin")) == 0) return 1;
  statistics(capture, size);
  if (load(argv[1], "iscsi-sessions.bin") == 0) return 1;
  iscsiSessions(capture);
  if (load(argv[1], "enclosure.bin") == 0) return 1;
  enclosure(capture);
  return 0;
}
