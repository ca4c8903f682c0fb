// SPDX-License-Identifier: MIT
// iSCSI buffers: count, then walk the records keyed by port ID or locate each by its index or
// its number.
#include <set>

#include "decod.h"
#include "field_codec.hpp"
#include "kinds.hpp"

namespace dump {
namespace {

using CountFn = uint32_t (*)(const uint8_t *, uint32_t *);
using LocateFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

// Shared first step of decodeByPort and decodeByIndex: stores the library's count in the document
// and returns it to steer the loop. The function name serves just for the error, since a pointer
// cannot tell its own name.
uint32_t countOf(const Capture &capture, CountFn count, const char *function, Json &doc) {
  uint32_t n = 0;
  const uint32_t rc = count(capture.data(), &n);
  if (rc != DECOD_OK) throw libraryError(function, rc);
  doc["record_count"] = n;
  return n;
}

// Records keyed by port ID, stepped by the family's walk. Every record is listed; each but the
// first that carries a port ID is marked, for the family's locate hands back the first.
using WalkFn = uint32_t (*)(const uint8_t *, const uint8_t **);

struct PortFamily {
  CountFn count;
  const char *countName;
  WalkFn walk;
  const char *walkName;
  uint32_t size;       // record size
  const char *record;  // the record's name in the catalogue, whose port_id field it carries
};

void decodeByPort(const Capture &capture, const Options &options, Json &doc,
                  const PortFamily &family) {
  const uint32_t n = countOf(capture, family.count, family.countName, doc);
  const auto step = [&](const uint8_t **cursor) { return family.walk(capture.data(), cursor); };
  if (n != 0 && options.sink != nullptr) walkAhead(family.walkName, step);
  RecordList records(doc, options, "records");
  if (n != 0) {
    std::set<uint16_t> seen;
    walkRecords(family.walkName, step, [&](const uint8_t *record, uint32_t) {
      const uint32_t at = capture.offsetOf(record);
      Json r = recordJson(at, family.size);
      addRecordFields(r, capture, at, family.record);
      const auto port = r["port_id"].get<uint16_t>();
      addHex(capture, options, r);
      if (!seen.insert(port).second) r["error"] = kRepeatedPort;
      records.add(std::move(r));
    });
  }
  records.finish();
}

// Records located by index (from `first`); `sizeOf` gives a located record's length.
template <typename SizeOf>
void decodeByIndex(const Capture &capture, const Options &options, Json &doc, CountFn count,
                   const char *countName, LocateFn locate, const char *locateName, uint32_t first,
                   SizeOf &&sizeOf) {
  const uint32_t n = countOf(capture, count, countName, doc);
  Json records = Json::array();
  // The counter and bound are 64-bit because n + first can pass the 32-bit range: n = 4294967295
  // with first = 1 would wrap to 0 and skip the loop.
  for (uint64_t i = first; i < uint64_t{n} + first; ++i) {
    const uint8_t *record = nullptr;
    const uint32_t rc = locate(capture.data(), static_cast<uint32_t>(i), &record);
    // One index within the count that cannot be located fails the whole decoding. The records
    // gathered so far are not stored in the document.
    if (rc != DECOD_OK) throw libraryError(locateName, rc);
    const uint32_t at = capture.offsetOf(record);
    // Lists counted from 0 call the position "index", others "number". The diff command matches
    // CHAP records by the "number" key, so renaming it here would break that match.
    Json r{{first == 0 ? "index" : "number", i}, {"offset", at}};
    // sizeOf must put "length" into r before addHex runs, because addHex is handed no extent apart
    // from what r holds.
    sizeOf(at, r);
    addHex(capture, options, r);
    records.push_back(std::move(r));
  }
  doc["records"] = std::move(records);
}

// The size is captured by value, since the returned lambda is used after this call has ended.
auto fixedSize(uint32_t size) {
  return [size](uint32_t, Json &r) { r["length"] = size; };
}

// A record of catalogue record `record` whose length follows from its item count, by the
// catalogue's size rule.
auto itemSized(const Capture &capture, const char *record) {
  return [&capture, record](uint32_t at, Json &r) {
    Json fields;
    addRecordFields(fields, capture, at, record);
    const uint64_t items = fields[tool_codec::sizeRule(record).count].get<uint64_t>();
    r["length"] = tool_codec::sizeOf(record, items);
    r.update(fields);
  };
}

void decodePortSettings(const Capture &c, const Options &o, Json &d) {
  decodeByPort(
      c, o, d,
      {decod_getISCSINumOfPortSettings, "decod_getISCSINumOfPortSettings",
       decod_walkISCSIPortSettings, "decod_walkISCSIPortSettings", 16, "iscsi_port_setting"});
}

void decodePortData(const Capture &c, const Options &o, Json &d) {
  decodeByPort(c, o, d,
               {decod_getISCSINumOfPorts, "decod_getISCSINumOfPorts", decod_walkISCSIPortData,
                "decod_walkISCSIPortData", 32, "iscsi_port_data"});
}

void decodeSlp(const Capture &c, const Options &o, Json &d) {
  decodeByPort(c, o, d,
               {decod_getISCSINumOfSLPPort, "decod_getISCSINumOfSLPPort", decod_walkISCSISLPData,
                "decod_walkISCSISLPData", 24, "iscsi_slp"});
}

void decodeIsns(const Capture &c, const Options &o, Json &d) {
  decodeByPort(c, o, d,
               {decod_getISCSINumOfISNSPort, "decod_getISCSINumOfISNSPort", decod_walkISCSIISNSData,
                "decod_walkISCSIISNSData", 312, "iscsi_isns"});
}

// Node info settings have no count: every index whose record lies in the payload.
void decodeNodeSettings(const Capture &capture, const Options &options, Json &doc) {
  Json records = Json::array();
  // The loop has no bound of its own and relies on the locate failing at some index. A failure at
  // index 0 is an error and is thrown; at a later index it ends the list. A document that comes
  // out of here therefore has at least one record.
  for (uint32_t i = 0;; ++i) {
    const uint8_t *record = nullptr;
    const uint32_t rc = decod_locateISCSINodeInfoSetting(capture.data(), i, &record);
    if (rc != DECOD_OK) {
      if (i == 0) throw libraryError("decod_locateISCSINodeInfoSetting", rc);
      break;  // the first index whose record would end beyond the payload
    }
    Json r{{"index", i}, {"offset", capture.offsetOf(record)}, {"length", 332}};
    addHex(capture, options, r);
    records.push_back(std::move(r));
  }
  // There is no library count to quote, so this is the number of records actually located.
  doc["record_count"] = records.size();
  doc["records"] = std::move(records);
}

// Port and session statistics: one record at buffer offset 72, marked present at offset 68;
// the library hands it out for every number up to the bound the record carries.
// `buffer` and `recordName` name the buffer and its record in the catalogue.
void decodeStatsRecord(const Capture &capture, const Options &options, Json &doc, LocateFn locate,
                       const char *name, uint32_t size, const char *buffer,
                       const char *recordName) {
  const uint8_t *record = nullptr;
  const uint32_t rc = locate(capture.data(), 0, &record);
  if (rc != DECOD_OK && rc != DECOD_E_NOT_FOUND) throw libraryError(name, rc);
  addRecordFields(doc, capture, 0, buffer);
  if (rc == DECOD_E_NOT_FOUND) {
    doc["locate_result"] = resultJson(rc);
    doc["record"] = nullptr;
    return;
  }
  Json r = recordJson(capture.offsetOf(record), size);
  addRecordFields(r, capture, capture.offsetOf(record), recordName);
  addHex(capture, options, r);
  doc["record"] = std::move(r);
}

void decodePortStats(const Capture &c, const Options &o, Json &d) {
  decodeStatsRecord(c, o, d, decod_locateISCSIPortStats, "decod_locateISCSIPortStats", 288,
                    "iscsi_port_stats_buffer", "iscsi_port_stats");
}

void decodeSessionStats(const Capture &c, const Options &o, Json &d) {
  decodeStatsRecord(c, o, d, decod_locateISCSISessStats, "decod_locateISCSISessStats", 216,
                    "iscsi_session_stats_buffer", "iscsi_session_stats");
}

void decodeSessions(const Capture &c, const Options &o, Json &d) {
  decodeByIndex(c, o, d, decod_getISCSINumOfSessions, "decod_getISCSINumOfSessions",
                decod_locateISCSISessionData, "decod_locateISCSISessionData", 0,
                fixedSize(tool_codec::sizeOf("iscsi_session")));
}

void decodeNodeInfo(const Capture &c, const Options &o, Json &d) {
  decodeByIndex(c, o, d, decod_getNodeInfoNumOfNode, "decod_getNodeInfoNumOfNode",
                decod_locateNodeInfoData, "decod_locateNodeInfoData", 0,
                itemSized(c, "iscsi_node_info"));
}

void decodeInitiators(const Capture &c, const Options &o, Json &d) {
  decodeByIndex(c, o, d, decod_getNumOfInitiator, "decod_getNumOfInitiator",
                decod_locateBufferInitiator, "decod_locateBufferInitiator", 0,
                fixedSize(tool_codec::sizeOf("iscsi_initiator")));
}

void decodeLmm(const Capture &c, const Options &o, Json &d) {
  decodeByIndex(c, o, d, decod_getNumOfLMMEntry, "decod_getNumOfLMMEntry",
                decod_locateBufferLMMEntry, "decod_locateBufferLMMEntry", 0,
                itemSized(c, "iscsi_lmm"));
}

void decodeChap(const Capture &c, const Options &o, Json &d) {
  decodeByIndex(c, o, d, decod_getChapNumOfRecords, "decod_getChapNumOfRecords",
                decod_locateChapRecord, "decod_locateChapRecord", 1,
                fixedSize(tool_codec::sizeOf("iscsi_chap")));
}

const KindRegistration kPortSettings("iscsi-port-settings", decodePortSettings);
const KindRegistration kPortData("iscsi-port-data", decodePortData);
const KindRegistration kNodeSettings("iscsi-node-settings", decodeNodeSettings);
const KindRegistration kPortStats("iscsi-port-stats", decodePortStats);
const KindRegistration kSessionStats("iscsi-session-stats", decodeSessionStats);
const KindRegistration kSlp("iscsi-slp", decodeSlp);
const KindRegistration kIsns("iscsi-isns", decodeIsns);
const KindRegistration kSessions("iscsi-sessions", decodeSessions);
const KindRegistration kNodeInfo("iscsi-node-info", decodeNodeInfo);
const KindRegistration kInitiators("iscsi-initiators", decodeInitiators);
const KindRegistration kLmm("iscsi-lmm", decodeLmm);
const KindRegistration kChap("iscsi-chap", decodeChap);

}  // namespace
}  // namespace dump
