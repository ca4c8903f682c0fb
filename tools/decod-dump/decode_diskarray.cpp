// SPDX-License-Identifier: MIT
// da-config, da-settings, array-info, transition, spares: disk arrays, their drives, logical
// drives and free space, and the capacity planner: the largest logical drive each RAID level
// can make in an array.
#include <algorithm>
#include <set>

#include "decod.h"
#include "field_codec.hpp"
#include "kinds.hpp"

namespace dump {
namespace {

// Decodes disk array configurations, settings, array information, transition drives and spares
// into JSON. The configuration path is the deepest: decodeDaConfig steps through the array
// records, and arrayJson builds each one from its status, drives, logical drives, free space and
// RAID level sizes. The offset walks feed the last position back to the library and stop when it
// does not advance. The largest free allocation found for an array then drives both the largest
// logical drive per level and the optional plan.
Json opStatusJson(const uint8_t *record) {
  uint16_t codes[3];
  uint32_t count = 0;
  decod_getDiskArrayOpStatus(record, 0, codes, &count);
  char joined[DECOD_ROOM_DISKARRAYOPSTATUSEX];
  char condition[DECOD_ROOM_DISKARRAYOPSTATUS];
  decod_getStringDiskArrayOpStatusEx(joined, record, 0);
  decod_getStringDiskArrayOpStatus(condition, record, 0);
  Json list = Json::array();
  // codes has room for three, so a larger count is cut here rather than read past the array.
  for (uint32_t i = 0; i < count && i < 3; ++i) list.push_back(codes[i]);
  return Json{{"text", joined}, {"condition", condition}, {"codes", std::move(list)}};
}

Json drivesJson(const Capture &capture, const Options &options, const uint8_t *record,
                uint32_t length) {
  const uint32_t base = capture.offsetOf(record);
  Json drives = Json::array();
  uint32_t previous = 0;
  for (;;) {
    const uint8_t *entry = nullptr;
    const uint32_t rc = decod_locateBufferNextPhyDrvInDiskArray(record, length, previous, &entry);
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) throw libraryError("decod_locateBufferNextPhyDrvInDiskArray", rc);
    const uint32_t at = capture.offsetOf(entry);
    if (at - base <= previous) break;
    previous = at - base;
    Json d = recordJson(at, DECOD_DISKARRAY_PD_SIZE);
    d["record_offset"] = at - base;
    addFields(d, capture, at, "diskarray_pd", {"id"});
    const auto id = d["id"].get<uint16_t>();
    Json state;
    addFields(state, capture, at, "diskarray_pd", {"state"});
    const auto stateWord = state["state"].get<uint32_t>();
    const auto member = static_cast<uint8_t>((stateWord & DECOD_DISKARRAY_PD_STATE_MEMBER_MASK) >>
                                             DECOD_DISKARRAY_PD_STATE_MEMBER_SHIFT);
    d["member_state"] = member;
    d["member_state_text"] = decod_getStringDiskArrayMemberState(member);
    d["predictive_failure"] = (stateWord & DECOD_DISKARRAY_PD_STATE_PFA) != 0;
    addRecordFields(d, capture, at, "diskarray_pd", {"id", "state"});
    uint64_t free = 0;
    const uint32_t frc = decod_getDiskArrayPhyDrvFreeSize(record, length, id, &free);
    if (frc == DECOD_OK)
      d["free_size"] = capacityJson(free);
    else
      d["free_size_result"] = resultJson(frc);
    addHex(capture, options, d);
    drives.push_back(std::move(d));
  }
  return drives;
}

// The axle blocks of a logical drive record. The axle locate walks the blocks before the one
// asked for without a bound of its own, so each walk is first checked to stay in the record.
Json axlesJson(const Capture &capture, const uint8_t *ld, uint16_t axleCount, uint64_t recordEnd) {
  const uint64_t start = capture.offsetOf(ld);
  Json axles = Json::array();
  uint64_t block =
      start + tool_codec::field("diskarray_ld", "axles")
                  .offset;  // where the next block stands, as far as the walk has checked
  for (uint32_t k = 0; k < axleCount; ++k) {
    if (block + tool_codec::sizeOf("diskarray_axle") > recordEnd) {
      axles.push_back(Json{{"index", k}, {"error", "the axle block lies beyond the array record"}});
      break;
    }
    const uint8_t *axle = nullptr;
    const uint32_t rc = decod_locateBufferAxleInLogDrv(ld, static_cast<uint16_t>(k), &axle);
    if (rc != DECOD_OK) {
      axles.push_back(Json{{"index", k}, {"result", resultJson(rc)}});
      break;
    }
    const uint32_t at = capture.offsetOf(axle);
    Json a{{"index", k}, {"offset", at}, {"record_offset", at - start}};
    // The index shown is the axle's place, which the locate was asked for.
    addRecordFields(a, capture, at, "diskarray_axle", {"index"});
    const uint64_t entries = a["drive_entries"].get<uint64_t>();
    axles.push_back(std::move(a));
    block = uint64_t{at} + tool_codec::sizeOf("diskarray_axle", entries);
  }
  return axles;
}

Json logicalDrivesJson(const Capture &capture, const Options &options, const uint8_t *record,
                       uint32_t length) {
  const uint32_t base = capture.offsetOf(record);
  const uint64_t recordEnd = uint64_t{base} + length;
  Json lds = Json::array();
  uint32_t previous = 0;
  for (;;) {
    const uint8_t *ld = nullptr;
    const uint32_t rc = decod_locateBufferNextLogDrvInDiskArray(record, length, previous, &ld);
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) throw libraryError("decod_locateBufferNextLogDrvInDiskArray", rc);
    const uint32_t at = capture.offsetOf(ld);
    if (at - base <= previous) break;
    previous = at - base;
    Json fields;
    addRecordFields(fields, capture, at, "diskarray_ld");
    const auto axles = fields["axle_count"].get<uint16_t>();
    const auto axleDrives = fields["axle_drive_count"].get<uint16_t>();
    const uint64_t size = tool_codec::sizeOf("diskarray_ld", axles, axleDrives, axles);
    Json l = recordJson(at, size);
    l["record_offset"] = at - base;
    l.update(fields);
    l["axles"] = axlesJson(capture, ld, axles, recordEnd);
    addHex(capture, options, l);
    lds.push_back(std::move(l));
  }
  return lds;
}

