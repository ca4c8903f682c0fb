// SPDX-License-Identifier: MIT
// Missing drives, FRU information, network settings and the enclosure status run.
#include <set>

#include "decod.h"
#include "field_codec.hpp"
#include "kinds.hpp"

namespace dump {
namespace {

void decodeMissingPd(const Capture &capture, const Options &options, Json &doc) {
  // The count is 0 both for a buffer without missing drives and for one too short for them.
  const uint32_t count = decod_getNumOfMissingPD(capture.data());
  doc["missing_drive_count"] = count;
  Json records = Json::array();
  if (count != 0)
    walkRecords(
        "decod_walkMissingPD",
        [&](const uint8_t **cursor) { return decod_walkMissingPD(capture.data(), cursor); },
        [&](const uint8_t *record, uint32_t i) {
          Json r = recordJson(capture.offsetOf(record), DECOD_MISSING_PD_RECORD_SIZE);
          r["index"] = i;
          addHex(capture, options, r);
          records.push_back(std::move(r));
        });
  doc["records"] = std::move(records);
}

void decodeFru(const Capture &capture, const Options &options, Json &doc) {
  const uint8_t *info = nullptr;
  const uint32_t rc = decod_locateFruInfo(capture.data(), &info);
  if (rc != DECOD_OK) throw libraryError("decod_locateFruInfo", rc);
  Json r = recordJson(capture.offsetOf(info), DECOD_FRU_INFO_SIZE);
  addRecordFields(r, capture, capture.offsetOf(info), "fru_info");
  addHex(capture, options, r);
  doc["fru_info"] = std::move(r);
}

// Network settings: one entry whose key is the settings kind (4: a count and 152-byte records,
// 5: one 144-byte record) and whose owner index names the object; the records of the kind and
// owner that the entry carries are stepped by the library's walk. A repeated port ID shows only
// every record, and marks each but the first that carries it: the locate hands back the first.
void decodeNetwork(const Capture &capture, const Options &options, Json &doc) {
  if (!capture.inPayload(64, 6)) {
    // No entry head to read the kind and owner from: ask for kind 4 of owner 0 and show why not.
    const uint8_t *record = nullptr;
    const uint32_t rc = decod_walkNetworkSettings(capture.data(), capture.size(), 4, 0, &record);
    if (rc != DECOD_OK) throw libraryError("decod_walkNetworkSettings", rc);
    throw inputError("payload of " + std::to_string(capture.payloadLength) +
                     " bytes holds no settings entry head");
  }
  // The entry length, which the walk does not read, is a member of its own.
  addRecordFields(doc, capture, 0, "network_settings_buffer", {"record_count"});
  const auto kind = doc["settings_kind"].get<uint16_t>();
  const auto owner = doc["owner_index"].get<uint16_t>();
  const uint32_t size = kind == DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST
                            ? DECOD_NETWORK_SETTINGS_SIZE_LIST
                            : DECOD_NETWORK_SETTINGS_SIZE_SINGLE;
  Json records = Json::array();
  std::set<uint16_t> seen;
  walkRecords(
      "decod_walkNetworkSettings",
      [&](const uint8_t **cursor) {
        return decod_walkNetworkSettings(capture.data(), capture.size(), kind, owner, cursor);
      },
      [&](const uint8_t *record, uint32_t) {
        const uint32_t at = capture.offsetOf(record);
        Json r = recordJson(at, size);
        addRecordFields(r, capture, at, "network_settings");
        const auto port = r["port_id"].get<uint16_t>();
        addHex(capture, options, r);
        if (!seen.insert(port).second) r["error"] = kRepeatedPort;
        records.push_back(std::move(r));
      });
  // The walk has found the entry whole, so a kind-4 count lies in the payload.
  if (kind == DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST)
    addFields(doc, capture, 0, "network_settings_buffer", {"record_count"});
  doc["records"] = std::move(records);
}

Json temperatureJson(uint8_t celsius) {
  char text[DECOD_ROOM_TEMPERATURE];
  decod_getStringTemperature(text, celsius);
  return Json{{"celsius", celsius}, {"text", text}};
}

// The enclosure status run, laid out by the element counts record given with --counts. The
// accessors check nothing, so the whole run must lie in the payload before any is called.
void decodeEnclosure(const Capture &capture, const Options &options, Json &doc) {
  const uint8_t *counts = options.counts;
  const uint32_t fans = counts[0], psus = counts[1], slots = counts[2], temps = counts[4],
                 volts = counts[8];
  doc["element_counts"] = Json{{"fans", fans},
                               {"power_supplies", psus},
                               {"slots", slots},
                               {"temperature_sensors", temps},
                               {"voltage_sensors", volts}};
  // Each element's offset where the catalogue's runs of the status record put it.
  const auto countOf = [&](const char *name) -> uint64_t {
    return doc["element_counts"][name].get<uint64_t>();
  };
  const auto run = [&](const char *name) {
    return static_cast<uint32_t>(tool_codec::runStart("enclosure_status", name, countOf));
  };
  const uint32_t start = run("fan_status");
  const uint32_t closing = run("temperature_warning");
  const auto end = static_cast<uint32_t>(tool_codec::runEnd("enclosure_status", countOf));
  if (end > capture.payloadEnd())
    throw inputError("element counts " + std::to_string(fans) + "," + std::to_string(psus) + "," +
                     std::to_string(slots) + "," + std::to_string(temps) + "," +
                     std::to_string(volts) + " need a payload of " + std::to_string(end - start) +
                     " bytes, it has " + std::to_string(capture.payloadLength));
  const uint8_t *buffer = capture.data();
  Json fanList = Json::array();
  for (uint32_t i = 0; i < fans; ++i) {
    const auto index = static_cast<uint8_t>(i);
    const uint8_t status = decod_getEnclFanStatus(counts, index, buffer);
    // A fan whose status is none of the known three reads "Off" when its power supply (the one
    // of the same index, where there is one) is off.
    const uint8_t power = i < psus ? decod_getEnclPsuStatus(counts, index, buffer) : 0;
    fanList.push_back(Json{{"index", i},
                           {"offset", run("fan_status") + i},
                           {"status", status},
                           {"status_text", decod_getStringFanStatus(status, power)},
                           {"speed_offset", run("fan_speed_code") + i},
                           {"speed_rpm", decod_getEnclFanSpeed(counts, index, buffer)}});
  }
  doc["fans"] = std::move(fanList);
  Json psuList = Json::array();
  for (uint32_t i = 0; i < psus; ++i) {
    const uint8_t status = decod_getEnclPsuStatus(counts, static_cast<uint8_t>(i), buffer);
    psuList.push_back(Json{{"index", i},
                           {"offset", run("power_supply_status") + i},
                           {"status", status},
                           {"status_text", decod_getStringPsuStatus(status)}});
  }
  doc["power_supplies"] = std::move(psuList);
  Json slotList = Json::array();
  for (uint32_t i = 0; i < slots; ++i)
    slotList.push_back(
        Json{{"index", i},
             {"offset", run("slot_location") + i},
             {"location", decod_getEnclSlotLocation(counts, static_cast<uint8_t>(i), buffer)}});
  doc["slots"] = std::move(slotList);
  Json tempList = Json::array();
  for (uint32_t i = 0; i < temps; ++i) {
    Json t{{"index", i}, {"offset", run("temperature") + i}};
    t.update(temperatureJson(decod_getEnclTemperature(counts, static_cast<uint8_t>(i), buffer)));
    tempList.push_back(std::move(t));
  }
  doc["temperatures"] = std::move(tempList);
  Json voltList = Json::array();
  for (uint32_t i = 0; i < volts; ++i) {
    const uint8_t raw = decod_getEnclVoltage(counts, static_cast<uint8_t>(i), buffer);
    char text[DECOD_ROOM_VOLTAGE];
    decod_getStringVoltage(text, raw);
    voltList.push_back(
        Json{{"index", i}, {"offset", run("voltage") + i}, {"raw", raw}, {"text", text}});
  }
  doc["voltages"] = std::move(voltList);
  doc["thresholds_offset"] = closing;
  doc["temperature_warning"] = temperatureJson(decod_getEnclTempThWarning(counts, buffer));
  doc["temperature_critical"] = temperatureJson(decod_getEnclTempThCritical(counts, buffer));
  doc["poll_interval"] = decod_getEnclPollInterval(counts, buffer);
  doc["controller_temperature"] = temperatureJson(decod_getEnclCtrlTemp(counts, buffer));
  doc["controller_temperature_warning"] =
      temperatureJson(decod_getEnclCtrlTempThWarning(counts, buffer));
  doc["controller_temperature_critical"] =
      temperatureJson(decod_getEnclCtrlTempThCritical(counts, buffer));
  Json runJson = recordJson(start, end - start);
  addHex(capture, options, runJson);
  doc["run"] = std::move(runJson);
}

const KindRegistration kMissingPd("missing-pd", decodeMissingPd);
const KindRegistration kFru("fru", decodeFru);
const KindRegistration kNetwork("network", decodeNetwork);
const KindRegistration kEnclosure("enclosure", decodeEnclosure);

}  // namespace
}  // namespace dump
