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

}  // namespace decod::test::samples
