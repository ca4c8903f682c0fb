// SPDX-License-Identifier: MIT
// Logical drive cache policy: texts of the policy word and the parsers of typed policies.
#include <gtest/gtest.h>

#include "decod.h"

// Checks both directions between the policy word and its texts. One table turns words into write,
// read and combined texts; the other parses a text into an existing word and compares the whole
// word afterwards, so a change to an unrelated bit shows up as well as a wrong policy bit.
TEST(CachePolicyText, ReadsBitsZeroToTwoOnly) {
  struct Row {
    uint32_t word;
    const char *write;
    const char *read;
    const char *combined;
  };
  // Bit 0 picks the write text and bit 1 the read text, but bit 2 overrides both: 0x7 reads
  // "NoCache" in all three columns. 0xFFFFFFFB ends in binary 011, so it reads like 0x3.
  const Row rows[] = {
      {0x0, "WriteThru", "ReadCache", "WThru/RCache"},
      {0x1, "WriteBack", "ReadCache", "WBack/RCache"},
      {0x2, "WriteThru", "ReadAhead", "WThru/RAhead"},
      {0x3, "WriteBack", "ReadAhead", "WBack/RAhead"},
      {0x4, "NoCache", "NoCache", "NoCache"},
      {0x5, "NoCache", "NoCache", "NoCache"},
      {0x7, "NoCache", "NoCache", "NoCache"},
      {0xFFFFFFF8, "WriteThru", "ReadCache", "WThru/RCache"},
      {0xFFFFFFFB, "WriteBack", "ReadAhead", "WBack/RAhead"},
      {0x80000006, "NoCache", "NoCache", "NoCache"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_STREQ(decod_getStringLogDrvWritePolicy(row.word), row.write);
    EXPECT_STREQ(decod_getStringLogDrvReadPolicy(row.word), row.read);
    EXPECT_STREQ(decod_getStringLogDrvCachePolicy(row.word), row.combined);
  }
}

// A write text sets or clears bit 0, clears bit 2 and keeps bit 1: "writeback" turns 0x104 into
// 0x101. ReadCache and ReadAhead do the same with bit 1 and keep bit 0, so "ReadAhead" turns 0x5
// into 0x3. "NoCache" is accepted by the read parser alone and just sets bit 2.
TEST(CachePolicyParse, ChangesOnlyThePolicyBits) {
  struct Row {
    bool write;  // else the read policy parse
    const char *text;
    uint32_t before;
    uint32_t rc;
    uint32_t after;
  };
  const uint32_t badWrite = DECOD_E_INVALID_WRITE_POLICY;
  const uint32_t badRead = DECOD_E_INVALID_READ_POLICY;
  // Case is ignored, but the whole text must match: a stray blank, a prefix or a combined text is
  // refused.
  const Row rows[] = {
      {true, "writeback", 0x104, DECOD_OK, 0x101},
      {true, "WriteBack", 0x2, DECOD_OK, 0x3},
      {true, "WriteThru", 0xFF, DECOD_OK, 0xFA},
      {true, "WRITETHRU", 0x1, DECOD_OK, 0x0},
      {true, "NoCache", 0x3, badWrite, 0x3},
      {true, "WBack/RAhead", 0x0, badWrite, 0x0},
      {true, "ReadAhead", 0x0, badWrite, 0x0},
      {true, "WriteBack ", 0x0, badWrite, 0x0},
      {true, "Write", 0x0, badWrite, 0x0},
      {true, "", 0x5, badWrite, 0x5},
      {false, "NoCache", 0x3, DECOD_OK, 0x7},
      {false, "nocache", 0x10, DECOD_OK, 0x14},
      {false, "ReadCache", 0x7, DECOD_OK, 0x1},
      {false, "ReadAhead", 0x5, DECOD_OK, 0x3},
      {false, "readahead", 0xFFFFFFFF, DECOD_OK, 0xFFFFFFFB},
      {false, "WriteBack", 0x0, badRead, 0x0},
      {false, "WThru/RCache", 0x6, badRead, 0x6},
      {false, " ReadCache", 0x6, badRead, 0x6},
      {false, "", 0x6, badRead, 0x6},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    uint32_t word = row.before;
    EXPECT_EQ(row.write ? decod_getLogDrvWritePolicy(row.text, &word)
                        : decod_getLogDrvReadPolicy(row.text, &word),
              row.rc);
    // On a refused text, after equals before: the word must come back untouched.
    EXPECT_EQ(word, row.after);
  }
}
