// SPDX-License-Identifier: MIT
// ld-info, ld-settings, pd-info, pd-settings: logical and physical drive records, found by the
// library's walks.
#include "decod.h"
#include "entries.hpp"
#include "field_codec.hpp"
#include "kinds.hpp"

namespace dump {
namespace {

void decodeLdInfo(const Capture &capture, const Options &options, Json &doc) {
  addLibraryCount(capture, doc);
  listMarkedRun(capture, options, doc, "logical_drives", "logdrv_info",
                DECOD_LOGDRV_INFO_RECORD_SIZE, "decod_walkLogDrvInfo", decod_walkLogDrvInfo,
                "decod_locateBufferLogDrvInfo", DECOD_E_LD_NOT_FOUND, decod_locateBufferLogDrvInfo);
}

void decodeLdSettings(const Capture &capture, const Options &options, Json &doc) {
  listMarkedRun(capture, options, doc, "logical_drives", "logdrv_settings",
                DECOD_LOGDRV_SETTINGS_RECORD_SIZE, "decod_walkLogDrvSettings",
                decod_walkLogDrvSettings, "decod_locateBufferLogDrvSettings", DECOD_E_NOT_FOUND,
                decod_locateBufferLogDrvSettings);
}

// Physical drive information: every entry with a drive ID in buffer order, grouped by runs of one
// drive.
void decodePdInfo(const Capture &capture, const Options &options, Json &doc) {
  addLibraryCount(capture, doc);
  listEntries(
      capture, options, doc, decod_walkPhyDrvInfo, "decod_walkPhyDrvInfo", "phydrv_info", "drives",
      "drive", "drive_id", "page", [&capture](Json &entry, uint64_t at) {
        // A page 0 entry long enough for its configuration word is the drive's record.
        const uint64_t room =
            tool_codec::endOf(tool_codec::field("phydrv_info", "configuration_word"));
        if (entry["page"] != 0 || entry["length"].get<uint64_t>() < room) return;
        addRecordFields(entry, capture, at, "phydrv_info", {"page", "data_length", "drive_id"});
        const auto config = entry["configuration_word"].get<uint32_t>();
        char text[DECOD_ROOM_PHYDRVCONFIGSTATUS];
        decod_getStringPhyDrvConfigStatus(text, capture.data() + at);
        entry["unconfigured"] = decod_isPhyDrvUnconfigured(static_cast<uint8_t>(config)) != 0;
        entry["configuration"] = text;
      });
}

// Physical drive settings: one page of one drive, asked for by the page and drive ID that the
// entry head names.
void decodePdSettings(const Capture &capture, const Options &options, Json &doc) {
  if (!capture.inPayload(64, 6))
    throw inputError("payload of " + std::to_string(capture.payloadLength) +
                     " bytes is too short for a settings entry head (6 bytes)");
  // The entry length, which the library does not read, is a member of its own.
  addRecordFields(doc, capture, 0, "phydrv_settings");
  const uint8_t *record = nullptr;
  const uint32_t rc = decod_locateBufferPhyDrvSettingsPrecise(capture.data(), capture.size(),
                                                              doc["drive_id"].get<uint32_t>(),
                                                              doc["page"].get<uint16_t>(), &record);
  if (rc != DECOD_OK) throw libraryError("decod_locateBufferPhyDrvSettingsPrecise", rc);
  const uint32_t offset = capture.offsetOf(record);
  Json r = recordJson(offset, offset < capture.payloadEnd() ? capture.payloadEnd() - offset : 0);
  addHex(capture, options, r);
  doc["settings"] = std::move(r);
}

const KindRegistration kLdInfo("ld-info", decodeLdInfo);
const KindRegistration kLdSettings("ld-settings", decodeLdSettings);
const KindRegistration kPdInfo("pd-info", decodePdInfo);
const KindRegistration kPdSettings("pd-settings", decodePdSettings);

}  // namespace
}  // namespace dump
