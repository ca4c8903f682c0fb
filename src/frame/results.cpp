// SPDX-License-Identifier: MIT
// Names and one-line descriptions of the result codes, and the library's version.
#include <cstddef>

#include "decod.h"

namespace {

// Turns numeric result codes into readable strings through one constant table: a linear lookup
// finds the row of a code, and two exported getters each hand out a different string of that row.
// Both getters share the lookup and the fallback string, so a code is either known to both or
// unknown to both. Nothing here changes at run time, so the calls need no setup, order or locking.
// The table's strings are literals, so the returned pointers stay valid for the whole program and
// the caller must not free them.
struct ResultRow {
  uint32_t code;
  // Rows are filled by position, and this field and the next have the same type: swapping the two
  // strings in a row still compiles and makes each getter return the other's string.
  const char *name;
  const char *text;
};

// One row per code, in ascending value: the header's list, with the hex dump reader's codes.
constexpr ResultRow kResults[] = {
    {DECOD_OK, "DECOD_OK", "the call succeeded"},
    {DECOD_E_NOT_FOUND, "DECOD_E_NOT_FOUND",
     "no record matches, or no further record follows the position given"},
    {DECOD_E_SHORT_BUFFER, "DECOD_E_SHORT_BUFFER", "the buffer size is below 64 + payload length"},
    {DECOD_E_NOT_SUPPORTED, "DECOD_E_NOT_SUPPORTED", "an IP address type that is not handled"},
    {DECOD_E_INVALID_TYPE, "DECOD_E_INVALID_TYPE", "an IP address type that is neither 4 nor 6"},
    {DECOD_E_INVALID_PARAM, "DECOD_E_INVALID_PARAM",
     "a null pointer, a selector outside its set, or a name or text that is not accepted"},
    {DECOD_E_INVALID_BUFFER, "DECOD_E_INVALID_BUFFER",
     "the buffer size or payload length does not fit the layout"},
    {DECOD_E_UNKNOWN_KEYWORD, "DECOD_E_UNKNOWN_KEYWORD", "the text is none of the accepted names"},
    {DECOD_E_INVALID_BGA_RATE, "DECOD_E_INVALID_BGA_RATE",
     "a background activity rate of 0 or above 100"},
    {DECOD_E_INVALID_IP_ADDRESS, "DECOD_E_INVALID_IP_ADDRESS",
     "dotted IPv4 text that does not parse"},
    {DECOD_E_INVALID_DATE, "DECOD_E_INVALID_DATE",
     "date text that does not parse or is out of range"},
    {DECOD_E_INVALID_TIME, "DECOD_E_INVALID_TIME",
     "time text that does not parse or is out of range"},
    {DECOD_E_HEX_SYNTAX, "DECOD_E_HEX_SYNTAX",
     "a hex dump token that is neither byte pairs nor an offset"},
    {DECOD_E_HEX_OFFSET, "DECOD_E_HEX_OFFSET",
     "a hex dump offset that does not count the bytes before it"},
    {DECOD_E_HEX_REPEAT, "DECOD_E_HEX_REPEAT",
     "a hex dump '*' that repeats no line or ends no whole run"},
    {DECOD_E_HEX_WORDS, "DECOD_E_HEX_WORDS", "a hex dump of 16-bit or wider words, not of bytes"},
    {DECOD_E_HEX_LIMIT, "DECOD_E_HEX_LIMIT", "a hex dump that gives more bytes than its limit"},
    {DECOD_E_UNKNOWN_DEBUG_LEVEL, "DECOD_E_UNKNOWN_DEBUG_LEVEL",
     "a controller debug level name that is not in the table"},
    {DECOD_E_LD_NOT_FOUND, "DECOD_E_LD_NOT_FOUND",
     "no logical drive information record for the identifier"},
    {DECOD_E_PORT_NOT_FOUND, "DECOD_E_PORT_NOT_FOUND", "iSCSI port settings that hold no port"},
    {DECOD_E_NETWORK_PORT_NOT_FOUND, "DECOD_E_NETWORK_PORT_NOT_FOUND",
     "no network settings record of the kind and port"},
    {DECOD_E_INITIATOR_NOT_FOUND, "DECOD_E_INITIATOR_NOT_FOUND",
     "an initiator index not below the number of initiators"},
    {DECOD_E_LMM_ENTRY_NOT_FOUND, "DECOD_E_LMM_ENTRY_NOT_FOUND",
     "an LMM entry index not below the number of LMM entries"},
    {DECOD_E_INVALID_DRIVE_COUNT, "DECOD_E_INVALID_DRIVE_COUNT",
     "a drive count of 0 or above 256 for automatic RAID level selection"},
    {DECOD_E_INVALID_SIZE, "DECOD_E_INVALID_SIZE", "the number in size text does not parse"},
    {DECOD_E_INVALID_WRITE_POLICY, "DECOD_E_INVALID_WRITE_POLICY",
     "a write policy name that is not recognised"},
    {DECOD_E_INVALID_READ_POLICY, "DECOD_E_INVALID_READ_POLICY",
     "a read policy name that is not recognised"},
    {DECOD_E_AXLE_NOT_FOUND, "DECOD_E_AXLE_NOT_FOUND", "an axle the logical drive does not have"},
    {DECOD_E_INVALID_PAGE, "DECOD_E_INVALID_PAGE",
     "a physical drive settings page that is neither 0 nor 1"},
    {DECOD_E_INVALID_EVENT_LOCATION, "DECOD_E_INVALID_EVENT_LOCATION",
     "an event location type that is not 1, 2 or 4"},
};

// What an unknown code gets, for its name and for its description alike.
constexpr const char *kUnknownResult = "unknown result code";

// The row of `code`, or null: the codes are sparse, so a short scan.
const ResultRow *rowOf(uint32_t code) {
  // The loop variable must stay a reference: with a copy, the returned address would point at a
  // local that is gone after the return. The scan does not rely on the order of the rows, and if
  // two rows shared a code, the first would win.
  for (const ResultRow &row : kResults)
    if (row.code == code) return &row;
  // Null is the only sign of an unknown code, so callers test for it before they read a field.
  return nullptr;
}

}  // namespace

extern "C" {

// Never returns null, so the result can be printed directly: DECOD_E_NOT_FOUND gives
// "DECOD_E_NOT_FOUND", while a value with no row gives "unknown result code".
const char *decod_getResultName(uint32_t code) {
  const ResultRow *row = rowOf(code);
  return row == nullptr ? kUnknownResult : row->name;
}

// Same lookup and fallback as for the name, but with the description: DECOD_OK gives "the call
// succeeded".
const char *decod_getResultText(uint32_t code) {
  const ResultRow *row = rowOf(code);
  return row == nullptr ? kUnknownResult : row->text;
}

// Fixed when the library is built, so a caller compiled against another header still gets the
// version of the library it runs with.
const char *decod_getVersion(void) { return DECOD_VERSION_STRING; }

}  // extern "C"
