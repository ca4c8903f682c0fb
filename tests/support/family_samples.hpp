// SPDX-License-Identifier: MIT
// Valid API buffers of every family, made with the builder: the starting points of the fuzzers'
// seed corpora and the shared buffers of the thread test. Each comment says what the buffer
// holds, so that a test can state what a walk over it must find.
#pragma once

#include "support/api_buffer.hpp"

namespace decod::test::samples {

// Controller information: entries (key, controller) (1, 0), (2, 0), (1, 1), an empty entry,
// (3, 1), (1, 2); each entry carries 6 bytes of noise behind its controller index. 3 controllers.
Bytes ctrlInfo();

// Logical drive information: 200-byte records with IDs 0, 2, 5 (buffer offsets 64, 264, 464),
// then 50 trailing bytes that do not fill a record.
Bytes logDrvInfo();

// Logical drive settings: 115-byte records with IDs 1, 3, 4 (buffer offsets 64, 179, 294).
Bytes logDrvSettings();

// Physical drive information: entries (page, drive) (0, 0), (1, 0), (0, 2), (1, 2), (0, 7),
// each with 10 bytes of noise behind the drive ID (16 bytes an entry). 3 drives.
Bytes phyDrvInfo();

// Physical drive settings holding page `page` of drive `pdId` (key at 64, drive ID at 68) and
// 40 more bytes of the page.
Bytes phyDrvSettings(uint16_t page, uint16_t pdId);

// ---- disk arrays (buffer offsets) ----

// Disk array configurations: two records back to back.
//  Record 0 at 64, 916 bytes: list of one slot (L = 0), array flags 0x10010 (status available,
//  media patrol enabled), 3 drive entries at record offsets 56, 132, 208:
//    drive 10 online,              physical 1,100,000 sectors, configurable 1,000,000;
//    drive 11 rebuilding, PFA bit, physical 1,100,000,          configurable 1,200,000;
//    drive 12 online,              physical 1,100,000,          configurable 1,000,000;
//  and 2 logical drive records from record offset 284:
//    logical drive 7 at 284, 1 axle with 2 drives (256 bytes), extent 0 + 200,000 sectors;
//    logical drive 9 at 540, 2 axles of 2 drives (376 bytes), extent 300,000 + 100,000 sectors.
//  Record 1 at 980, 140 bytes: 3 list slots (drive entries from record offset 64), one drive
//  (ID 20, online, 500,000 sectors both), no logical drives, flags 0x10.
Bytes diskArrayConfig();

// Disk array settings: records with array IDs 1 (S = 0, 112 bytes), 3 (S = 3, 120 bytes) and
// 5 (S = 1, 112 bytes) at buffer offsets 64, 176, 296.
Bytes diskArraySettings();

// Array information: 186-byte records with array IDs 5, 2, 9 (buffer offsets 64, 250, 436).
Bytes arrayInfo();

// Transitions: N = 3 at buffer offset 64, three 248-byte records from 72 (payload 752).
Bytes transitions();

// Spares (buffer offsets): a global spare listing 5 arrays at 64 (132 bytes), a dedicated spare
// of arrays 1 and 4 at 196 (136 bytes), a dedicated spare with no list at 332 (132 bytes), and a
// spare of type 1 whose one slot names array 4 at 464 (132 bytes).
Bytes spares();

// ---- background activities ----

// Progress: `records` records of `size` bytes (rebuild 24, Ldi, RC, Synch 8, migration 144),
// record i carrying the u16 identifier 3 * i + 1, and `trailing` bytes behind them.
Bytes progress(size_t size, size_t records, size_t trailing = 0);

// Statistics of `type`: count byte `ids.size()` at buffer offset 64, records of `recordSize`
// bytes from 72 with the given identifier bytes.
Bytes statistics(size_t recordSize, std::initializer_list<uint8_t> ids);

// Event records, 160 bytes each: (class 15, code 6, device 3), (class 27, device 3),
// (class 11, device 9), (class 26, device 65535).
Bytes events();

// ---- enclosure ----

// Missing drives: N = 2 at buffer offset 66, two 248-byte records (payload 504).
Bytes missingDrives();
// FRU information: the signature "QX" and 254 more bytes.
Bytes fruInfo();
// Network settings of kind 4 for owner 1: N = 2, 152-byte records with port IDs 0 and 2.
Bytes networkSettingsKind4();
// Network settings of kind 5 for owner 1: the one 144-byte record with port ID 7.
Bytes networkSettingsKind5();

// ---- iSCSI (payload offsets; the buffer offset is 64 more) ----

// Port settings: N = 3 at 4, 16-byte records from 8 with port IDs 3, 1, 3 at record offset 2.
Bytes iscsiPortSettings();
// Port data: N = 3 at 4, 32-byte records from 8 with port IDs 3, 1, 3 at record offset 0.
Bytes iscsiPortData();
// SLP: N = 2 at 4, 24-byte records from 6 with port IDs 5, 9 at record offset 6.
Bytes iscsiSlp();
// iSNS: N = 2 at 4, 312-byte records from 8 with port IDs 2, 4.
Bytes iscsiIsns();
// Sessions: N = 2 at 6, 448-byte records from 8.
Bytes iscsiSessions();
// Node info: N = 3 (u32) at 0, records from 4 with item counts 0, 3, 1 (312, 344, 312 bytes).
Bytes iscsiNodeInfo();
// Initiators: N = 2 at 0, 264-byte records from 8.
Bytes iscsiInitiators();
// LMM entries: N = 2 at 0, entries from 8 with item counts 2, 0 (280 and 272 bytes).
Bytes iscsiLmm();
// CHAP records: N = 2 (u32) at 0, 368-byte records from 16.
Bytes iscsiChap();
// Node info settings: a 16-byte head and two 332-byte records.
Bytes iscsiNodeInfoSettings();
// Port statistics: marker 1 at 4, the 288-byte record from 8 with bound 3 at record offset 0.
Bytes iscsiPortStats();
// Session statistics: marker 1 at 4, the 216-byte record from 8 with bound 3 at record offset 2.
Bytes iscsiSessStats();

}  // namespace decod::test::samples
