// SPDX-License-Identifier: MIT
// Builders for counted iSCSI buffers: a head holding the record count N, then records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "support/api_buffer.hpp"

namespace decod::test {

struct CountedLayout {
  size_t countOffset;  // buffer offset of N
  size_t countWidth;   // N is 2 or 4 bytes wide
  size_t head;         // payload bytes in front of record 0
  size_t recordSize;
};

// A payload of exactly `payloadLength` noise bytes with N written where the layout keeps it, as
// far as the payload reaches (a payload too short for N gets no N at all).
ApiBuffer countedPayload(const CountedLayout &layout, uint32_t n, size_t payloadLength);

// A buffer of fixed-size records, one per port ID, each carrying its u16 port ID at record
// offset `portIdOffset`; N is the number of IDs and the payload ends with the last record.
ApiBuffer portIdRecords(const CountedLayout &layout, size_t portIdOffset,
                        std::initializer_list<uint16_t> ids);

}  // namespace decod::test
