// SPDX-License-Identifier: MIT
#include "config_checks.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "decod.h"

namespace tool_checks {

namespace {

using Json = nlohmann::ordered_json;

// Takes a non-negative integer whichever way the JSON value stores it, signed or unsigned.
// Negative numbers, fractions, strings and null give nullopt, which the checks treat as "not
// known" rather than as zero.
std::optional<uint64_t> count(const Json &v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer() && v.get<int64_t>() >= 0)
    return static_cast<uint64_t>(v.get<int64_t>());
  return std::nullopt;
}

// The contains() test has to come first: operator[] on a const Json does not insert a missing key,
// and reading one that is absent is undefined.
std::optional<uint64_t> member(const Json &object, const char *name) {
  if (!object.is_object() || !object.contains(name)) return std::nullopt;
  return count(object[name]);
}

// A size in sectors: {"sectors": S, ...} or {"bytes": B, ...}.
std::optional<uint64_t> sectors(const Json &object, const char *name) {
  if (!object.is_object() || !object.contains(name)) return std::nullopt;
  const Json &size = object[name];
  // A usable sector count wins over bytes. Bytes are divided by 512 and rounded down, so 1023
  // bytes count as 1 sector.
  if (const auto s = member(size, "sectors")) return s;
  if (const auto b = member(size, "bytes")) return *b / 512;
  return std::nullopt;
}

// A missing or non-array member becomes an empty array, so callers can loop over it or take its
// size without checking first. The result is a copy.
Json listOf(const Json &object, const char *name) {
  return object.is_object() && object.contains(name) && object[name].is_array() ? object[name]
                                                                                : Json::array();
}

std::string n(uint64_t v) { return std::to_string(v); }

// The member state byte of a drive entry: the number, or the text parsed back by the library.
std::optional<uint64_t> memberState(const Json &drive) {
  // The number takes precedence; the text is parsed only when no usable number is there. Text the
  // library rejects leaves the state unknown, and the state check is then skipped.
  if (const auto s = member(drive, "member_state")) return s;
  if (drive.contains("member_state_text") && drive["member_state_text"].is_string()) {
    uint8_t state = 0;
    if (decod_getDiskArrayMemberState(drive["member_state_text"].get<std::string>().c_str(),
                                      &state) == DECOD_OK)
      return state;
  }
  return std::nullopt;
}

// The axle drive entries of a logical drive: as counted, or added up over its axles.
uint64_t axleDriveEntries(const Json &ld) {
  // A stated count is believed as it is and not compared with the axles. Without it, axles that
  // lack drive_entries add 0.
  if (const auto d = member(ld, "axle_drive_count")) return *d;
  uint64_t total = 0;
  for (const Json &axle : listOf(ld, "axles")) total += member(axle, "drive_entries").value_or(0);
  return total;
}

// "drive 3", or "drive ?" for an entry without an ID.
std::string nameOf(const char *what, std::optional<uint64_t> id) {
  return std::string(what) + " " + (id ? n(*id) : std::string("?"));
}

// Half-open range: start 100 with 50 sectors has end 150, and sector 150 is already outside.
struct Extent {
  uint64_t start, end;  // sectors, end one past the last
  uint64_t id;
  std::string path;
};

}  // namespace

std::string lineOf(const Doubt &doubt) { return doubt.path + ": " + doubt.text; }

