// SPDX-License-Identifier: MIT
// decod-pack's encoders of missing drives, FRU, network settings and the enclosure status.
#include "pack_document.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "decod.h"
#include "field_codec.hpp"

namespace pack {
namespace detail {

using tool_codec::field;

// Writes the record run first and the count after it, and returns the payload end. A document
// without records may instead ask for a payload below 256 bytes, which returns early. If it lists
// records, such a payload_length is not honoured here, and finish refuses it as contradicting the
// records unless inconsistent values are kept.
uint64_t encodeMissingPd(Out &out, const Node &doc) {
  const std::vector<Node> records = doc.list("records");
  const tool_codec::FieldRow &count = field("missing_pd_buffer", "missing_drive_count");
  auto putCount = [&](uint64_t derived) {
    out.put(count.offset, count.width,
            out.settle(doc, "missing_drive_count", derived, tool_codec::maxOf(count),
                       "the records given"),
            doc.path);
  };
  // A payload below 256 bytes holds no records, and need not hold the count either.
  if (const auto given = doc.number("payload_length", kU32);
      records.empty() && given && *given < 256) {
    // put grows the buffer to hold what it writes, so a count written past a shorter payload would
    // make the buffer longer than the document asked for.
    if (64 + *given >= tool_codec::endOf(count)) putCount(0);
    return 64 + *given;
  }
  // Passing "index" makes catalogueRun check each index given against its place, counted from 0.
  const uint64_t end = catalogueRun(out, records, field("missing_pd_buffer", "records").offset,
                                    DECOD_MISSING_PD_RECORD_SIZE, "missing_pd", "index");
  putCount(records.size());
  // An empty list still ends at 320 or later, which finish turns into a payload length of at least
  // 256.
  return std::max<uint64_t>(end, 64 + 256);  // the count needs a payload of 256 at least
}

// Lays down a default signature, then whatever fru_info gives over it. The order matters because
// the later write wins: a signature in the document, as raw hex or as a field, replaces the
// default.
uint64_t encodeFru(Out &out, const Node &doc) {
  const auto info = doc.object("fru_info");
  uint64_t position = 64;
  // Without a signature given, the one the library looks for.
  const Json qx = Json{{"signature", "QX"}};
  putRecordFields(out, Node{&qx, doc.path}, position, "fru_info");
  // place runs before the fields are written, since it is an argument of the call, so named fields
  // override the record's hex. It also moves position past the record; without fru_info position
  // stays at 64.
  if (info)
    putRecordFields(out, *info,
                    place(out, *info, position, DECOD_FRU_INFO_SIZE, "the payload start"),
                    "fru_info");
  return std::max<uint64_t>(position, 64 + 256);
}

uint64_t encodeNetwork(Out &out, const Node &doc) {
  const uint64_t kind = doc.required(
      "settings_kind", tool_codec::maxOf(field("network_settings_buffer", "settings_kind")));
  // The kind fixes the record size, and so the spacing of the run below and the length each record
  // must agree with.
  const uint64_t size = kind == DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST
                            ? DECOD_NETWORK_SETTINGS_SIZE_LIST
                            : DECOD_NETWORK_SETTINGS_SIZE_SINGLE;
  const std::vector<Node> records = doc.list("records");
  if (kind != 4 && records.size() > 1)
    fail(member(doc.path, "records"),
         "settings kind " + std::to_string(kind) + " holds one record");
  const char *buffer = "network_settings_buffer";
  // The origin is 0 because this record's field offsets count from the start of the buffer. The
  // two fields excepted are derived further down, once the records are laid out.
  putRecordFields(out, doc, 0, buffer, {"entry_length", "record_count"});
  out.reach(tool_codec::endOf(field(buffer, "owner_index")), doc.path);  // owner 0 when not given
  const uint64_t first = field(buffer, "records").offset;
  const uint64_t end = catalogueRun(out, records, first, size, "network_settings");
  if (kind == DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST) {
    const tool_codec::FieldRow &count = field(buffer, "record_count");
    out.put(count.offset, count.width,
            out.settle(doc, "record_count", records.size(), tool_codec::maxOf(count),
                       "the records given"),
            doc.path);
  }
  // The entry length, which the library does not read: as given, else the bytes behind the head.
  const tool_codec::FieldRow &length = field(buffer, "entry_length");
  // The larger of end and first is used because a record offset kept as given may lie before the
  // records' start, and a smaller end could make this unsigned subtraction wrap.
  const uint64_t behind = std::max(end, first) - length.offset - length.width;
  // A derived length too large for the field is capped at the field's maximum, since put would
  // otherwise keep just its low bytes.
  out.put(length.offset, length.width,
          doc.number("entry_length", tool_codec::maxOf(length))
              .value_or(std::min(tool_codec::maxOf(length), behind)),
          member(doc.path, "entry_length"));
  return std::max(end, first);
}

// The fan speed the library reads for a speed code, from a run of one fan and nothing else.
static uint64_t speedOfCode(uint8_t code) {
  // The first count is 1 and the other eight are 0; this must describe the same layout as oneFan,
  // which places the code in the run.
  const uint8_t counts[9] = {1};
  const auto oneFan = [](const char *name) -> uint64_t {
    return std::string(name) == "fans" ? 1 : 0;
  };
  std::vector<uint8_t> run(tool_codec::runEnd("enclosure_status", oneFan), 0);
  run[tool_codec::runStart("enclosure_status", "fan_speed_code", oneFan)] = code;  // fan 0's
  return decod_getEnclFanSpeed(counts, 0, run.data());
}

// Settles the element counts, derives every run's place from them, then writes in layers: raw run
// bytes, zeros up to the end, and the named values on top. A value the document leaves out keeps
// its raw byte, or zero.
uint64_t encodeEnclosure(Out &out, const Node &doc) {
  const std::vector<Node> fans = doc.list("fans"), psus = doc.list("power_supplies"),
                          slots = doc.list("slots"), temps = doc.list("temperatures"),
                          volts = doc.list("voltages");
  Node counts = doc;
  const auto given = doc.object("element_counts");
  if (given) counts = *given;
  const char *what = "the elements listed";
  // The settled count sizes the runs, while the loops below go by the lists; the two can differ
  // when inconsistent counts are kept.
  const uint64_t f = given ? out.settle(counts, "fans", fans.size(), kU8, what) : fans.size();
  const uint64_t p =
      given ? out.settle(counts, "power_supplies", psus.size(), kU8, what) : psus.size();
  const uint64_t l = given ? out.settle(counts, "slots", slots.size(), kU8, what) : slots.size();
  const uint64_t t =
      given ? out.settle(counts, "temperature_sensors", temps.size(), kU8, what) : temps.size();
  const uint64_t v =
      given ? out.settle(counts, "voltage_sensors", volts.size(), kU8, what) : volts.size();
  // Each run where the catalogue's runs of the status record put it, by these counts.
  const auto countOf = [&](const char *name) -> uint64_t {
    // A count name the catalogue asks for must appear in this chain, or the lookup throws; a new
    // kind of element needs a branch here.
    const std::string n = name;
    return n == "fans"                  ? f
           : n == "power_supplies"      ? p
           : n == "slots"               ? l
           : n == "temperature_sensors" ? t
           : n == "voltage_sensors"     ? v
                                        : throw std::logic_error("no element count " + n);
  };
  const auto run = [&](const char *name) {
    return tool_codec::runStart("enclosure_status", name, countOf);
  };
  const uint64_t closing = run("temperature_warning");
  // This is a check whose result is dropped: an offset kept as given does not move the closing
  // bytes.
  out.settle(doc, "thresholds_offset", closing, kU32, "the element counts");
  const uint64_t start = run("fan_status");
  if (const auto runNode = doc.object("run")) {
    out.settle(*runNode, "offset", start, kU32, "the payload start");
    out.base(*runNode, start);
  }
  const uint64_t end = tool_codec::runEnd("enclosure_status", countOf);
  out.reach(end, doc.path);
  // Each element at the offset the counts give it; a listed offset must agree.
  auto element = [&](const Node &e, size_t i, uint64_t at) {
    // Both calls check and discard the result, so the byte still goes where the counts put it.
    out.settle(e, "index", i, kU8, "the element order");
    out.settle(e, "offset", at, kU32, "the element counts");
  };
  for (size_t i = 0; i < fans.size(); ++i) {
    element(fans[i], i, run("fan_status") + i);
    if (const auto s = fans[i].number("status", kU8))
      out.put(run("fan_status") + i, 1, *s, fans[i].path);
    // Here the result is used, so a speed_offset kept as given does move the speed byte.
    const uint64_t speedAt =
        out.settle(fans[i], "speed_offset", run("fan_speed_code") + i, kU32, "the element counts");
    // A speed_code takes precedence, and speed_rpm is then not looked at.
    if (fans[i].has("speed_code"))
      out.put(speedAt, 1, fans[i].required("speed_code", kU8), fans[i].path);
    else if (const auto rpm = fans[i].number("speed_rpm", kU32)) {
      // The speed code that the library reads back as this speed.
      uint64_t code = 0;
      // Codes are tried upwards and the first match ends the search, so the lowest code wins if
      // several give the same speed. A speed of 0 skips the search and writes code 0. The counter
      // is wider than a byte so that it can pass 255 and stop.
      for (unsigned c = 1; c <= 255 && *rpm != 0 && code == 0; ++c)
        if (speedOfCode(static_cast<uint8_t>(c)) == *rpm) code = c;
      // A speed without an exact match is refused rather than rounded, even when inconsistent
      // values are kept.
      if (*rpm != 0 && code == 0)
        fail(member(fans[i].path, "speed_rpm"),
             std::to_string(*rpm) + " is no fan speed code's speed");
      out.put(speedAt, 1, code, fans[i].path);
    }
  }
  for (size_t i = 0; i < psus.size(); ++i) {
    const uint64_t at = run("power_supply_status") + i;
    element(psus[i], i, at);
    if (const auto s = psus[i].number("status", kU8)) out.put(at, 1, *s, psus[i].path);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const uint64_t at = run("slot_location") + i;
    element(slots[i], i, at);
    if (const auto s = slots[i].number("location", kU8)) out.put(at, 1, *s, slots[i].path);
  }
  for (size_t i = 0; i < temps.size(); ++i) {
    const uint64_t at = run("temperature") + i;
    element(temps[i], i, at);
    // The byte is written as given, so a negative number or one above 255 is refused.
    if (const auto s = temps[i].number("celsius", kU8)) out.put(at, 1, *s, temps[i].path);
  }
  for (size_t i = 0; i < volts.size(); ++i) {
    const uint64_t at = run("voltage") + i;
    element(volts[i], i, at);
    if (const auto s = volts[i].number("raw", kU8)) out.put(at, 1, *s, volts[i].path);
  }
  const char *closingKeys[6] = {"temperature_warning",
                                "temperature_critical",
                                "poll_interval",
                                "controller_temperature",
                                "controller_temperature_warning",
                                "controller_temperature_critical"};
  for (unsigned k = 0; k < 6; ++k) {
    if (!doc.has(closingKeys[k])) continue;
    const Node value = doc.at(closingKeys[k]);
    // Both forms write the same byte: 50 and {"celsius": 50} each store 50. An object without
    // celsius is refused.
    const uint64_t byte = value.json->is_object() ? value.required("celsius", kU8)
                                                  : doc.required(closingKeys[k], kU8);
    out.put(run(closingKeys[k]), 1, byte, value.path);
  }
  // The length spans from the fan statuses to the end of the last run, and is checked without
  // changing what is written.
  if (const auto runNode = doc.object("run"))
    out.settle(*runNode, "length", end - start, kU32, "the element counts");
  return end;
}

}  // namespace detail
}  // namespace pack