Json fragmentsJson(const uint8_t *record, uint32_t length, Json &array) {
  // The table the library fills, laid out as the catalogue's fragment_table; zeros (no fragment)
  // where the library refuses the record and writes nothing.
  uint8_t table[DECOD_FRAGMENT_TABLE_SIZE] = {};
  const uint32_t rc = decod_getDiskArrayFreeFragments(record, length, table);
  if (rc != DECOD_OK) array["free_fragments_result"] = resultJson(rc);
  using tool_codec::field;
  const tool_codec::FieldRow &start = field("fragment_table", "start");
  const tool_codec::FieldRow &size = field("fragment_table", "length");
  const uint64_t count = tool_codec::read(field("fragment_table", "count"), table);
  Json fragments = Json::array();
  for (uint32_t i = 0; i < count && i < start.count; ++i)
    fragments.push_back(Json{{"start", capacityJson(tool_codec::read(start, table, i))},
                             {"length", capacityJson(tool_codec::read(size, table, i))}});
  return fragments;
}

// For one RAID level on `drives` drives: the automatic axle count and whether the level takes it.
struct LevelAxles {
  uint16_t axles = 1;
  bool valid = false;
};

// The automatic axle count is chosen first and then tested against the same level and drive count,
// so valid speaks of the axle count returned with it.
LevelAxles axlesFor(uint16_t drives, uint16_t level) {
  LevelAxles out;
  decod_getAutoAxle(drives, static_cast<uint8_t>(level), &out.axles);
  out.valid = decod_isValidAxle(level, out.axles, drives) != 0;
  return out;
}

// Holds the members that the largest-drive list and the plan have in common, so both describe a
// level in the same way.
Json levelJson(uint16_t level, const LevelAxles &axles) {
  return Json{{"raid_level", level},
              {"name", decod_getStringRAIDLevel(level)},
              {"axles", axles.axles},
              {"axles_valid", axles.valid}};
}

// The largest logical drive of each supported level in the largest free allocation.
Json largestJson(const Options &options, uint16_t drives, const std::vector<uint16_t> &levels,
                 uint64_t maxSupported) {
  Json out = Json::array();
  for (const uint16_t level : levels) {
    const LevelAxles axles = axlesFor(drives, level);
    // Converts the free allocation to a logical size, then converts that result back to partition
    // and physical sizes. Those two thus describe the drive that can be made, not the allocation
    // it started from. The same axle count and rounding unit must go to all three calls for the
    // numbers to agree.
    const uint64_t logical = decod_convertPhySizeToLogSize(maxSupported, drives, level, axles.axles,
                                                           options.roundingUnit);
    Json l = levelJson(level, axles);
    l["logical_size"] = capacityJson(logical);
    l["partition_size"] = capacityJson(decod_convertLogSizeToPartitionSize(
        logical, drives, level, axles.axles, options.roundingUnit));
    l["physical_size"] = capacityJson(
        decod_convertLogSizeToPhySize(logical, drives, level, axles.axles, options.roundingUnit));
    out.push_back(std::move(l));
  }
  return out;
}

