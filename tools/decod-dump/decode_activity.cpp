// SPDX-License-Identifier: MIT
// Progress, statistics and event records.
#include "decod.h"
#include "kinds.hpp"

namespace dump {
namespace {

using WalkFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

// The library counts these records and reads nothing else in them; its walk hands them out.
void decodeProgress(const Capture &capture, const Options &options, Json &doc, WalkFn walk,
                    const char *walkName, uint32_t size) {
  addLibraryCount(capture, doc);
  const auto step = [&](const uint8_t **cursor) {
    return walk(capture.data(), capture.size(), cursor);
  };
  if (options.sink != nullptr) walkAhead(walkName, step);
  RecordList records(doc, options, "records");
  walkRecords(walkName, step, [&](const uint8_t *record, uint32_t i) {
    Json r = recordJson(capture.offsetOf(record), size);
    r["index"] = i;
    addHex(capture, options, r);
    records.add(std::move(r));
  });
  records.finish();
}

void decodeRebuild(const Capture &c, const Options &o, Json &d) {
  decodeProgress(c, o, d, decod_walkRebuildProgress, "decod_walkRebuildProgress",
                 DECOD_REBUILD_PROGRESS_RECORD_SIZE);
}
void decodeLdi(const Capture &c, const Options &o, Json &d) {
  decodeProgress(c, o, d, decod_walkLdiProgress, "decod_walkLdiProgress",
                 DECOD_ACTIVITY_PROGRESS_RECORD_SIZE);
}
void decodeRc(const Capture &c, const Options &o, Json &d) {
  decodeProgress(c, o, d, decod_walkRCProgress, "decod_walkRCProgress",
                 DECOD_ACTIVITY_PROGRESS_RECORD_SIZE);
}
void decodeSynch(const Capture &c, const Options &o, Json &d) {
  decodeProgress(c, o, d, decod_walkSynchProgress, "decod_walkSynchProgress",
                 DECOD_ACTIVITY_PROGRESS_RECORD_SIZE);
}

void decodeMigration(const Capture &capture, const Options &options, Json &doc) {
  addLibraryCount(capture, doc);
  listMarkedRun(capture, options, doc, "records", "migration_progress",
                DECOD_MIGRATION_PROGRESS_RECORD_SIZE, "decod_walkMigrationProg",
                decod_walkMigrationProg, "decod_locateBufferMigrationProg", DECOD_E_NOT_FOUND,
                decod_locateBufferMigrationProg);
}

void decodeStats(const Capture &capture, const Options &options, Json &doc) {
  const auto type = static_cast<uint8_t>(options.statsType);
  uint32_t count = 0;
  uint32_t rc = decod_getBufferCountStats(capture.data(), capture.size(), type, &count);
  if (rc != DECOD_OK) throw libraryError("decod_getBufferCountStats", rc);
  doc["stats_type"] = type;
  doc["record_count"] = count;
  uint32_t size = 0;  // type 1 records have no size the library knows
  rc = decod_getStatsRecordSize(type, &size);
  if (rc != DECOD_OK) throw libraryError("decod_getStatsRecordSize", rc);
  const std::string statsRecord = "stats_type" + std::to_string(type);  // its catalogue record
  if (size == 0 && count != 0) {
    const uint8_t *record = nullptr;
    rc = decod_locateBufferStatistics(capture.data(), capture.size(), 0, type, &record);
    doc["locate_result"] = resultJson(rc);  // the library locates no type 1 record
    doc["records"] = Json::array();
    return;
  }
  // The walk hands out the counted records that lie wholly in the payload, whatever their
  // identifiers. A count byte that names records the payload does not hold is the input's fault.
  const auto step = [&](const uint8_t **cursor) {
    return decod_walkStatistics(capture.data(), capture.size(), type, cursor);
  };
  const auto checkFound = [&](uint64_t found) {
    if (found < count)
      throw inputError("the count byte names " + std::to_string(count) + " records of " +
                       std::to_string(size) +
                       " bytes from buffer offset 72, beyond the payload of " +
                       std::to_string(capture.payloadLength) + " bytes");
  };
  if (options.sink != nullptr) {
    uint64_t ahead = 0;
    walkAhead("decod_walkStatistics", step, [&](const uint8_t *, uint32_t) { ++ahead; });
    checkFound(ahead);
  }
  RecordList records(doc, options, "records");
  uint64_t found = 0;
  walkRecords("decod_walkStatistics", step, [&](const uint8_t *record, uint32_t) {
    Json r = recordJson(capture.offsetOf(record), size);
    addRecordFields(r, capture, capture.offsetOf(record), statsRecord.c_str());
    addHex(capture, options, r);
    records.add(std::move(r));
    ++found;
  });
  checkFound(found);
  records.finish();
}

void decodeEvents(const Capture &capture, const Options &options, Json &doc) {
  addLibraryCount(capture, doc);
  const auto step = [&](const uint8_t **cursor) {
    return decod_walkEventInfo(capture.data(), capture.size(), cursor);
  };
  if (options.sink != nullptr) walkAhead("decod_walkEventInfo", step);
  RecordList events(doc, options, "events");
  walkRecords("decod_walkEventInfo", step, [&](const uint8_t *record, uint32_t i) {
    const uint64_t at = capture.offsetOf(record);
    char device[DECOD_ROOM_EVENTDEVICEID];
    decod_getStringEventDeviceId(device, record);
    Json e = recordJson(at, DECOD_EVENT_RECORD_SIZE);
    e["index"] = i;
    addRecordFields(e, capture, at, "event");
    e["device"] = device;
    addHex(capture, options, e);
    events.add(std::move(e));
  });
  events.finish();
}

const KindRegistration kRebuild("rebuild-progress", decodeRebuild);
const KindRegistration kLdi("ldi-progress", decodeLdi);
const KindRegistration kRc("rc-progress", decodeRc);
const KindRegistration kSynch("synch-progress", decodeSynch);
const KindRegistration kMigration("migration-progress", decodeMigration);
const KindRegistration kStats("stats", decodeStats);
const KindRegistration kEvents("events", decodeEvents);

}  // namespace
}  // namespace dump