// Walks the arrays in document order and appends one entry per doubt, so a single drive or logical
// drive can yield several. A document without a disk_arrays list yields none. Both maps outlive
// the array loop, which is how IDs are compared across arrays.
std::vector<Doubt> configurationDoubts(const Json &doc) {
  std::vector<Doubt> out;
  if (!doc.is_object() || !doc.contains("disk_arrays") || !doc["disk_arrays"].is_array())
    return out;
  std::map<uint64_t, std::string> driveHome;  // drive ID -> the first entry naming it
  std::map<uint64_t, std::string> ldHome;     // logical drive ID -> its first record
  const Json &arrays = doc["disk_arrays"];
  for (size_t a = 0; a < arrays.size(); ++a) {
    const Json &array = arrays[a];
    const std::string arrayPath = "disk_arrays[" + n(a) + "]";
    const Json drives = listOf(array, "drives");
    const Json lds = listOf(array, "logical_drives");
    if (drives.empty())
      out.push_back(
          {arrayPath,
           "the array has no drive" +
               std::string(lds.empty() ? "" : ", yet " + n(lds.size()) + " logical drives")});
    std::map<uint64_t, std::string> idsHere;  // drive ID -> its entry in this array
    for (size_t d = 0; d < drives.size(); ++d) {
      const Json &drive = drives[d];
      const std::string path = arrayPath + ".drives[" + n(d) + "]";
      const auto id = member(drive, "id");
      const std::string name = nameOf("drive", id);
      if (id) {
        // A repeat within the array is reported here only, not also as a drive shared between
        // arrays. driveHome keeps the first entry, so later reports all point back to it.
        if (idsHere.count(*id) != 0) {
          out.push_back({path, name + " is listed twice in the array (also " + idsHere[*id] + ")"});
        } else {
          idsHere[*id] = path;
          if (driveHome.count(*id) != 0)
            out.push_back({path, name + " is counted in two arrays (also " + driveHome[*id] + ")"});
          else
            driveHome[*id] = path;
        }
      }
      const auto state = memberState(drive);
      if (state) {
        // A state the library has a text for parses back to itself; any other byte reads as
        // the fallback text and parses to another state.
        uint8_t back = 0;
        const char *text = decod_getStringDiskArrayMemberState(static_cast<uint8_t>(*state));
        // A number above 255 is reported whatever state its low byte stands for.
        if (*state > 0xFF || decod_getDiskArrayMemberState(text, &back) != DECOD_OK ||
            back != *state)
          out.push_back({path, name + " has member state " + n(*state) +
                                   ", which is none of the states the library knows (shown as \"" +
                                   text + "\")"});
      }
      const auto physical = sectors(drive, "physical_size");
      const auto configurable = sectors(drive, "configurable_size");
      if (physical && configurable && *configurable > *physical)
        out.push_back({path, name + "'s configurable size (" + n(*configurable) +
                                 " sectors) is above its physical size (" + n(*physical) +
                                 " sectors)"});
    }
    std::vector<Extent> extents;
    for (size_t l = 0; l < lds.size(); ++l) {
      const Json &ld = lds[l];
      const std::string path = arrayPath + ".logical_drives[" + n(l) + "]";
      const auto id = member(ld, "id");
      const std::string name = nameOf("logical drive", id);
      if (id) {
        if (ldHome.count(*id) != 0)
          out.push_back({path, name + " has the ID of " + ldHome[*id]});
        else
          ldHome[*id] = path;
      }
      const uint64_t axles = member(ld, "axle_count").value_or(listOf(ld, "axles").size());
      const uint64_t entries = axleDriveEntries(ld);
      // Zero axles must be ruled out before the remainder is taken, as dividing by zero is
      // undefined. With 2 axles, 7 entries leave 1 over and are reported.
      if (axles == 0)
        out.push_back({path, name + " has no axle"});
      else if (entries % axles != 0)
        out.push_back({path, name + "'s " + n(entries) + " axle drive entries do not divide into " +
                                 n(axles) + " axles"});
      if (entries > drives.size())
        out.push_back({path, name + " has " + n(entries) + " axle drive entries on an array of " +
                                 n(drives.size()) + " drives"});
      const auto start = sectors(ld, "extent_start");
      const auto size = sectors(ld, "extent_size");
      // Without both start and size the extent checks are skipped, and later logical drives are
      // not compared with this one.
      if (!start || !size) continue;
      // The sum is capped at UINT64_MAX; a wrapped end would be small and slip past the checks
      // below.
      const uint64_t end = *size > UINT64_MAX - *start ? UINT64_MAX : *start + *size;
      const std::string extent = "extent of " + n(*size) + " sectors from sector " + n(*start);
      std::string past;
      for (size_t d = 0; d < drives.size(); ++d) {
        const auto configurable = sectors(drives[d], "configurable_size");
        // end is one past the last sector, so an extent ending exactly at the configurable size
        // fits.
        if (configurable && end > *configurable)
          past += (past.empty() ? "" : ", ") + n(member(drives[d], "id").value_or(0)) + " (" +
                  n(*configurable) + " sectors)";
      }
      if (!past.empty())
        out.push_back(
            {path, name + "'s " + extent + " runs past the configurable size of drive " + past});
      // Only earlier extents of the same array are compared, so each pair is tested once. Extents
      // 0 to 100 and 100 to 200 merely touch and pass; empty ones never overlap.
      for (const Extent &e : extents)
        if (*size != 0 && e.end > e.start && *start < e.end && e.start < end)
          out.push_back({path, name + "'s " + extent + " overlaps logical drive " + n(e.id) + " (" +
                                   e.path + ", " + n(e.end - e.start) + " sectors from sector " +
                                   n(e.start) + ")"});
      extents.push_back({*start, end, id.value_or(0), path});
    }
  }
  return out;
}

}  // namespace tool_checks
