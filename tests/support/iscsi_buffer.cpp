// SPDX-License-Identifier: MIT
#include "support/iscsi_buffer.hpp"

namespace decod::test {

// Places N first, then adds noise for whatever length is left; portIdRecords builds on that
// payload and overwrites the port IDs in it.
ApiBuffer countedPayload(const CountedLayout &layout, uint32_t n, size_t payloadLength) {
  ApiBuffer b;
  const size_t at = layout.countOffset - ApiBuffer::kHeader;  // payload offset of N
  // N goes in whole or not at all: 4 bytes at payload offset 4 need a payload of 8.
  if (at + layout.countWidth <= payloadLength) {
    if (layout.countWidth == 2)
      b.setU16(at, static_cast<uint16_t>(n));
    else
      b.setU32(at, n);
  }
  b.noise(payloadLength - b.payloadSize());
  return b;
}

ApiBuffer portIdRecords(const CountedLayout &layout, size_t portIdOffset,
                        std::initializer_list<uint16_t> ids) {
  ApiBuffer b = countedPayload(layout, static_cast<uint32_t>(ids.size()),
                               layout.head + layout.recordSize * ids.size());
  size_t i = 0;
  // With head 8, recordSize 12 and portIdOffset 2, the second ID lands at 8 + 12 + 2 = 22.
  for (uint16_t id : ids) b.setU16(layout.head + layout.recordSize * i++ + portIdOffset, id);
  return b;
}

}  // namespace decod::test