// level has a meaning only when haveLevel is true; its default of 0 must not be read as a choice.
struct Plan {
  uint64_t size = 0;
  bool haveLevel = false;
  uint16_t level = 0;
};

// The library interprets the level text, and text it rejects is reported as a usage error that
// quotes it. Without text the plan covers the supported levels of each array.
Plan parsePlan(const Options &options) {
  Plan plan;
  plan.size = options.planSize;
  if (!options.planLevelText.empty()) {
    const uint32_t rc = decod_getRAIDLevel(options.planLevelText.c_str(), &plan.level);
    if (rc != DECOD_OK)
      throw usageError("--raid-level '" + options.planLevelText +
                       "': decod_getRAIDLevel returned " + resultText(rc));
    plan.haveLevel = true;
  }
  return plan;
}

// A logical drive of the planned size: the partition and physical size each level needs, and
// whether that fits the largest free allocation.
Json planJson(const Options &options, const Plan &plan, uint16_t drives,
              const std::vector<uint16_t> &supported, uint64_t maxSupported) {
  // A level named by the user is planned even if the array cannot take it, so the answer shows
  // supported as false instead of an empty list.
  const std::vector<uint16_t> levels =
      plan.haveLevel ? std::vector<uint16_t>{plan.level} : supported;
  Json out = Json::array();
  for (const uint16_t level : levels) {
    const LevelAxles axles = axlesFor(drives, level);
    const uint64_t partition = decod_convertLogSizeToPartitionSize(
        plan.size, drives, level, axles.axles, options.roundingUnit);
    const uint64_t physical =
        decod_convertLogSizeToPhySize(plan.size, drives, level, axles.axles, options.roundingUnit);
    const bool levelSupported = decod_isSupportedRAIDLevel(level, drives) != 0;
    Json l = levelJson(level, axles);
    l["supported"] = levelSupported;
    l["partition_size"] = capacityJson(partition);
    l["physical_size"] = capacityJson(physical);
    // A physical size of 0 is excluded because it would pass the comparison with any limit. If 900
    // bytes are needed, a limit of 1000 fits and 899 does not; a limit of 0, passed when the
    // library gave none, fits nothing.
    l["fits"] = levelSupported && axles.valid && physical != 0 && physical <= maxSupported;
    out.push_back(std::move(l));
  }
  return out;
}

Json arrayJson(const Capture &capture, const Options &options, const Plan *plan,
               const uint8_t *record, uint32_t length) {
  const uint32_t at = capture.offsetOf(record);
  Json a = recordJson(at, length);
  addRecordFields(a, capture, at, "diskarray_config");
  const auto drives = a["drive_count"].get<uint16_t>();
  const auto flags = a["flags"].get<uint32_t>();
  a["status"] = opStatusJson(record);
  a["media_patrol_enabled"] = decod_isDiskArrayMPEnabled(flags) != 0;
  a["media_patrol_running"] = decod_isDiskArrayMPRunning(flags) != 0;
  a["drives"] = drivesJson(capture, options, record, length);
  a["logical_drives"] = logicalDrivesJson(capture, options, record, length);

  uint64_t size = 0;
  decod_getDiskArrayPhysicalSize(record, &size);
  a["physical_size"] = capacityJson(size);
  decod_getDiskArrayConfigurableSize(record, &size);
  a["configurable_size"] = capacityJson(size);
  decod_getPartitionConfigurableSize(record, &size);
  a["partition_configurable_size"] = capacityJson(size);
  a["free_fragments"] = fragmentsJson(record, length, a);
  uint64_t available = 0;
  uint32_t rc = decod_getDiskArrayAvailableSize(record, length, &available);
  if (rc == DECOD_OK)
    a["available_size"] = capacityJson(available);
  else
    a["available_size_result"] = resultJson(rc);
  uint64_t maxSupported = 0;
  rc = decod_getDiskArrayMaxSupportedSize(record, length, &maxSupported);
  if (rc == DECOD_OK)
    a["max_supported_size"] = capacityJson(maxSupported);
  else
    a["max_supported_size_result"] = resultJson(rc);

  uint16_t codes[6];
  uint32_t count = 0;
  decod_getSupportedRAIDLevels(drives, codes, &count);
  std::vector<uint16_t> levels(codes, codes + std::min<uint32_t>(count, 6));
  char text[DECOD_ROOM_SUPPORTEDRAIDLEVELS];
  decod_getStringSupportedRAIDLevels(text, drives);
  a["supported_raid_levels"] = Json{{"text", text}, {"codes", levels}};
  a["largest_logical_drive"] =
      largestJson(options, drives, levels, rc == DECOD_OK ? maxSupported : 0);
  if (plan != nullptr) {
    a["plan"] = Json{
        {"logical_size", capacityJson(plan->size)},
        {"levels", planJson(options, *plan, drives, levels, rc == DECOD_OK ? maxSupported : 0)}};
  }
  addHex(capture, options, a);
  return a;
}

