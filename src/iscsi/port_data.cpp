// SPDX-License-Identifier: MIT
// iSCSI port data, the TCP/IP settings of each port: a u16 count, then 32-byte records, each
// starting with its port ID. Callers know the same buffer as port data, TCP/IP data and TCP/IP
// settings; each name is a function of its own with the same behaviour.
#include "iscsi/records.hpp"

using namespace decod;

namespace {

constexpr iscsi::Family kPortData = {
    /*countOffset*/ 68,
    /*countWidth*/ 2,
    /*head*/ 8,
    /*recordSize*/ 32,
    /*countMinimum*/ 40,
    /*order*/ iscsi::CheckOrder::BufferFirst,
    /*firstNumber*/ 0,
    /*missingCode*/ DECOD_E_NOT_FOUND,
    /*noMatchCode*/ DECOD_E_NOT_FOUND,
    /*portIdOffset*/ 0,
};
static_assert(iscsi::wellFormed(kPortData));

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfPorts(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kPortData, buffer, count);
}

uint32_t decod_getISCSINumOfTcpIpPorts(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kPortData, buffer, count);
}

uint32_t decod_getISCSINumOfTcpIpSettings(const uint8_t *buffer, uint32_t *count) {
  return iscsi::countRecords(kPortData, buffer, count);
}

uint32_t decod_locateISCSIPortData(const uint8_t *buffer, uint32_t portId, const uint8_t **record) {
  return iscsi::locateByPortId(kPortData, buffer, portId, record);
}

uint32_t decod_locateISCSITcpIpData(const uint8_t *buffer, uint32_t portId,
                                    const uint8_t **record) {
  return iscsi::locateByPortId(kPortData, buffer, portId, record);
}

uint32_t decod_locateISCSITcpIpSettings(const uint8_t *buffer, uint32_t portId,
                                        const uint8_t **record) {
  return iscsi::locateByPortId(kPortData, buffer, portId, record);
}

}  // extern "C"
