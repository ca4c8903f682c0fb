// SPDX-License-Identifier: MIT
// The offset and bit constants of decod/layout.h against what the library reads: every buffer
// is made by the tests' own builders (which know the layouts independently), the library finds
// the record, and the field the constant names must hold what the builder wrote there. A bit
// constant must drive the function that reads the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"

namespace decod::test {
namespace {

// Builds the value from single bytes, low byte first, so neither the host's byte order nor the
// alignment of p + offset matters. The bytes 05 04 read as 0x0405. Both bytes must lie inside the
// buffer; nothing here checks that.
uint16_t at16(const uint8_t *p, size_t offset) {
  return static_cast<uint16_t>(p[offset] | p[offset + 1] << 8);
}
// Joins two at16 halves, the low half first. The high half is widened to uint32_t before the shift
// because a uint16_t would promote to signed int, and a half of 0x8000 or more shifted by 16 would
// not fit in it.
uint32_t at32(const uint8_t *p, size_t offset) {
  return uint32_t{at16(p, offset)} | uint32_t{at16(p, offset + 2)} << 16;
}
// Same scheme with two at32 halves. The widening to 64 bits has to come before the shift, since
// shifting a 32-bit value by 32 is undefined.
uint64_t at64(const uint8_t *p, size_t offset) {
  return uint64_t{at32(p, offset)} | uint64_t{at32(p, offset + 4)} << 32;
}

// ---- fixed records located by an ID: the ID the locate compares is the one at the constant ----

struct IdRow {
  const char *name;
  size_t recordSize;
  size_t idOffset;  // the constant under test
  // Takes the buffer, its size, an ID and the out pointer. The ID acts as a lower bound rather
  // than an exact match: the test asks for 0x0300, which no record carries, and expects the record
  // with 0x0405.
  uint32_t (*locate)(const uint8_t *, uint32_t, uint16_t, const uint8_t **);
};

// This forward and the three after it give the table one common function type. A call converts
// arguments where a library signature differs, while a function pointer would have to match it
// exactly.
uint32_t locateInfo(const uint8_t *b, uint32_t n, uint16_t id, const uint8_t **r) {
  return decod_locateBufferLogDrvInfo(b, n, id, r);
}
uint32_t locateSettings(const uint8_t *b, uint32_t n, uint16_t id, const uint8_t **r) {
  return decod_locateBufferLogDrvSettings(b, n, id, r);
}
uint32_t locateArrayInfo(const uint8_t *b, uint32_t n, uint16_t id, const uint8_t **r) {
  return decod_locateBufferNextArrayInfo(b, n, id, r);
}
uint32_t locateMigration(const uint8_t *b, uint32_t n, uint16_t id, const uint8_t **r) {
  return decod_locateBufferMigrationProg(b, n, id, r);
}

// Ties each ID constant to its locate: the builder writes the IDs at the constant's offset, so a
// locate that read them anywhere else would compare noise and miss the expected record.
TEST(Layout, IdentifierConstantsAreWhatTheLocatesCompare) {
  const IdRow rows[] = {
      {"logdrv_info.id", DECOD_LOGDRV_INFO_RECORD_SIZE, DECOD_LOGDRV_INFO_ID_OFFSET, locateInfo},
      {"logdrv_settings.id", DECOD_LOGDRV_SETTINGS_RECORD_SIZE, DECOD_LOGDRV_SETTINGS_ID_OFFSET,
       locateSettings},
      {"array_info.array_id", DECOD_ARRAY_INFO_RECORD_SIZE, DECOD_ARRAY_INFO_ARRAY_ID_OFFSET,
       locateArrayInfo},
      {"migration_progress.id", DECOD_MIGRATION_PROGRESS_RECORD_SIZE,
       DECOD_MIGRATION_PROGRESS_ID_OFFSET, locateMigration},
  };
  for (const IdRow &row : rows) {
    SCOPED_TRACE(row.name);
    // Three records of noise with IDs 0x0101, 0x0203 and 0x0405 where the constant says; a
    // locate of 0x0300 must pass over the first two and stop at the third.
    ApiBuffer b;
    const uint16_t ids[] = {0x0101, 0x0203, 0x0405};
    // record() appends a noise record and returns its payload offset, to which the ID's record
    // offset is added. The IDs go in ascending order, so the first one not below the requested ID
    // is also the closest.
    for (const uint16_t id : ids) b.setU16(b.record(row.recordSize) + row.idOffset, id);
    const Bytes buffer = b.build();
    const uint8_t *record = nullptr;
    // 0x0203 is stored as the bytes 03 02. Read in the wrong byte order it would be 0x0302, which
    // is no longer below 0x0300, and the search would stop one record too early.
    ASSERT_EQ(row.locate(buffer.data(), buffer.size32(), 0x0300, &record), DECOD_OK);
    // Two whole records are skipped behind the 64 bytes in front of the payload, so the record
    // size constant is checked as the stride too.
    EXPECT_EQ(buffer.offsetOf(record), 64 + 2 * row.recordSize);
    EXPECT_EQ(at16(record, row.idOffset), 0x0405);
  }
}

// The records vary in size, so reaching the second one depends on the slot count of the first. A
// slot count read from the wrong place would give a wrong step and miss ID 8.
TEST(Layout, DiskArraySettingsIdAndSlotCount) {
  ApiBuffer b;
  // Array ID 3 with two list slots. The ID is below the 8 searched for, so this record has to be
  // stepped over by its own length.
  append(b, settingsRecord(3, 2));
  append(b, settingsRecord(8, 0));
  const Bytes buffer = b.build();
  const uint8_t *record = nullptr;
  ASSERT_EQ(decod_locateBufferDiskArraySettings(buffer.data(), buffer.size32(), 8, &record),
            DECOD_OK);
  // The first record holds two slots: 108 + 8 bytes.
  EXPECT_EQ(buffer.offsetOf(record), 64u + DECOD_DISKARRAY_SETTINGS_SLOTS_OFFSET + 8);
  EXPECT_EQ(at16(record, DECOD_DISKARRAY_SETTINGS_ARRAY_ID_OFFSET), 8);
  // Reads the first record straight from the payload start instead of through the locate, because
  // the second record's slot count is 0 and would prove little.
  EXPECT_EQ(at16(buffer.data() + 64, DECOD_DISKARRAY_SETTINGS_LIST_SLOTS_OFFSET), 2);
  // A record without slots is the smallest there is, so its built size has to equal the minimum
  // size constant.
  EXPECT_EQ(DECOD_DISKARRAY_SETTINGS_MIN_SIZE, settingsRecord(1, 0).size());
}

// ---- entries ----

TEST(Layout, EntryHeadsOfControllerAndDriveInformation) {
  // Entries (key 5, controller 0), (key 7, controller 2): the precise locate of key 7 for
  // controller 2 finds the second, whose head fields stand where the constants say.
  ApiBuffer c;
  // entry() takes the key, the controller and the number of bytes behind them. The locate below
  // takes the last two in the other order, controller 2 before key 7.
  c.entry(5, 0, 3).entry(7, 2, 9);
  const Bytes ctrl = c.build();
  const uint8_t *entry = nullptr;
  ASSERT_EQ(decod_locateBufferCtrlInfoPrecise(ctrl.data(), ctrl.size32(), 2, 7, &entry), DECOD_OK);
  EXPECT_EQ(at16(entry, DECOD_CTRL_INFO_KEY_OFFSET), 7);
  // The length field counts the two bytes of the controller ID and the 9 bytes after it, but not
  // the key or the length field itself.
  EXPECT_EQ(at16(entry, DECOD_CTRL_INFO_DATA_LENGTH_OFFSET), 2 + 9);
  EXPECT_EQ(at16(entry, DECOD_CTRL_INFO_CONTROLLER_OFFSET), 2);

  ApiBuffer p;
  // The wanted entry is page 0 of drive 9, placed second. Page 0 is a real page here and not a
  // sign for "none". As above, the builder takes the page first and the locate the drive first.
  p.entry(1, 4, 6).entry(0, 9, 86);
  const Bytes pd = p.build();
  ASSERT_EQ(decod_locateBufferPhyDrvInfoPrecise(pd.data(), pd.size32(), 9, 0, &entry), DECOD_OK);
  EXPECT_EQ(at16(entry, DECOD_PHYDRV_INFO_PAGE_OFFSET), 0);
  // 2 bytes of drive ID plus 86 bytes make a data length of 88; with the page and length fields in
  // front, the entry takes 92 bytes.
  EXPECT_EQ(at16(entry, DECOD_PHYDRV_INFO_DATA_LENGTH_OFFSET), 2 + 86);
  EXPECT_EQ(at16(entry, DECOD_PHYDRV_INFO_DRIVE_ID_OFFSET), 9);
}

TEST(Layout, DriveRecordFieldsAndConfigurationBits) {
  // A page 0 entry of 92 bytes; the configuration status reads the array ID, the sequence
  // number and the configuration word where the constants place them.
  struct Row {
    uint32_t config;
    const char *text;
  };
  // Each row replaces just the configuration word; array ID and sequence number are the same
  // throughout, yet they appear only in the array member's text. The 0xAA00 in the last row sets
  // bits outside the low byte, which must not change the result.
  const Row rows[] = {
      {DECOD_PHYDRV_CONFIG_TYPE_ARRAY_MEMBER, "Array 515 SeqNo 1029"},
      {DECOD_PHYDRV_CONFIG_TYPE_GLOBAL_SPARE | DECOD_PHYDRV_CONFIG_REVERTIBLE,
       "Revert Global Spare"},
      {DECOD_PHYDRV_CONFIG_TYPE_DEDICATED_SPARE, "Dedicated Spare"},
      {DECOD_PHYDRV_CONFIG_TYPE_UNCONFIGURED | 0x0000AA00u, "Unconfigured"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    ApiBuffer b;
    b.entry(0, 1, 86);
    // The entry starts at payload offset 0, so the entry-relative constants serve as payload
    // offsets unchanged. 515 is 0x0203 and 1029 is 0x0405: four different bytes, so a shifted or
    // swapped read would print another number.
    b.setU16(DECOD_PHYDRV_INFO_ARRAY_ID_OFFSET, 515);
    b.setU16(DECOD_PHYDRV_INFO_SEQUENCE_NUMBER_OFFSET, 1029);
    b.setU32(DECOD_PHYDRV_INFO_CONFIGURATION_WORD_OFFSET, row.config);
    const Bytes buffer = b.build();
    // The function is given no length, so the array has to be as large as the room constant for
    // this text says.
    char text[DECOD_ROOM_PHYDRVCONFIGSTATUS];
    // Takes the entry itself, not the buffer, hence the step over the 64 bytes in front of the
    // payload.
    decod_getStringPhyDrvConfigStatus(text, buffer.data() + 64);
    EXPECT_STREQ(text, row.text);
    // The function takes one byte, so the cast drops the 0xAA00 of the last row. Comparing its
    // result with a bool also fixes the return value at exactly 0 or 1.
    EXPECT_EQ(
        decod_isPhyDrvUnconfigured(static_cast<uint8_t>(row.config)),
        (row.config & DECOD_PHYDRV_CONFIG_TYPE_MASK) == DECOD_PHYDRV_CONFIG_TYPE_UNCONFIGURED);
  }
}

TEST(Layout, SettingsPageRecordsStartWhereTheConstantsSay) {
  for (const uint16_t page : {uint16_t{0}, uint16_t{1}}) {
    SCOPED_TRACE(page);
    ApiBuffer b;
    // Page, length, drive ID 6 and 10 bytes of data. The 12 is the data length: 2 bytes of drive
    // ID plus the 10 behind it.
    b.u16(page).u16(12).u16(6).noise(10);
    const Bytes buffer = b.build();
    // These constants count from the start of the buffer, 64 bytes included, unlike the
    // PHYDRV_INFO ones, which count from the entry.
    EXPECT_EQ(at16(buffer.data(), DECOD_PHYDRV_SETTINGS_PAGE_OFFSET), page);
    EXPECT_EQ(at16(buffer.data(), DECOD_PHYDRV_SETTINGS_DRIVE_ID_OFFSET), 6);
    const uint8_t *record = nullptr;
    // Each page has its own locate and its own record offset, so the page chosen here must agree
    // with the constant chosen in the check below.
    const uint32_t rc =
        page == 0 ? decod_locatePDPage0Settings(buffer.data(), buffer.size32(), 6, &record)
                  : decod_locatePDPage1Settings(buffer.data(), buffer.size32(), 6, &record);
    ASSERT_EQ(rc, DECOD_OK);
    EXPECT_EQ(buffer.offsetOf(record), page == 0 ? DECOD_PHYDRV_SETTINGS_PAGE0_RECORD_OFFSET
                                                 : DECOD_PHYDRV_SETTINGS_PAGE1_RECORD_OFFSET);
  }
}

// ---- disk array configurations: the builder's picture against the constants ----

TEST(Layout, ConfigurationRecordDriveEntryLogicalDriveAndAxle) {
  ArrayConfig cfg;
  // Three list slots for two drives: the counts differ on purpose of the check, since the drive
  // entries begin behind the slots. An offset worked out from the drive count would land 4 bytes
  // short.
  cfg.listSlots = 3;
  cfg.flags = DECOD_DISKARRAY_FLAGS_STATUS_VALID | DECOD_DISKARRAY_FLAGS_MP_ENABLED;
  // Drive ID, state, physical size and configurable size. The two sizes of the first drive differ
  // in all their halves, so exchanged offsets would show.
  cfg.drives = {{0x0102, driveState(kOnline), 0x1111222233334444, 0x0000555566667777},
                {0x0304, driveState(kRebuilding, true), 9, 8}};
  ArrayLogDrive ld;
  ld.id = 0x0A0B;
  ld.extentStart = 0x0102030405060708;
  ld.extentSize = 0x1112131415161718;
  // Two axles, each given as its index and its number of drive entries. Both have 2 drives, which
  // makes the 4 expected for the whole logical drive below.
  ld.axles = {{0, 2}, {1, 2}};
  cfg.logDrives = {ld};
  ApiBuffer b;
  append(b, cfg.bytes());
  const Bytes buffer = b.build();

  const uint8_t *record = nullptr;
  uint32_t length = 0;
  // A previous offset of 0 asks for the first record. The length handed back bounds the searches
  // inside the record that follow.
  ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(buffer.data(), buffer.size32(), 0, &record, &length),
            DECOD_OK);
  EXPECT_EQ(at16(record, DECOD_DISKARRAY_CONFIG_LOGICAL_DRIVE_COUNT_OFFSET), 1);
  EXPECT_EQ(at16(record, DECOD_DISKARRAY_CONFIG_DRIVE_COUNT_OFFSET), 2);
  EXPECT_EQ(at32(record, DECOD_DISKARRAY_CONFIG_FLAGS_OFFSET), cfg.flags);
  EXPECT_EQ(at32(record, DECOD_DISKARRAY_CONFIG_LIST_SLOTS_OFFSET), 3u);
  // Each list slot takes 4 bytes, so the first drive entry stands 12 bytes behind the slots'
  // offset.
  EXPECT_EQ(DECOD_DISKARRAY_CONFIG_SLOTS_OFFSET + 4 * 3, cfg.driveEntriesOffset());

  const uint8_t *drive = nullptr;
  ASSERT_EQ(decod_locateBufferNextPhyDrvInDiskArray(record, length, 0, &drive), DECOD_OK);
  EXPECT_EQ(static_cast<size_t>(drive - record), cfg.driveEntriesOffset());
  EXPECT_EQ(at16(drive, DECOD_DISKARRAY_PD_ID_OFFSET), 0x0102);
  EXPECT_EQ(at32(drive, DECOD_DISKARRAY_PD_STATE_OFFSET), cfg.drives[0].state);
  EXPECT_EQ(at64(drive, DECOD_DISKARRAY_PD_PHYSICAL_SIZE_OFFSET), 0x1111222233334444u);
  EXPECT_EQ(at64(drive, DECOD_DISKARRAY_PD_CONFIGURABLE_SIZE_OFFSET), 0x0000555566667777u);
  const uint8_t *second = nullptr;
  // The previous position is the drive's offset from the start of the record, not of the buffer.
  // Passing the first drive's offset yields the one behind it.
  ASSERT_EQ(decod_locateBufferNextPhyDrvInDiskArray(record, length,
                                                    static_cast<uint32_t>(drive - record), &second),
            DECOD_OK);
  EXPECT_EQ(second - drive, DECOD_DISKARRAY_PD_SIZE);
  const uint32_t state = at32(second, DECOD_DISKARRAY_PD_STATE_OFFSET);
  // The member state is a field of several bits: mask first, then shift down, and compare with the
  // unshifted constant. The second drive was built as rebuilding with the extra flag set, so the
  // PFA bit must stand beside the field.
  EXPECT_EQ((state & DECOD_DISKARRAY_PD_STATE_MEMBER_MASK) >> DECOD_DISKARRAY_PD_STATE_MEMBER_SHIFT,
            DECOD_DISKARRAY_PD_STATE_MEMBER_REBUILDING);
  EXPECT_NE(state & DECOD_DISKARRAY_PD_STATE_PFA, 0u);

  const uint8_t *logDrive = nullptr;
  ASSERT_EQ(decod_locateBufferNextLogDrvInDiskArray(record, length, 0, &logDrive), DECOD_OK);
  EXPECT_EQ(static_cast<size_t>(logDrive - record), cfg.logDrivesOffset());
  EXPECT_EQ(at16(logDrive, DECOD_DISKARRAY_LD_ID_OFFSET), 0x0A0B);
  EXPECT_EQ(at16(logDrive, DECOD_DISKARRAY_LD_AXLE_COUNT_OFFSET), 2);
  EXPECT_EQ(at16(logDrive, DECOD_DISKARRAY_LD_AXLE_DRIVE_COUNT_OFFSET), 4);
  EXPECT_EQ(at64(logDrive, DECOD_DISKARRAY_LD_EXTENT_START_OFFSET), ld.extentStart);
  EXPECT_EQ(at64(logDrive, DECOD_DISKARRAY_LD_EXTENT_SIZE_OFFSET), ld.extentSize);
  // 136 + 24 x 2 + 48 x 4, by the size rule.
  EXPECT_EQ(length, cfg.logDrivesOffset() + 376);

  const uint8_t *axle = nullptr;
  ASSERT_EQ(decod_locateBufferAxleInLogDrv(logDrive, 1, &axle), DECOD_OK);
  // Axle 1 stands behind the whole of axle 0: its head, whose size is the offset of its drives,
  // and its two drive entries of 48 bytes, 96 in all.
  EXPECT_EQ(axle - logDrive,
            DECOD_DISKARRAY_LD_AXLES_OFFSET + DECOD_DISKARRAY_AXLE_DRIVES_OFFSET + 48 * 2);
  EXPECT_EQ(at16(axle, DECOD_DISKARRAY_AXLE_INDEX_OFFSET), 1);
  EXPECT_EQ(at16(axle, DECOD_DISKARRAY_AXLE_DRIVE_ENTRIES_OFFSET), 2);

  // The record was built with the enabled bit but without the running bit, so the two tests must
  // disagree; if both read the same bit, one of these lines would fail.
  EXPECT_EQ(decod_isDiskArrayMPEnabled(at32(record, DECOD_DISKARRAY_CONFIG_FLAGS_OFFSET)), 1);
  EXPECT_EQ(decod_isDiskArrayMPRunning(at32(record, DECOD_DISKARRAY_CONFIG_FLAGS_OFFSET)), 0);
}

// What a test team that sets one named array flag sees in the status text.
TEST(Layout, ArrayFlagBitsDriveTheArrayStatus) {
  struct Row {
    uint32_t flags;
    const char *status;
  };
  const uint32_t valid = DECOD_DISKARRAY_FLAGS_STATUS_VALID;
  // The rows show how the text is composed: without the status bit it is "Unknown" whatever else
  // is set; with it, an incomplete or missing state replaces "OK", and an activity is appended
  // behind a comma. The last row has both a fault and an activity.
  const Row rows[] = {
      {0, "Unknown"},
      {DECOD_DISKARRAY_FLAGS_INCOMPLETE, "Unknown"},  // nothing without the status bit
      {valid, "OK"},
      {valid | DECOD_DISKARRAY_FLAGS_INCOMPLETE, "InComplete"},
      {valid | DECOD_DISKARRAY_FLAGS_MISSING, "MissingPD"},
      {valid | DECOD_DISKARRAY_FLAGS_MP_RUNNING, "OK, Media Patrol On"},
      {valid | DECOD_DISKARRAY_FLAGS_MIGRATION, "OK, Migration Active"},
      {valid | DECOD_DISKARRAY_FLAGS_TRANSITION, "OK, Transition Active"},
      {valid | DECOD_DISKARRAY_FLAGS_PDM, "OK, PDM Active"},
      {valid | DECOD_DISKARRAY_FLAGS_INCOMPLETE | DECOD_DISKARRAY_FLAGS_PDM,
       "InComplete, PDM Active"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.status);
    ArrayConfig cfg;
    cfg.flags = row.flags;
    cfg.drives = {{1, driveState(kOnline), 100, 100}};
    // block() supplies the bare record, without the 64 bytes in front that build() adds, so its
    // data() can go straight to the function.
    const Bytes record = cfg.block();
    char text[DECOD_ROOM_DISKARRAYOPSTATUSEX];
    decod_getStringDiskArrayOpStatusEx(text, record.data(), 0);
    EXPECT_STREQ(text, row.status);
  }
}

TEST(Layout, FragmentTableSlots) {
  // One array of one 1 GiB drive with one logical drive over its first 1 MiB: a single free
  // fragment behind the extent, 2048 sectors in, to the end of the drive.
  ArrayConfig cfg;
  // Sizes are in 512-byte sectors: 2097152 x 512 is 1 GiB, and the extent of 2048 sectors below is
  // 1 MiB.
  cfg.drives = {{1, driveState(kOnline), 2097152, 2097152}};
  ArrayLogDrive ld;
  ld.id = 1;
  ld.extentStart = 0;
  ld.extentSize = 2048;
  cfg.logDrives = {ld};
  const Bytes record = cfg.block();
  uint8_t table[DECOD_FRAGMENT_TABLE_SIZE];
  // Filled with a pattern so that the values checked must come from the function: a count left
  // unwritten would read 0xA5A5A5A5 instead of 1.
  std::memset(table, 0xA5, sizeof table);
  decod_getDiskArrayFreeFragments(record.data(), record.size32(), table);
  ASSERT_EQ(at32(table, DECOD_FRAGMENT_TABLE_COUNT_OFFSET), 1u);
  // The record counts in sectors but the table in bytes: the start is 2048 x 512 = 1048576 and the
  // length 2095104 x 512 = 1072693248. Both products still fit the 32-bit arithmetic used here.
  EXPECT_EQ(at64(table, DECOD_FRAGMENT_TABLE_START_OFFSET), 2048u * 512);
  EXPECT_EQ(at64(table, DECOD_FRAGMENT_TABLE_LENGTH_OFFSET), (2097152u - 2048) * 512);
  // Slots count from 0, so the last one begins COUNT - 1 strides behind the first. The 16 bytes
  // from there, room for two 64-bit values, must end exactly at the table size.
  EXPECT_EQ(DECOD_FRAGMENT_TABLE_START_OFFSET +
                DECOD_FRAGMENT_TABLE_START_STRIDE * (DECOD_FRAGMENT_TABLE_START_COUNT - 1) + 16,
            DECOD_FRAGMENT_TABLE_SIZE);
}

TEST(Layout, SpareRecordFields) {
  // Left at the builder's defaults, which the checks below expect to be a global spare of the
  // minimum size, without array IDs.
  SpareRecord global;
  SpareRecord dedicated;
  dedicated.type = DECOD_SPARE_SPARE_TYPE_DEDICATED;
  dedicated.numArrays = 2;
  dedicated.arrays = {0x0C0D, 0x0E0F};
  ApiBuffer b;
  append(b, global.bytes());
  append(b, dedicated.bytes());
  const Bytes buffer = b.build();
  const uint8_t *record = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(decod_locateBufferNextSpareInfo(buffer.data(), buffer.size32(), 0, &record, &length),
            DECOD_OK);
  EXPECT_EQ(record[DECOD_SPARE_SPARE_TYPE_OFFSET], DECOD_SPARE_SPARE_TYPE_GLOBAL);
  EXPECT_EQ(length, DECOD_SPARE_MIN_SIZE);
  // Here the previous position is an offset from the start of the buffer, unlike the drive search
  // inside an array record. It is computed from record before the call overwrites record, so one
  // variable can serve as both input and output.
  ASSERT_EQ(decod_locateBufferNextSpareInfo(buffer.data(), buffer.size32(),
                                            static_cast<uint32_t>(buffer.offsetOf(record)), &record,
                                            &length),
            DECOD_OK);
  EXPECT_EQ(decod_isSpareDedicated(record[DECOD_SPARE_SPARE_TYPE_OFFSET]), 1);
  EXPECT_EQ(at32(record, DECOD_SPARE_ARRAY_ID_COUNT_OFFSET), 2u);
  // The array IDs are 32-bit slots, 4 bytes apart. Reading all 32 bits also checks that the upper
  // half of each slot is zero.
  EXPECT_EQ(at32(record, DECOD_SPARE_ARRAY_IDS_OFFSET), 0x0C0Du);
  EXPECT_EQ(at32(record, DECOD_SPARE_ARRAY_IDS_OFFSET + 4), 0x0E0Fu);
  EXPECT_EQ(decod_isSpareTemporary(DECOD_SPARE_FLAGS_TEMPORARY), 1);
  // The complement sets all the other bits, so the test must ignore them and look at the temporary
  // bit alone.
  EXPECT_EQ(decod_isSpareTemporary(~uint32_t{DECOD_SPARE_FLAGS_TEMPORARY}), 0);
}

// ---- activity, enclosure ----

TEST(Layout, EventRecordFields) {
  struct Row {
    uint16_t eventClass, code, device;
    const char *text;
  };
  // The class and, within class 15, the code decide the prefix. Device 300 is 0x012C and needs
  // both bytes, so a one-byte read would print 44.
  const Row rows[] = {{16, 0, 7, "PD 7"}, {15, 6, 300, "LD 300"}, {15, 7, 300, "DA 300"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    ApiBuffer b;
    const size_t at = b.record(DECOD_EVENT_RECORD_SIZE);
    b.setU16(at + DECOD_EVENT_EVENT_CLASS_OFFSET, row.eventClass);
    b.setU16(at + DECOD_EVENT_EVENT_CODE_OFFSET, row.code);
    b.setU16(at + DECOD_EVENT_DEVICE_NUMBER_OFFSET, row.device);
    const Bytes buffer = b.build();
    char text[DECOD_ROOM_EVENTDEVICEID];
    // The function gets the event record itself, which starts right behind the first 64 bytes.
    decod_getStringEventDeviceId(text, buffer.data() + 64);
    EXPECT_STREQ(text, row.text);
  }
}

TEST(Layout, CountsAtTheirBufferOffsets) {
  // Statistics: a count byte, records of type 4 from buffer offset 72.
  ApiBuffer s;
  // The buffer constants count from the start of the buffer, while the builder's setters count
  // from the payload, hence the - 64 here and in the writes that follow.
  s.setU8(DECOD_STATS_BUFFER_RECORD_COUNT_OFFSET - 64, 2);
  s.setU8(DECOD_STATS_BUFFER_RECORDS_OFFSET - 64 + DECOD_STATS_TYPE2_ID_OFFSET, 4);
  s.setU8(DECOD_STATS_BUFFER_RECORDS_OFFSET - 64 + DECOD_STATS_TYPE4_RECORD_SIZE +
              DECOD_STATS_TYPE4_ID_OFFSET,
          9);
  // This is the last byte of the second record. No other write to s goes this far, so it is what
  // makes the payload long enough for the two records counted.
  s.setU8(DECOD_STATS_BUFFER_RECORDS_OFFSET - 64 + 2 * DECOD_STATS_TYPE4_RECORD_SIZE - 1, 0x5A);
  const Bytes stats = s.build();
  uint32_t count = 0;
  ASSERT_EQ(decod_getBufferCountStats(stats.data(), stats.size32(), 4, &count), DECOD_OK);
  EXPECT_EQ(count, 2u);
  const uint8_t *record = nullptr;
  // Looks for ID 9 among records of type 4. That ID was written into the second record, so the
  // result must be one record size behind the first.
  ASSERT_EQ(decod_locateBufferStatistics(stats.data(), stats.size32(), 9, 4, &record), DECOD_OK);
  EXPECT_EQ(stats.offsetOf(record),
            DECOD_STATS_BUFFER_RECORDS_OFFSET + DECOD_STATS_TYPE4_RECORD_SIZE);

  // Missing drives: a u16 count at 66, records of 248 bytes from 72.
  ApiBuffer m;
  // The 8 bytes are the payload in front of the records, from buffer offset 64 to 72. The count is
  // then written over the noise.
  m.noise(8 + 3 * DECOD_MISSING_PD_RECORD_SIZE);
  m.setU16(DECOD_MISSING_PD_BUFFER_MISSING_DRIVE_COUNT_OFFSET - 64, 3);
  const Bytes missing = m.build();
  EXPECT_EQ(decod_getNumOfMissingPD(missing.data()), 3u);

  // Transition drives: a u16 count at 64, records of 248 bytes from 72.
  ApiBuffer t;
  t.noise(8 + 2 * DECOD_TRANSITION_PD_RECORD_SIZE);
  t.setU16(DECOD_TRANSITION_BUFFER_TRANSITION_DRIVE_COUNT_OFFSET - 64, 2);
  const Bytes transition = t.build();
  ASSERT_EQ(decod_getDANumOfTransitionPD(transition.data(), &count), DECOD_OK);
  EXPECT_EQ(count, 2u);
  // The index counts from 0, so 1 means the second record: 72 + 248 = buffer offset 320.
  ASSERT_EQ(decod_locateDATransitionPD(transition.data(), 1, &record), DECOD_OK);
  EXPECT_EQ(transition.offsetOf(record),
            DECOD_TRANSITION_BUFFER_RECORDS_OFFSET + DECOD_TRANSITION_PD_RECORD_SIZE);
}

TEST(Layout, FruSignatureAndNetworkSettings) {
  ApiBuffer f;
  f.noise(DECOD_FRU_INFO_SIZE);
  // The signature goes in after the noise, which would otherwise cover it. It is the one field set
  // here, so finding the record rests on these bytes standing at the constant's offset.
  f.setBytes(DECOD_FRU_INFO_SIGNATURE_OFFSET, "QX", DECOD_FRU_INFO_SIGNATURE_WIDTH);
  const Bytes fru = f.build();
  const uint8_t *record = nullptr;
  EXPECT_EQ(decod_locateFruInfo(fru.data(), &record), DECOD_OK);

  // Kind 4: a count and 152-byte records; the port ID leads each record.
  ApiBuffer n;
  n.noise(8 + 2 * 152);
  n.setU16(DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_OFFSET - 64,
           DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST);
  // The kind and this owner index are the same values that the locate is asked for below; the port
  // ID then picks the record.
  n.setU16(DECOD_NETWORK_SETTINGS_BUFFER_OWNER_INDEX_OFFSET - 64, 3);
  n.setU16(DECOD_NETWORK_SETTINGS_BUFFER_RECORD_COUNT_OFFSET - 64, 2);
  n.setU16(
      DECOD_NETWORK_SETTINGS_BUFFER_RECORDS_OFFSET - 64 + DECOD_NETWORK_SETTINGS_PORT_ID_OFFSET,
      11);
  n.setU16(DECOD_NETWORK_SETTINGS_BUFFER_RECORDS_OFFSET - 64 + 152 +
               DECOD_NETWORK_SETTINGS_PORT_ID_OFFSET,
           12);
  const Bytes net = n.build();
  // Asks for port 12, the second record's, so the search has to pass port 11 by a step of 152
  // bytes.
  ASSERT_EQ(decod_locateNetworkSettings(net.data(), net.size32(),
                                        DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST, 3,
                                        12, &record),
            DECOD_OK);
  EXPECT_EQ(net.offsetOf(record), DECOD_NETWORK_SETTINGS_BUFFER_RECORDS_OFFSET + 152);
}

// ---- iSCSI: the count, the head and the port ID of each counted family ----

struct PortRow {
  const char *name;
  // The first two offsets count from the start of the buffer; the port ID's counts from the start
  // of a record.
  size_t countOffset, recordsOffset, recordSize, portIdOffset;
  uint32_t (*locate)(const uint8_t *, uint32_t, const uint8_t **);
};

TEST(Layout, IscsiPortIdFamilies) {
  const PortRow rows[] = {
      {"slp", DECOD_ISCSI_SLP_BUFFER_RECORD_COUNT_OFFSET, DECOD_ISCSI_SLP_BUFFER_RECORDS_OFFSET,
       DECOD_ISCSI_SLP_SIZE, DECOD_ISCSI_SLP_PORT_ID_OFFSET, decod_locateISCSISLPData},
      {"isns", DECOD_ISCSI_ISNS_BUFFER_RECORD_COUNT_OFFSET, DECOD_ISCSI_ISNS_BUFFER_RECORDS_OFFSET,
       DECOD_ISCSI_ISNS_SIZE, DECOD_ISCSI_ISNS_PORT_ID_OFFSET, decod_locateISCSIISNSData},
      {"port data", DECOD_ISCSI_PORT_DATA_BUFFER_RECORD_COUNT_OFFSET,
       DECOD_ISCSI_PORT_DATA_BUFFER_RECORDS_OFFSET, DECOD_ISCSI_PORT_DATA_SIZE,
       DECOD_ISCSI_PORT_DATA_PORT_ID_OFFSET, decod_locateISCSIPortData},
      {"port settings", DECOD_ISCSI_PORT_SETTINGS_BUFFER_RECORD_COUNT_OFFSET,
       DECOD_ISCSI_PORT_SETTINGS_BUFFER_RECORDS_OFFSET, DECOD_ISCSI_PORT_SETTING_SIZE,
       DECOD_ISCSI_PORT_SETTING_PORT_ID_OFFSET, decod_locateISCSIPortSetting},
  };
  for (const PortRow &row : rows) {
    SCOPED_TRACE(row.name);
    ApiBuffer b;
    // Enough payload for the bytes in front of the records plus three full records, matching the
    // count written next.
    b.noise(row.recordsOffset - 64 + 3 * row.recordSize);
    b.setU16(row.countOffset - 64, 3);
    const uint16_t ports[] = {0x0701, 0x0702, 0x0703};
    for (size_t i = 0; i < 3; ++i)
      b.setU16(row.recordsOffset - 64 + i * row.recordSize + row.portIdOffset, ports[i]);
    const Bytes buffer = b.build();
    const uint8_t *record = nullptr;
    // Port 0x0703 is in the last of the three records, so the result depends on the count, the
    // start of the records, the stride and the port ID offset together.
    ASSERT_EQ(row.locate(buffer.data(), 0x0703, &record), DECOD_OK);
    EXPECT_EQ(buffer.offsetOf(record), row.recordsOffset + 2 * row.recordSize);
  }
}

// ---- flag words passed by value: each named bit is the one its test reads ----

struct BitRow {
  const char *name;
  // The word handed to the test: a single flag bit, or a state or activity value already shifted
  // to its place in the word.
  uint32_t mask;
  // Wraps the library call so that tests taking a byte, tests taking a word and functions
  // returning text all fit one signature.
  std::function<bool(uint32_t)> test;
};

TEST(Layout, NamedBitsAreTheBitsTheTestsRead) {
  // State and activity constants hold the value before shifting, so those rows add the shift.
  // Policy texts are turned into std::string to compare characters, not pointers. Rows that cast
  // to uint8_t would also fail if their constant lay above the low byte, as the cast would leave
  // 0.
  const BitRow rows[] = {
      {"logdrv initialized", DECOD_LOGDRV_STATUS_INITIALIZED,
       [](uint32_t w) { return decod_isLogDrvInitialized(w) != 0; }},
      {"logdrv synchronized", DECOD_LOGDRV_STATUS_SYNCHRONIZED,
       [](uint32_t w) { return decod_isLogDrvSynchronized(w) != 0; }},
      {"logdrv online", DECOD_LOGDRV_STATUS_STATE_ONLINE << DECOD_LOGDRV_STATUS_STATE_SHIFT,
       [](uint32_t w) { return decod_isLogDrvOnline(w) != 0; }},
      {"logdrv critical", DECOD_LOGDRV_STATUS_STATE_CRITICAL << DECOD_LOGDRV_STATUS_STATE_SHIFT,
       [](uint32_t w) { return decod_isLogDrvCritical(w) != 0; }},
      {"logdrv rebuilding",
       DECOD_LOGDRV_STATUS_ACTIVITY_REBUILDING << DECOD_LOGDRV_STATUS_ACTIVITY_SHIFT,
       [](uint32_t w) { return decod_isLogDrvRebuilding(w) != 0; }},
      {"logdrv initializing",
       DECOD_LOGDRV_STATUS_ACTIVITY_INITIALIZING << DECOD_LOGDRV_STATUS_ACTIVITY_SHIFT,
       [](uint32_t w) { return decod_isLogDrvInitializing(w) != 0; }},
      {"write back", DECOD_LOGDRV_CACHE_POLICY_WRITE_BACK,
       [](uint32_t w) { return std::string(decod_getStringLogDrvWritePolicy(w)) == "WriteBack"; }},
      {"read ahead", DECOD_LOGDRV_CACHE_POLICY_READ_AHEAD,
       [](uint32_t w) { return std::string(decod_getStringLogDrvReadPolicy(w)) == "ReadAhead"; }},
      {"no cache", DECOD_LOGDRV_CACHE_POLICY_NO_CACHE,
       [](uint32_t w) { return std::string(decod_getStringLogDrvCachePolicy(w)) == "NoCache"; }},
      {"array mp enabled", DECOD_DISKARRAY_FLAGS_MP_ENABLED,
       [](uint32_t w) { return decod_isDiskArrayMPEnabled(w) != 0; }},
      {"array mp running", DECOD_DISKARRAY_FLAGS_MP_RUNNING,
       [](uint32_t w) { return decod_isDiskArrayMPRunning(w) != 0; }},
      {"node immediate data", DECOD_ISCSI_NODE_OPTIONS_IMMEDIATE_DATA,
       [](uint32_t w) { return decod_isiSCSINodeImmediateDataEnabled(w) != 0; }},
      {"node initial r2t", DECOD_ISCSI_NODE_OPTIONS_INITIAL_R2T,
       [](uint32_t w) { return decod_isiSCSINodeInitialR2TEnabled(w) != 0; }},
      {"node header digest", DECOD_ISCSI_NODE_OPTIONS_HEADER_DIGEST,
       [](uint32_t w) { return decod_isiSCSINodeHeaderDigestEnabled(w) != 0; }},
      {"node data digest", DECOD_ISCSI_NODE_OPTIONS_DATA_DIGEST,
       [](uint32_t w) { return decod_isiSCSINodeDataDigestEnabled(w) != 0; }},
      {"node uni chap", DECOD_ISCSI_NODE_OPTIONS_UNI_CHAP,
       [](uint32_t w) { return decod_isiSCSINodeUniChapAuthEnabled(w) != 0; }},
      {"node access control", DECOD_ISCSI_NODE_OPTIONS_ACCESS_CONTROL,
       [](uint32_t w) { return decod_isiSCSINodeAccessControlEnabled(w) != 0; }},
      {"node data pdu in order", DECOD_ISCSI_NODE_OPTIONS_DATA_PDU_INORDER,
       [](uint32_t w) { return decod_isiSCSINodeDataPDUInorderEnabled(w) != 0; }},
      {"node data seq in order", DECOD_ISCSI_NODE_OPTIONS_DATA_SEQ_INORDER,
       [](uint32_t w) { return decod_isiSCSINodeDataSeqInorderEnabled(w) != 0; }},
      {"node bi chap", DECOD_ISCSI_NODE_OPTIONS_BI_CHAP,
       [](uint32_t w) { return decod_isiSCSINodeBiChapAuthEnabled(w) != 0; }},
      {"node enabled", DECOD_ISCSI_NODE_STATUS_ENABLED,
       [](uint32_t w) { return decod_isiSCSINodeEnabled(w) != 0; }},
      {"port marker", DECOD_ISCSI_PORT_FLAGS_MARKER,
       [](uint32_t w) { return decod_isiSCSIPortMarkerEnabled(w) != 0; }},
      {"device access control", DECOD_ISCSI_DEVICE_FLAGS_ACCESS_CONTROL,
       [](uint32_t w) { return decod_isiSCSIDeviceAccessControlEnabled(w) != 0; }},
      {"slp use da", DECOD_ISCSI_SLP_FLAGS_USE_DA,
       [](uint32_t w) { return decod_isSLPUseDA(static_cast<uint8_t>(w)) != 0; }},
      {"slp sa enabled", DECOD_ISCSI_SLP_FLAGS_SA_ENABLED,
       [](uint32_t w) { return decod_isSLPSAEnabled(static_cast<uint8_t>(w)) != 0; }},
      {"slp auto da ip", DECOD_ISCSI_SLP_FLAGS_AUTO_DA_IP,
       [](uint32_t w) { return decod_isSLPAutoDAIP(static_cast<uint8_t>(w)) != 0; }},
      {"isns enabled", DECOD_ISCSI_ISNS_FLAGS_ENABLED,
       [](uint32_t w) { return decod_isISNSEnabled(static_cast<uint8_t>(w)) != 0; }},
      {"isns auto ip", DECOD_ISCSI_ISNS_FLAGS_AUTO_IP,
       [](uint32_t w) { return decod_isISNSAutoIP(static_cast<uint8_t>(w)) != 0; }},
      {"isns esi enabled", DECOD_ISCSI_ISNS_FLAGS_ESI_ENABLED,
       [](uint32_t w) { return decod_isISNSEsiEnabled(static_cast<uint8_t>(w)) != 0; }},
  };
  for (const BitRow &row : rows) {
    SCOPED_TRACE(row.name);
    // The two checks need each other: the mask alone must turn the test on, and a zero word must
    // turn it off, which rules out a test that answers the same for any word.
    EXPECT_TRUE(row.test(row.mask));
    EXPECT_FALSE(row.test(0));
  }
}

}  // namespace
}  // namespace decod::test