void decodeDaConfig(const Capture &capture, const Options &options, Json &doc) {
  Plan plan;
  if (options.havePlan) plan = parsePlan(options);
  addLibraryCount(capture, doc);
  uint32_t rc = DECOD_OK;
  doc["rounding_unit"] = options.roundingUnit;
  Json arrays = Json::array();
  uint32_t previous = 0;
  for (;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    rc = decod_locateBufferNextDiskArrayCfg(capture.data(), capture.size(), previous, &record,
                                            &length);
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) throw libraryError("decod_locateBufferNextDiskArrayCfg", rc);
    const uint32_t at = capture.offsetOf(record);
    if (at <= previous) break;
    previous = at;
    arrays.push_back(
        arrayJson(capture, options, options.havePlan ? &plan : nullptr, record, length));
  }
  doc["disk_arrays"] = std::move(arrays);
}

void decodeDaSettings(const Capture &capture, const Options &options, Json &doc) {
  const auto step = [&](const uint8_t **cursor) {
    return decod_walkDiskArraySettings(capture.data(), capture.size(), cursor);
  };
  // The walk's own failure comes before the locate's, as the records come before their marks.
  walkAhead("decod_walkDiskArraySettings", step);
  const Reached reached(capture, "decod_locateBufferDiskArraySettings", DECOD_E_NOT_FOUND,
                        [&](uint32_t id, const uint8_t **record) {
                          return decod_locateBufferDiskArraySettings(
                              capture.data(), capture.size(), static_cast<uint16_t>(id), record);
                        });
  RecordList records(doc, options, "settings");
  // Every record of the settings walk in buffer order, whatever the order of their array IDs.
  walkRecords("decod_walkDiskArraySettings", step, [&](const uint8_t *record, uint32_t) {
    const uint32_t at = capture.offsetOf(record);
    Json fields;
    addRecordFields(fields, capture, at, "diskarray_settings");
    const uint64_t slots = fields["list_slots"].get<uint64_t>();
    Json r = recordJson(at, tool_codec::sizeOf("diskarray_settings", slots));
    r.update(fields);
    addHex(capture, options, r);
    reached.mark(r);
    records.add(std::move(r));
  });
  records.finish();
}

void decodeArrayInfo(const Capture &capture, const Options &options, Json &doc) {
  std::vector<uint32_t> ids(capture.payloadLength / DECOD_ARRAY_INFO_RECORD_SIZE +
                            1);  // room for one ID per record
  uint32_t count = 0;
  const uint32_t rc =
      decod_getBufferCountArrayIDs(capture.data(), capture.size(), &count, ids.data());
  if (rc != DECOD_OK) throw libraryError("decod_getBufferCountArrayIDs", rc);
  ids.resize(std::min<size_t>(count, ids.size()));
  doc["array_id_count"] = count;
  doc["array_ids"] = ids;
  listMarkedRun(capture, options, doc, "arrays", "array_info", DECOD_ARRAY_INFO_RECORD_SIZE,
                "decod_walkArrayInfo", decod_walkArrayInfo, "decod_locateBufferNextArrayInfo",
                DECOD_E_NOT_FOUND, decod_locateBufferNextArrayInfo);
}

