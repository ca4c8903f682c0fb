// SPDX-License-Identifier: MIT
// Statistics of one iSCSI port or one session: a single record at buffer offset 72, present when
// the marker at buffer offset 68 is 1. The caller asks for a statistics number, and the record is
// handed back only when the record's bound is not below it.
#include "frame/buffer.hpp"

using namespace decod;

namespace {

// u16, 1 when the record is there
constexpr uint32_t kMarkerOffset = DECOD_ISCSI_PORT_STATS_BUFFER_RECORD_MARKER_OFFSET;
constexpr uint32_t kRecordOffset = DECOD_ISCSI_PORT_STATS_BUFFER_RECORDS_OFFSET;
// Session statistics buffers are laid out alike.
static_assert(kMarkerOffset == DECOD_ISCSI_SESSION_STATS_BUFFER_RECORD_MARKER_OFFSET);
static_assert(kRecordOffset == DECOD_ISCSI_SESSION_STATS_BUFFER_RECORDS_OFFSET);

struct StatsLayout {
  uint32_t minimum;      // payload length: 8 bytes of head and the whole record
  uint32_t boundOffset;  // buffer offset of the u16 bound
};

constexpr StatsLayout kPortStats = {/*minimum*/ 8 + 288, /*boundOffset*/ kRecordOffset + 0};
constexpr StatsLayout kSessionStats = {/*minimum*/ 8 + 216, /*boundOffset*/ kRecordOffset + 2};
static_assert(kPortStats.minimum == 8 + DECOD_ISCSI_PORT_STATS_SIZE);
static_assert(kPortStats.boundOffset == kRecordOffset + DECOD_ISCSI_PORT_STATS_BOUND_OFFSET);
static_assert(kSessionStats.minimum == 8 + DECOD_ISCSI_SESSION_STATS_SIZE);
static_assert(kSessionStats.boundOffset == kRecordOffset + DECOD_ISCSI_SESSION_STATS_BOUND_OFFSET);

uint32_t locateStats(const StatsLayout &layout, const uint8_t *buffer, uint32_t number,
                     const uint8_t **record) {
  if (buffer == nullptr || payloadLengthOf(buffer) < layout.minimum) return DECOD_E_INVALID_BUFFER;
  if (readU16(buffer + kMarkerOffset) != 1) return DECOD_E_NOT_FOUND;
  if (uint32_t{readU16(buffer + layout.boundOffset)} < number) return DECOD_E_NOT_FOUND;
  *record = buffer + kRecordOffset;
  return DECOD_OK;
}

}  // namespace

extern "C" {

uint32_t decod_locateISCSIPortStats(const uint8_t *buffer, uint32_t statsNumber,
                                    const uint8_t **record) {
  return locateStats(kPortStats, buffer, statsNumber, record);
}

uint32_t decod_locateISCSISessStats(const uint8_t *buffer, uint32_t statsNumber,
                                    const uint8_t **record) {
  return locateStats(kSessionStats, buffer, statsNumber, record);
}

}  // extern "C"
