// SPDX-License-Identifier: MIT
#include "findings.hpp"

#include <algorithm>

namespace dump {

namespace {

// The value is shown as JSON, so a number stands bare and a string keeps its quotes; a record
// without the member shows as "?".
std::string idOf(const Json &record, const char *name = "id") {
  return record.is_object() && record.contains(name) ? record[name].dump() : "?";
}

// An array's op status codes are its condition, its activity and a drive warning; the library
// writes this code in a slot it leaves empty.
constexpr uint64_t kEmptySlot = 50;

// Gives an array one finding for its trouble or else one for its background work, then one for
// each failed or predictive-failure drive. The caller must have checked that "disk_arrays" is
// there, since the lookup on a const document does not add it.
void arrays(const Json &doc, std::vector<Finding> &out) {
  const Json &list = doc["disk_arrays"];
  for (size_t a = 0; a < list.size(); ++a) {
    const Json &array = list[a];
    const std::string path = "disk_arrays[" + std::to_string(a) + "]";
    const std::string anchor = "-a" + std::to_string(a);
    const Json status = array.value("status", Json::object());
    const std::string text = status.value("text", "");
    // The library's condition text says whether the array is OK; a member that is not online
    // (failed, rebuilding) makes the array a finding too.
    const bool troubled = status.value("condition", "OK") != "OK";
    // A drive without a state text counts as online, so missing data does not make the array a
    // finding.
    std::vector<std::string> down;
    for (const Json &d : array.value("drives", Json::array()))
      if (d.value("member_state_text", "online") != "online")
        down.push_back("drive " + idOf(d) + " " + d.value("member_state_text", ""));
    if (troubled || !down.empty()) {
      std::string why;
      for (const std::string &s : down) why += (why.empty() ? "" : ", ") + s;
      // An array that is not OK (degraded, failed, incomplete) before one that rebuilds.
      out.push_back({Severity::Array, path,
                     "disk array " + std::to_string(a) + " is " + (text.empty() ? "?" : text) +
                         (why.empty() ? "" : " (" + why + ")"),
                     anchor, status.value("condition", "OK") != "OK" ? 0 : 1});
    }
    // Background work: the activity slot holds a code (an array listed above already says it).
    const Json codes = status.value("codes", Json::array());
    // The size is tested before slot 1 is read, and the type before it is converted. A code of 50
    // there means no activity to report.
    if (!troubled && down.empty() && codes.size() > 1 && codes[1].is_number_unsigned() &&
        codes[1].get<uint64_t>() != kEmptySlot)
      out.push_back(
          {Severity::Activity, path, "disk array " + std::to_string(a) + ": " + text, anchor});
    const Json drives = array.value("drives", Json::array());
    for (size_t d = 0; d < drives.size(); ++d) {
      const std::string state = drives[d].value("member_state_text", "online");
      const bool pfa = drives[d].value("predictive_failure", false);
      // A drive that is merely rebuilding is named in the array's finding and gets none of its
      // own. A failed one appears in both.
      if (state != "failed" && !pfa) continue;
      // An online drive 4 with the flag set reads "drive 4 in disk array 1 is online, predictive
      // failure" and ranks 2. A failed one ranks 0, which leaves 1 for the missing drives
      // findingsOf adds.
      out.push_back({Severity::Drive, path + ".drives[" + std::to_string(d) + "]",
                     "drive " + idOf(drives[d]) + " in disk array " + std::to_string(a) + " " +
                         (state == "failed" ? std::string("failed") : "is " + state) +
                         (pfa ? ", predictive failure" : ""),
                     anchor, state == "failed" ? 0 : 2});
    }
  }
}

// The enclosure's elements that are out of their normal status.
void enclosure(const Json &doc, std::vector<Finding> &out) {
  // An absent list counts as empty, but an item without a status text is reported, because the
  // empty text is not a normal status.
  auto each = [&](const char *list, const char *what) {
    const Json items = doc.value(list, Json::array());
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string s = items[i].value("status_text", "");
      if (normalElement(s)) continue;
      std::string text = std::string(what) + " " + idOf(items[i], "index") + ": " + s;
      if (items[i].contains("status")) text += " (status " + items[i]["status"].dump() + ")";
      if (items[i].contains("speed_rpm")) text += ", " + items[i]["speed_rpm"].dump() + " rpm";
      out.push_back(
          {Severity::Element, std::string(list) + "[" + std::to_string(i) + "]", text, ""});
    }
  };
  each("fans", "fan");
  each("power_supplies", "power supply");
  auto limit = [&](const char *name) {
    // A limit that is absent or not an object becomes 1000, so readings below that raise nothing.
    return doc.contains(name) && doc[name].is_object() ? doc[name].value("celsius", 1000) : 1000;
  };
  const int warning = limit("temperature_warning"), critical = limit("temperature_critical");
  const Json sensors = doc.value("temperatures", Json::array());
  for (size_t i = 0; i < sensors.size(); ++i) {
    const int c = sensors[i].value("celsius", 0);
    // The warning limit alone decides whether a sensor is listed; the critical one picks the word.
    // With limits 50 and 60, a reading of 49 is passed over, 50 says "warning" and 60 says
    // "critical".
    if (c < warning) continue;
    out.push_back({Severity::Element, "temperatures[" + std::to_string(i) + "]",
                   "temperature sensor " + idOf(sensors[i], "index") + ": " +
                       sensors[i].value("text", "") + ", at or above its " +
                       (c >= critical ? "critical" : "warning") + " limit",
                   ""});
  }
  if (doc.contains("controller_temperature") && doc["controller_temperature"].is_object()) {
    const int c = doc["controller_temperature"].value("celsius", 0);
    // The controller is held against its own pair of limits, not those of the temperature sensors
    // above.
    const int w = limit("controller_temperature_warning");
    const int k = limit("controller_temperature_critical");
    if (c >= w)
      out.push_back({Severity::Element, "controller_temperature",
                     "controller temperature " + doc["controller_temperature"].value("text", "") +
                         ", at or above its " + (c >= k ? "critical" : "warning") + " limit",
                     ""});
  }
  const Json voltages = doc.value("voltages", Json::array());
  // Unlike the fans, a voltage without a status text is passed over, as it makes no statement to
  // judge.
  for (size_t i = 0; i < voltages.size(); ++i)
    if (voltages[i].contains("status_text") && !normalElement(voltages[i].value("status_text", "")))
      out.push_back({Severity::Element, "voltages[" + std::to_string(i) + "]",
                     "voltage sensor " + idOf(voltages[i], "index") + ": " +
                         voltages[i].value("status_text", ""),
                     ""});
}

}  // namespace