void decodeTransition(const Capture &capture, const Options &options, Json &doc) {
  uint32_t count = 0;
  uint32_t rc = decod_getDANumOfTransitionPD(capture.data(), &count);
  if (rc != DECOD_OK) throw libraryError("decod_getDANumOfTransitionPD", rc);
  doc["transition_drive_count"] = count;
  Json records = Json::array();
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t *record = nullptr;
    rc = decod_locateDATransitionPD(capture.data(), i, &record);
    // The index is below the count just obtained, so even a not-found result is an error here and
    // not the end of a walk.
    if (rc != DECOD_OK) throw libraryError("decod_locateDATransitionPD", rc);
    Json r = recordJson(capture.offsetOf(record), DECOD_TRANSITION_PD_RECORD_SIZE);
    r["index"] = i;
    addHex(capture, options, r);
    records.push_back(std::move(r));
  }
  doc["transition_drives"] = std::move(records);
}

void decodeSpares(const Capture &capture, const Options &options, Json &doc) {
  addLibraryCount(capture, doc);
  uint32_t rc = DECOD_OK;
  Json spares = Json::array();
  std::set<uint32_t> arrays;  // the arrays that dedicated spares name
  uint32_t previous = 0;
  for (;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    rc =
        decod_locateBufferNextSpareInfo(capture.data(), capture.size(), previous, &record, &length);
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) throw libraryError("decod_locateBufferNextSpareInfo", rc);
    const uint32_t at = capture.offsetOf(record);
    if (at <= previous) break;
    const uint32_t before = previous;
    previous = at;
    Json fields;
    addRecordFields(fields, capture, at, "spare", {"array_ids"});
    const auto type = fields["spare_type"].get<uint8_t>();
    const auto listed = fields["array_id_count"].get<uint32_t>();
    Json s = recordJson(at, length);
    s["spare_type"] = type;
    s["spare_type_text"] = decod_getStringSpareType(type);
    const bool dedicated = decod_isSpareDedicated(type) != 0;
    s["dedicated"] = dedicated;
    s["array_id_count"] = listed;
    // The arrays the spare serves, as the library's per-array search finds it: of the IDs its
    // list holds inside the record, those the search hands this record back for. A spare that
    // the search hands back for an array it does not list serves every array, and lists none.
    auto serves = [&](uint32_t array) {
      const uint8_t *found = nullptr;
      uint32_t foundLength = 0;
      return decod_locateBufferNextSpareInfoOfArray(capture.data(), capture.size(), before, array,
                                                    &found, &foundLength) == DECOD_OK &&
             found == record;
    };
    const tool_codec::FieldRow &list = tool_codec::field("spare", "array_ids");
    // The list's slots: the record as the library measured it, less the bytes around the list.
    const tool_catalogue::SizeRow &size = tool_codec::sizeRule("spare");
    const uint64_t slots = length > size.base ? (length - size.base) / size.stride : 0;
    std::vector<uint32_t> listedIds;
    for (uint64_t j = 0; j < listed && j < slots; ++j)
      listedIds.push_back(
          static_cast<uint32_t>(tool_codec::read(list, capture.data() + at + size.stride * j)));
    uint32_t unlisted = 0;
    while (std::find(listedIds.begin(), listedIds.end(), unlisted) != listedIds.end()) ++unlisted;
    Json ids = Json::array();
    if (!serves(unlisted)) {
      for (const uint32_t id : listedIds) {
        if (!serves(id)) continue;
        ids.push_back(id);
        arrays.insert(id);
      }
    }
    s["array_ids"] = std::move(ids);
    addHex(capture, options, s);
    spares.push_back(std::move(s));
  }
  doc["spares"] = std::move(spares);

  // The spares that can serve each array a dedicated spare names (global spares serve all).
  Json byArray = Json::array();
  for (const uint32_t array : arrays) {
    Json offsets = Json::array();
    previous = 0;
    for (;;) {
      const uint8_t *record = nullptr;
      uint32_t length = 0;
      rc = decod_locateBufferNextSpareInfoOfArray(capture.data(), capture.size(), previous, array,
                                                  &record, &length);
      if (rc != DECOD_OK) break;  // the end of the spares (every failure reads as not found)
      const uint32_t at = capture.offsetOf(record);
      if (at <= previous) break;
      previous = at;
      offsets.push_back(at);
    }
    byArray.push_back(Json{{"array_id", array}, {"spare_offsets", std::move(offsets)}});
  }
  doc["spares_by_array"] = std::move(byArray);
}

const KindRegistration kDaConfig("da-config", decodeDaConfig);
const KindRegistration kDaSettings("da-settings", decodeDaSettings);
const KindRegistration kArrayInfo("array-info", decodeArrayInfo);
const KindRegistration kTransition("transition", decodeTransition);
const KindRegistration kSpares("spares", decodeSpares);

}  // namespace
}  // namespace dump