bool normalElement(const std::string &statusText) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "Operational" with more text after it passes, "Not Operational" does not.
  return statusText.rfind("Operational", 0) == 0;
}

// Lower severity values come first, then lower ranks. Equal findings compare false both ways, as
// the sort requires.
bool moreSevere(const Finding &a, const Finding &b) {
  if (a.severity != b.severity) return static_cast<int>(a.severity) < static_cast<int>(b.severity);
  return a.rank < b.rank;
}

const char *severityName(Severity severity) {
  // Indexed by the value of the Severity, so names and enumerators must stay in the same order. A
  // severity added without a name here would leave a null pointer in its slot.
  constexpr const char *kNames[kSeverities] = {"array",    "drive",  "enclosure",
                                               "activity", "failed", "warning"};
  return kNames[static_cast<int>(severity)];
}

// A skipped capture has no findings and one that failed to decode has exactly one, since its
// document is not looked at. Otherwise the findings are gathered by topic and sorted at the end.
std::vector<Finding> findingsOf(const Outcome &o) {
  std::vector<Finding> out;
  if (o.skipped) return out;
  if (!o.decoded) {
    out.push_back({Severity::Failed, "", "not decoded: " + o.error, ""});
    return out;
  }
  const Json &doc = o.doc;
  if (doc.contains("disk_arrays") && doc["disk_arrays"].is_array()) arrays(doc, out);
  if (o.kind == "enclosure") enclosure(doc, out);
  if (o.kind == "missing-pd") {
    // Each record of this kind stands for a missing drive, whatever its content. Rank 1 puts it
    // after failed drives and before predictive failures.
    const Json records = doc.value("records", Json::array());
    for (size_t i = 0; i < records.size(); ++i)
      out.push_back({Severity::Drive, "records[" + std::to_string(i) + "]",
                     "a drive is missing (record " + std::to_string(i) + ")", "", 1});
  }
  // A progress buffer lists the background operations under way; its records carry no more
  // than that (no percent the library reads).
  if (o.kind.size() > 9 && o.kind.compare(o.kind.size() - 9, 9, "-progress") == 0) {
    // A streamed list leaves only an empty placeholder in the document, so its count comes from
    // streamedSize. The kind is longer than the 9 characters of "-progress", so cutting them off
    // leaves a name: two records of "x-progress" read "2 x operations in progress".
    const uint64_t n = o.streamed ? o.streamedSize : doc.value("records", Json::array()).size();
    if (n != 0)
      out.push_back({Severity::Activity, "records",
                     std::to_string(n) + " " + o.kind.substr(0, o.kind.size() - 9) +
                         (n == 1 ? " operation" : " operations") + " in progress",
                     ""});
  }
  // --guess found two kinds or more that read the capture equally well.
  if (o.guess.is_object() && o.guess.contains("tied")) {
    std::string kinds;
    for (const Json &k : o.guess["tied"])
      kinds += (kinds.empty() ? "" : ", ") + k.get<std::string>();
    out.push_back({Severity::Warning, "",
                   "--guess: " + kinds + " fit equally; read as " + o.kind +
                       " (name the file after its kind, or give --kind)",
                   ""});
  }
  if (doc.contains("warnings") && doc["warnings"].is_array())
    for (const Json &w : doc["warnings"])
      out.push_back(
          {Severity::Warning, "warnings", w.is_string() ? w.get<std::string>() : w.dump(), ""});
  // Stable, so findings of equal severity and rank keep the order they were gathered in, such as
  // arrays by index. A degraded array 1 still goes before an array 0 that only rebuilds.
  std::stable_sort(out.begin(), out.end(), moreSevere);
  return out;
}

// Keeps the order it is given. A finding about the whole capture, such as a failed decode or a
// tied guess, has an empty record path and shows null there.
Json problemsJson(const std::vector<Finding> &findings) {
  Json list = Json::array();
  for (const Finding &f : findings)
    list.push_back(Json{{"severity", severityName(f.severity)},
                        {"record", f.record.empty() ? Json() : Json(f.record)},
                        {"text", f.text}});
  return list;
}

}  // namespace dump
