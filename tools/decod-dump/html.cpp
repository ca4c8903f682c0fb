// SPDX-License-Identifier: MIT
// The HTML report: one self-contained page (inline CSS and SVG, no script, nothing fetched) with a
// drawing of each disk array, the enclosure as a board, events as a time line and every other
// kind as the tables of its fields. Every shape carries a <title> with its numbers.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "findings.hpp"
#include "input.hpp"
#include "kinds.hpp"
#include "output.hpp"
#include "render.hpp"
#include "report.hpp"

namespace dump {

namespace {

// The class names are tied to code: conditionClass returns ok, warn and bad, and HtmlReport::note
// builds "sev-" plus severityName, so a renamed severity loses its colour here unless its rule is
// renamed too.
constexpr const char *kStyle = R"(
body{font:14px/1.4 sans-serif;margin:1.5em;color:#222;background:#fff}
h1{font-size:1.5em}h2{font-size:1.2em;margin:1.6em 0 .4em;border-bottom:1px solid #ccc}
h3{font-size:1em;margin:1em 0 .3em}
table{border-collapse:collapse;margin:.3em 0}
th,td{border:1px solid #ccc;padding:2px 6px;text-align:left;vertical-align:top}
th{background:#f3f3f3;font-weight:600}
.error{background:#fde8e8;border:1px solid #d33;padding:.4em;color:#900}
.badge{display:inline-block;padding:1px 8px;border-radius:9px;color:#fff;font-weight:600}
.ok{background:#2e7d32}.warn{background:#d98200}.bad{background:#c62828}
.legend span{display:inline-block;margin-right:1em}
svg text{font:12px sans-serif}
details{margin:.4em 0}
svg.array,svg.enclosure,svg.events,svg.spares{max-width:100%;height:auto}
.findings li{margin:.15em 0}.findings .sev{display:inline-block;min-width:6em;font-weight:600}
.sev-array .sev,.sev-drive .sev,.sev-failed .sev{color:#c62828}
.sev-enclosure .sev,.sev-activity .sev,.sev-warning .sev{color:#b06800}
nav.toc ol{columns:2;margin:.2em 0}
.scroll,.summary pre{overflow-x:auto;max-width:100%}
.added{background:#e6f4ea}.removed{background:#fde8e8}.changed{background:#fff6db}
)";

// Fill colours of the logical drives, by position in the array.
constexpr const char *kLdColours[] = {"#4e79a7", "#59a14f", "#9c755f", "#b07aa1",
                                      "#76b7b2", "#edc948", "#ff9da7", "#bab0ac"};

// The format may hold up to four conversions, all for doubles; the arguments it does not use are
// ignored. Text beyond 127 characters is cut off.
std::string fmt(const char *format, double a, double b = 0, double c = 0, double d = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// A capacity that is missing or has no byte count is 0, so the shapes drawn from it get no width
// instead of stopping the report.
uint64_t bytesOf(const Json &capacity) {
  return capacity.is_object() && capacity.contains("bytes") ? capacity["bytes"].get<uint64_t>() : 0;
}

// Leading blanks of a padded text are dropped, so that it can stand inside a sentence or a label.
// A text of blanks alone becomes empty, and a missing one is "?".
std::string sizeText(const Json &capacity) {
  if (!capacity.is_object() || !capacity.contains("text")) return "?";
  std::string t = capacity["text"].get<std::string>();
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

// "100GB (107374182400 bytes)": a capacity with its exact number, as titles give it.
std::string sizeWithBytes(const Json &capacity) {
  return sizeText(capacity) + " (" + std::to_string(bytesOf(capacity)) + " bytes)";
}

// Escapes its argument, so callers pass raw text; text escaped beforehand would show its entities.
std::string title(const std::string &text) { return "<title>" + htmlEscape(text) + "</title>"; }

// ---- every kind: the fields as tables -------------------------------------------------------

void fieldsTable(std::string &out, const Json &object);

// A list of records is a table with a column per member, in the order the members first appear
// in the list: each record adds the members the ones before it lacked.
void addColumns(std::vector<std::string> &columns, const Json &item) {
  // Records {id, size} and {id, state} give the columns id, size, state. An item that is no object
  // adds none.
  if (item.is_object())
    for (const auto &member : item.items())
      if (std::find(columns.begin(), columns.end(), member.key()) == columns.end())
        columns.push_back(member.key());
}

// Leaves the table open: the rows follow, and whoever asked for the head writes the closing tag,
// valueCell for a whole list and FieldsWriter for a streamed one.
void recordsHead(std::string &out, const std::vector<std::string> &columns) {
  out += "<table class=\"records\"><tr>";
  for (const std::string &c : columns) out += "<th>" + htmlEscape(fieldLabel(c)) + "</th>";
  out += "</tr>";
}

void valueCell(std::string &out, const std::string &key, const Json &value);

// A member the record lacks still gets its empty cell, which keeps the later cells under their own
// headings.
void recordRow(std::string &out, const Json &item, const std::vector<std::string> &columns) {
  out += "<tr>";
  for (const std::string &c : columns) {
    out += "<td>";
    if (item.is_object() && item.contains(c)) valueCell(out, c, item[c]);
    out += "</td>";
  }
  out += "</tr>";
}

// Picks the form by the value's shape, and the order of the tests matters: a flag word's text goes
// before its plain value. Objects recurse through fieldsTable, so nested records become nested
// tables.
void valueCell(std::string &out, const std::string &key, const Json &value) {
  if (!flagWordText(key, value).empty()) {
    out += htmlEscape(flagWordText(key, value));
  } else if (isInlineValue(value)) {
    out += htmlEscape(inlineText(value));
  } else if (value.is_object()) {
    fieldsTable(out, value);
  } else if (value.is_array() && std::all_of(value.begin(), value.end(),
                                             [](const Json &v) { return isInlineValue(v); })) {
    // An empty list ends up here too, since all_of holds for no elements, and is written as
    // "none". FieldsWriter::end and close write the same word for an empty streamed list.
    std::string joined;
    for (const Json &v : value) joined += (joined.empty() ? "" : ", ") + inlineText(v);
    out += htmlEscape(value.empty() ? "none" : joined);
  } else {
    // A list of records: one row each, a column per member.
    std::vector<std::string> columns;
    // A pass of its own before the rows: the head is written first, and the last record may still
    // add a column.
    for (const Json &item : value) addColumns(columns, item);
    recordsHead(out, columns);
    for (const Json &item : value) recordRow(out, item, columns);
    out += "</table>";
  }
}

// Leaves the cell and the row open for the value; the caller closes both.
void fieldRowHead(std::string &out, const std::string &key) {
  out += "<tr><th>" + htmlEscape(fieldLabel(key)) + "</th><td>";
}

void fieldsTable(std::string &out, const Json &object) {
  out += "<table class=\"fields\">";
  for (const auto &member : object.items()) {
    fieldRowHead(out, member.key());
    valueCell(out, member.key(), member.value());
    out += "</td></tr>";
  }
  out += "</table>";
}

// ---- disk arrays ----------------------------------------------------------------------------

const char *conditionClass(const std::string &condition, const std::string &text) {
  // The condition decides before the text does. Anything but "OK", also the empty string of a
  // missing status, is bad; condition "OK" with another text is a warning, and only "OK" in both
  // is ok.
  if (condition != "OK") return "bad";
  return text == "OK" ? "ok" : "warn";
}

// The overlaps between the extents of an array's logical drives, in bytes: what the drawing
// cross-hatches in red.
struct Overlap {
  std::string first, second;  // the logical drive IDs
  // A half-open byte range on each drive: `end` is the first byte behind the overlap, so end -
  // start is its length.
  uint64_t start, end;
};

// Compares each pair of logical drives once, so three that share a range give three overlaps.
// Extents are half-open: 0 to 100 and 100 to 200 merely touch and give none, while 0 to 100 and 80
// to 200 give 80 to 100, which is 20 bytes. An extent of size 0 overlaps nothing.
std::vector<Overlap> overlapsOf(const Json &lds) {
  std::vector<Overlap> out;
  for (size_t i = 0; i < lds.size(); ++i)
    for (size_t j = i + 1; j < lds.size(); ++j) {
      const uint64_t a0 = bytesOf(lds[i].value("extent_start", Json()));
      const uint64_t a1 = a0 + bytesOf(lds[i].value("extent_size", Json()));
      const uint64_t b0 = bytesOf(lds[j].value("extent_start", Json()));
      const uint64_t b1 = b0 + bytesOf(lds[j].value("extent_size", Json()));
      if (std::max(a0, b0) < std::min(a1, b1))
        out.push_back({std::to_string(lds[i].value("id", 0)), std::to_string(lds[j].value("id", 0)),
                       std::max(a0, b0), std::min(a1, b1)});
    }
  return out;
}

// Draws one row per drive and repeats the array's free fragments, extents and overlaps in each,
// because the document gives them once for the whole array. SVG paints in document order, so
// within a row the drive comes first, then free space, extents and overlaps, each over the ones
// before.
void arrayDrawing(std::string &out, const Json &array, size_t index, const std::string &anchor) {
  const Json drives = array.value("drives", Json::array());
  const Json lds = array.value("logical_drives", Json::array());
  const Json fragments = array.value("free_fragments", Json::array());
  const Json status = array.value("status", Json::object());
  const std::string statusText = status.value("text", "unknown");
  const std::string cls = conditionClass(status.value("condition", ""), statusText);

  out += "<h3 id=\"" + anchor + "\">Disk array " + std::to_string(index) + " <span class=\"badge " +
         cls + "\">" + htmlEscape(statusText) + "</span></h3>";
  // Starts at 1, not 0, because the scale divides by it: an array with no drives or with unknown
  // sizes would otherwise divide by zero.
  uint64_t widest = 1;
  for (const Json &d : drives)
    widest = std::max(widest, bytesOf(d.value("configurable_size", Json())));
  const double labelWidth = 190, barWidth = 680, rowHeight = 30, gap = 12, top = 8;
  // All rows share one scale, so that bar lengths compare across drives. With a widest drive of
  // 200 GB, one of 100 GB is 340 units long, half of 680.
  const double scale = barWidth / static_cast<double>(widest);
  // Each row takes its height and the gap, 42 units: three drives give 8 + 126 + 10 = 144.
  const double height = top + static_cast<double>(drives.size()) * (rowHeight + gap) + 10;
  const double width = labelWidth + barWidth + 20;
  // The drawing scales to the page: its own units are those of a 900-unit wide picture.
  out +=
      "<svg class=\"array\" role=\"img\" xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" "
      "viewBox=\"0 0 " +
      fmt("%.0f %.0f", width, height) + "\" preserveAspectRatio=\"xMinYMin meet\">";
  const std::vector<Overlap> overlaps = overlapsOf(lds);
  // Starts from the widest, so that equal drives, or none at all, leave the two the same and the
  // legend says nothing of space beyond the smallest drive.
  uint64_t narrowest = widest;
  for (const Json &d : drives)
    narrowest = std::min(narrowest, bytesOf(d.value("configurable_size", Json())));
  out += title("Disk array " + std::to_string(index) + ": " + std::to_string(drives.size()) +
               " drives, " + std::to_string(lds.size()) + " logical drives, status " + statusText);
  double y = top;
  for (const Json &d : drives) {
    const std::string id = std::to_string(d.value("id", 0));
    const std::string state = d.value("member_state_text", "unknown");
    const bool pfa = d.value("predictive_failure", false);
    const Json configurable = d.value("configurable_size", Json());
    const double w = static_cast<double>(bytesOf(configurable)) * scale;
    // States other than online and rebuilding are drawn in red, also "unknown", which is used when
    // the record has no state text. The upper-case mark beside the drive's name repeats the state,
    // so colour is not the only sign of it.
    const char *stroke = state == "online" ? "#555" : state == "rebuilding" ? "#d98200" : "#c62828";
    std::string mark = state == "online" ? "" : " " + state;
    for (char &c : mark) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += "<g class=\"drive-row\">";
    out += "<text x=\"0\" y=\"" + fmt("%.0f", y + 19) + "\"" +
           (state == "online" ? "" : std::string(" fill=\"") + stroke + "\" font-weight=\"bold\"") +
           ">Drive " + id + htmlEscape(mark) + (pfa ? " PFA" : "") + "</text>";
    // The width is rounded to hundredths of a unit; `data-bytes` keeps the exact count beside it
    // for whoever reads the page by its attributes.
    out += "<rect class=\"drive drive-" + htmlEscape(state) + "\" data-drive=\"" + id +
           "\" data-bytes=\"" + std::to_string(bytesOf(configurable)) + "\" x=\"" +
           fmt("%.2f", labelWidth) + "\" y=\"" + fmt("%.0f", y) + "\" width=\"" + fmt("%.2f", w) +
           "\" height=\"" + fmt("%.0f", rowHeight) + "\" fill=\"#e6e6e6\" stroke=\"" + stroke +
           "\" stroke-width=\"" + (state == "online" ? "1" : "3") + "\"" +
           (state == "failed" ? " stroke-dasharray=\"6 3\"" : "") + ">" +
           title("Drive " + id + ": " + state + (pfa ? ", predictive failure" : "") +
                 "; configurable " + sizeWithBytes(configurable) + "; physical " +
                 sizeWithBytes(d.value("physical_size", Json())) + "; free " +
                 sizeWithBytes(d.value("free_size", Json()))) +
           "</rect>";
    // `start` and `length` are read without a default, unlike the other members here, so each
    // fragment in the list must have both.
    for (const Json &f : fragments) {
      const double fx = labelWidth + static_cast<double>(bytesOf(f["start"])) * scale;
      const double fw = static_cast<double>(bytesOf(f["length"])) * scale;
      out += "<rect class=\"free\" data-drive=\"" + id + "\" data-bytes=\"" +
             std::to_string(bytesOf(f["length"])) + "\" x=\"" + fmt("%.2f", fx) + "\" y=\"" +
             fmt("%.0f", y + 4) + "\" width=\"" + fmt("%.2f", fw) + "\" height=\"" +
             fmt("%.0f", rowHeight - 8) + "\" fill=\"url(#free)\" stroke=\"#2e7d32\">" +
             title("Free on drive " + id + ": " + sizeWithBytes(f["length"]) + " from " +
                   sizeText(f["start"])) +
             "</rect>";
    }
    // Starts again at 0 for each row, and the legend counts the same way, so a logical drive has
    // one colour throughout the array. There are eight colours: the ninth drive gets the first one
    // again.
    size_t colour = 0;
    for (const Json &ld : lds) {
      const std::string ldId = std::to_string(ld.value("id", 0));
      const Json start = ld.value("extent_start", Json());
      const Json size = ld.value("extent_size", Json());
      const double x = labelWidth + static_cast<double>(bytesOf(start)) * scale;
      const double lw = static_cast<double>(bytesOf(size)) * scale;
      const std::string level = ld.contains("raid_level_text")
                                    ? ld["raid_level_text"].get<std::string>()
                                    : "RAID level not in the capture";
      out += "<rect class=\"extent\" data-drive=\"" + id + "\" data-ld=\"" + ldId +
             "\" data-bytes=\"" + std::to_string(bytesOf(size)) + "\" x=\"" + fmt("%.2f", x) +
             "\" y=\"" + fmt("%.0f", y) + "\" width=\"" + fmt("%.2f", lw) + "\" height=\"" +
             fmt("%.0f", rowHeight) + "\" fill=\"" + kLdColours[colour % 8] +
             "\" stroke=\"#fff\">" +
             title("Logical drive " + ldId + " on drive " + id + ": " + level + "; extent " +
                   sizeWithBytes(size) + " from " + sizeText(start) + "; " +
                   std::to_string(ld.value("axle_count", 0)) + " axles") +
             "</rect>";
      // The label as far as it fits: ID and size, the ID alone, or nothing (the title says all).
      std::string label = "LD " + ldId + " " + sizeText(size);
      // Reckons 6.8 units a character and 8 for the margins. "LD 1 100GB" has 10 characters and
      // needs 76 units, "LD 1" needs 35.2: an extent 50 units wide shows just the ID, and one 30
      // units wide shows no label.
      if (lw < 6.8 * static_cast<double>(label.size()) + 8) label = "LD " + ldId;
      if (lw >= 6.8 * static_cast<double>(label.size()) + 8)
        out += "<text x=\"" + fmt("%.2f", x + 4) + "\" y=\"" + fmt("%.0f", y + 19) +
               "\" fill=\"#fff\">" + htmlEscape(label) + "</text>";
      ++colour;
    }
    // Drawn last in the row, or the extents would cover the hatching.
    for (const Overlap &o : overlaps) {
      const double ox = labelWidth + static_cast<double>(o.start) * scale;
      const double ow = static_cast<double>(o.end - o.start) * scale;
      out += "<rect class=\"overlap\" data-drive=\"" + id + "\" data-ld=\"" + o.first + " " +
             o.second + "\" data-bytes=\"" + std::to_string(o.end - o.start) + "\" x=\"" +
             fmt("%.2f", ox) + "\" y=\"" + fmt("%.0f", y) + "\" width=\"" + fmt("%.2f", ow) +
             "\" height=\"" + fmt("%.0f", rowHeight) +
             "\" fill=\"url(#overlap)\" stroke=\"#c62828\" stroke-width=\"2\">" +
             title("Logical drives " + o.first + " and " + o.second + " overlap on drive " + id +
                   ": " + std::to_string(o.end - o.start) + " bytes from byte " +
                   std::to_string(o.start)) +
             "</rect>";
    }
    out += "</g>";
    y += rowHeight + gap;
  }
  out += "</svg>";

  out += "<p class=\"legend\">";
  // Walks the logical drives in the order of the rows above; another order here would match texts
  // with the wrong colours.
  size_t colour = 0;
  for (const Json &ld : lds) {
    const std::string text = "LD " + std::to_string(ld.value("id", 0)) + ": " +
                             sizeText(ld.value("extent_size", Json())) + " per drive, from " +
                             sizeText(ld.value("extent_start", Json()));
    out += std::string(
               "<span><svg width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\" fill=\"") +
           kLdColours[colour++ % 8] + "\">" + title("Colour of " + text) + "</rect></svg> " +
           htmlEscape(text) + "</span>";
  }
  out +=
      "<span><svg width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\" fill=\"url(#free)\" "
      "stroke=\"#2e7d32\"><title>Hatching of free space</title></rect></svg> free</span>";
  // Explains the grey that stays visible on the larger drives, and is left out when all drives
  // have the same configurable size.
  if (narrowest < widest)
    out +=
        "<span><svg width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\" "
        "fill=\"#e6e6e6\" stroke=\"#555\"><title>Grey of unconfigurable space</title></rect></svg> "
        "beyond the smallest drive: configurable on this drive, but the array lays out no extent "
        "there</span>";
  if (!overlaps.empty())
    out +=
        "<span><svg width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\" "
        "fill=\"url(#overlap)\" stroke=\"#c62828\"><title>Cross-hatching of overlapping "
        "extents</title></rect></svg> extents that overlap: the configuration cannot be "
        "true</span>";
  out +=
      "<span>Extents are drawn on every drive of the array; the configuration record names "
      "no RAID level.</span></p>";

  if (array.contains("largest_logical_drive")) {
    out +=
        "<table class=\"largest\"><tr><th>RAID level</th><th>axles</th><th>largest logical "
        "drive</th><th>per drive</th><th>physical</th></tr>";
    for (const Json &l : array["largest_logical_drive"])
      out += "<tr><td>" + htmlEscape(l.value("name", "")) + "</td><td>" +
             std::to_string(l.value("axles", 0)) + "</td><td>" +
             htmlEscape(sizeText(l.value("logical_size", Json()))) + "</td><td>" +
             htmlEscape(sizeText(l.value("partition_size", Json()))) + "</td><td>" +
             htmlEscape(sizeText(l.value("physical_size", Json()))) + "</td></tr>";
    out += "</table>";
  }
}

// ---- enclosure ------------------------------------------------------------------------------

const char *stateFill(const std::string &text) {
  // The normal test goes first, then the two words, matched with their capitals, give red. Any
  // other text is amber, and so is the empty one of an element that has no status text.
  if (normalElement(text)) return "#2e7d32";
  if (text.find("Malfunction") != std::string::npos || text.find("Fail") != std::string::npos)
    return "#c62828";
  return "#d98200";
}

void enclosureBoard(std::string &out, const Json &doc) {
  struct Tile {
    std::string group, name, value, fill, titleText;
  };
  // The tiles are gathered before anything is drawn, because the picture's height and its title
  // need their number.
  std::vector<Tile> tiles;
  for (const Json &f : doc.value("fans", Json::array())) {
    const std::string s = f.value("status_text", "");
    const std::string rpm = std::to_string(f.value("speed_rpm", 0)) + " rpm";
    const std::string word = f.contains("status") ? " (status " + f["status"].dump() + ")" : "";
    // A normal fan shows its speed alone. Any other has its status in front of the speed, so the
    // reason for the tile's colour can be read on the tile itself.
    tiles.push_back({"fan", "Fan " + std::to_string(f.value("index", 0)),
                     normalElement(s) ? rpm : s + ", " + rpm, stateFill(s),
                     "Fan " + std::to_string(f.value("index", 0)) + ": " + s + word + ", " + rpm});
  }
  for (const Json &p : doc.value("power_supplies", Json::array())) {
    const std::string s = p.value("status_text", "");
    tiles.push_back({"power", "Power " + std::to_string(p.value("index", 0)), s, stateFill(s),
                     "Power supply " + std::to_string(p.value("index", 0)) + ": " + s});
  }
  // A threshold missing from the document becomes 1000 degrees, which leaves a lower reading green
  // instead of judging it against 0.
  const int warning = doc.contains("temperature_warning")
                          ? doc["temperature_warning"].value("celsius", 1000)
                          : 1000;
  const int critical = doc.contains("temperature_critical")
                           ? doc["temperature_critical"].value("celsius", 1000)
                           : 1000;
  for (const Json &t : doc.value("temperatures", Json::array())) {
    const int c = t.value("celsius", 0);
    // The critical limit is tested first, and reaching a limit is enough. With a warning at 50 and
    // critical at 60, 55 is amber and 60 is red; tested the other way round, 60 would stop at
    // amber.
    const char *fill = c >= critical ? "#c62828" : c >= warning ? "#d98200" : "#2e7d32";
    tiles.push_back({"sensor", "Sensor " + std::to_string(t.value("index", 0)), t.value("text", ""),
                     fill,
                     "Temperature sensor " + std::to_string(t.value("index", 0)) + ": " +
                         t.value("text", "") + " (warning at " + std::to_string(warning) +
                         "C, critical at " + std::to_string(critical) + "C)"});
  }
  for (const Json &v : doc.value("voltages", Json::array()))
    tiles.push_back(
        {"voltage", "Voltage " + std::to_string(v.value("index", 0)), v.value("text", ""),
         "#4e79a7",
         "Voltage sensor " + std::to_string(v.value("index", 0)) + ": " + v.value("text", "")});
  // The controller's sensor has thresholds of its own; the enclosure's limits above do not apply
  // to it.
  if (doc.contains("controller_temperature")) {
    const Json &t = doc["controller_temperature"];
    const int c = t.value("celsius", 0);
    const int w = doc.contains("controller_temperature_warning")
                      ? doc["controller_temperature_warning"].value("celsius", 1000)
                      : 1000;
    const int k = doc.contains("controller_temperature_critical")
                      ? doc["controller_temperature_critical"].value("celsius", 1000)
                      : 1000;
    tiles.push_back({"sensor", "Controller", t.value("text", ""),
                     c >= k   ? "#c62828"
                     : c >= w ? "#d98200"
                              : "#2e7d32",
                     "Controller temperature: " + t.value("text", "") + " (warning at " +
                         std::to_string(w) + "C, critical at " + std::to_string(k) + "C)"});
  }
  const double tileW = 130, tileH = 54, perRow = 6;
  // Integer division rounded up: 13 tiles give (13 + 5) / 6 = 3 rows. An enclosure without
  // elements still gets one row, so the picture never has a height of 0.
  const double rows = std::max(1.0, static_cast<double>((tiles.size() + 5) / 6));
  out += "<svg class=\"enclosure\" role=\"img\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         fmt("%.0f", perRow * (tileW + 10)) + "\" height=\"" + fmt("%.0f", rows * (tileH + 10)) +
         "\" viewBox=\"0 0 " + fmt("%.0f %.0f", perRow * (tileW + 10), rows * (tileH + 10)) + "\">";
  out += title("Enclosure: " + std::to_string(tiles.size()) + " elements");
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Fills the rows from left to right: tile 7, counted from 0, is in column 1 of row 1, at x 140
    // and y 64. The 6 here and in the row count must stay equal to `perRow`, which sets the
    // picture's width.
    const double x = static_cast<double>(i % 6) * (tileW + 10);
    const double y = static_cast<double>(i / 6) * (tileH + 10);
    const Tile &t = tiles[i];
    out += "<g class=\"element " + t.group + "\"><rect x=\"" + fmt("%.0f", x) + "\" y=\"" +
           fmt("%.0f", y) + "\" rx=\"6\" width=\"" + fmt("%.0f", tileW) + "\" height=\"" +
           fmt("%.0f", tileH) + "\" fill=\"" + t.fill + "\">" + title(t.titleText) +
           "</rect><text x=\"" + fmt("%.0f", x + 8) + "\" y=\"" + fmt("%.0f", y + 20) +
           "\" fill=\"#fff\" font-weight=\"bold\">" + htmlEscape(t.name) + "</text><text x=\"" +
           fmt("%.0f", x + 8) + "\" y=\"" + fmt("%.0f", y + 40) + "\" fill=\"#fff\">" +
           htmlEscape(t.value) + "</text></g>";
  }
  out += "</svg>";
}

// ---- events ---------------------------------------------------------------------------------

// The time line is as wide as its events: its head needs their count before the first of them.
constexpr double kEventStep = 150;

// Leaves the svg element open for the events; the caller closes it, whether they come from a whole
// document or from a replay.
void timelineHead(std::string &out, uint64_t count) {
  const double height = 90;
  // Ten events take 40 + 1500 = 1540 units. Up to one event the minimum of 300 holds.
  const double width = std::max(300.0, 40 + kEventStep * static_cast<double>(count));
  out += "<svg class=\"events\" role=\"img\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         fmt("%.0f", width) + "\" height=\"" + fmt("%.0f", height) + "\" viewBox=\"0 0 " +
         fmt("%.0f %.0f", width, height) + "\">";
  out += title("Events: " + std::to_string(count) + ", oldest first by record number");
  out += "<line x1=\"10\" y1=\"30\" x2=\"" + fmt("%.0f", width - 10) +
         "\" y2=\"30\" stroke=\"#888\"/>";
}

// The event at position `at` of the list.
void timelineEvent(std::string &out, const Json &e, uint64_t at) {
  // Places the event by its position in the list and not by its time or index, so the steps are
  // even: position 0 is at 30, position 2 at 330.
  const double x = 30 + kEventStep * static_cast<double>(at);
  // The layout gives each event a class, not a severity: the colour tells the classes apart.
  const int cls = e.value("event_class", 0);
  // Classes eight apart share a colour. The cast to an unsigned type comes before the remainder,
  // so even a negative class gives an index from 0 to 7.
  const std::string fill = kLdColours[static_cast<size_t>(cls) % 8];
  const std::string text = "Event " + std::to_string(e.value("index", 0)) + ": class " +
                           std::to_string(cls) + ", code " +
                           std::to_string(e.value("event_code", 0)) + ", " + e.value("device", "");
  out += "<g class=\"event\"><circle cx=\"" + fmt("%.0f", x) + "\" cy=\"30\" r=\"9\" fill=\"" +
         fill + "\">" + title(text) + "</circle><text x=\"" + fmt("%.0f", x - 20) +
         "\" y=\"60\">#" + std::to_string(e.value("index", 0)) + " " +
         htmlEscape(e.value("device", "")) + "</text><text x=\"" + fmt("%.0f", x - 20) +
         "\" y=\"76\">class " + std::to_string(cls) + " code " +
         std::to_string(e.value("event_code", 0)) + "</text></g>";
}

// The form for a document that holds its list. It shares timelineHead and timelineEvent with the
// replayed form in captureSection, so both draw the same picture; a change to the drawing belongs
// in those two.
void eventTimeline(std::string &out, const Json &doc) {
  const Json events = doc.value("events", Json::array());
  timelineHead(out, events.size());
  uint64_t at = 0;
  for (const Json &e : events) timelineEvent(out, e, at++);
  out += "</svg>";
}

// ---- spares ---------------------------------------------------------------------------------

void spareBoard(std::string &out, const Json &doc) {
  const Json spares = doc.value("spares", Json::array());
  // Each spare takes 230 units: a box of 220 and a gap of 10. The minimum keeps room for the
  // picture when there are no spares.
  const double boardWidth = std::max(200.0, 230.0 * static_cast<double>(spares.size()));
  out += "<svg class=\"spares\" role=\"img\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         fmt("%.0f", boardWidth) + "\" height=\"60\" viewBox=\"0 0 " + fmt("%.0f", boardWidth) +
         " 60\">";
  out += title("Spares: " + std::to_string(spares.size()));
  double x = 0;
  for (const Json &s : spares) {
    std::string arrays;
    for (const Json &a : s.value("array_ids", Json::array()))
      arrays += (arrays.empty() ? "" : ", ") + a.dump();
    // A spare that lists no arrays says nothing of them in its title and is labelled "any array"
    // on the board.
    const std::string text = "Spare at offset " + std::to_string(s.value("offset", 0)) + ": " +
                             s.value("spare_type_text", "") +
                             (arrays.empty() ? "" : ", for arrays " + arrays);
    out += "<g class=\"spare\"><rect x=\"" + fmt("%.0f", x) +
           "\" y=\"4\" width=\"220\" height=\"44\" rx=\"6\" "
           "fill=\"#e8eef7\" stroke=\"#4e79a7\" stroke-dasharray=\"5 3\">" +
           title(text) + "</rect><text x=\"" + fmt("%.0f", x + 8) +
           "\" y=\"22\">Spare: " + htmlEscape(s.value("spare_type_text", "")) +
           "</text><text x=\"" + fmt("%.0f", x + 8) + "\" y=\"40\">" +
           htmlEscape(arrays.empty() ? "any array" : "arrays " + arrays) + "</text></g>";
    x += 230;
  }
  out += "</svg>";
}

// `index` is the capture's position in the report, the same in both passes. The contents and the
// findings link to this id, and a finding adds its own part: "c2" and "-a0" make "c2-a0", the
// heading of that capture's first array.
std::string captureAnchor(size_t index) { return "c" + std::to_string(index); }

// The page as it is made, handed to the output in blocks: a section of 400,000 events is written
// as its records come, never held whole.
class Pending {
 public:
  explicit Pending(std::function<void(const std::string &)> to) : to_(std::move(to)) {}
  // Open to the functions above, which append to it directly. Nothing is written on destruction,
  // so whoever owns the object must call flush() at the end or lose the last part of the text.
  std::string text;
  // Called between records, where a long list can be cut: from 64 KiB on the text is handed over,
  // so memory stays bounded by that and one record.
  void mayFlush() {
    if (text.size() >= (64u << 10)) flush();
  }
  void flush() {
    to_(text);
    text.clear();
  }

 private:
  std::function<void(const std::string &)> to_;
};

// Decodes a capture whose long list the first pass did not keep once more, handing the list's
// records to the sink; returns the document, the list left as a placeholder.
using Replay = std::function<Json(RecordSink &)>;

// The first replay: the key, count and columns of the list, which the time line's width and the
// table's head need before the first record is written.
// An item of a grouped list ({head..., inner: [records]}) adds its head's members and the inner
// list's to the columns, and its records give the columns of its own inner table: kept once for
// each different set, with the set's number for each item.
class ListShape : public RecordSink {
 public:
  void begin(const Json &, const std::string &k) override { key = k; }
  void record(const Json &r) override {
    addColumns(columns, r);
    ++count;
  }
  void end() override {}
  // The inner list's name is added as a column behind the head's members, although the head does
  // not hold it; FieldsWriter::open looks it up to know where the inner table goes.
  void open(const Json &head, const std::string &inner) override {
    addColumns(columns, head);
    addColumns(columns, Json{{inner, Json::array()}});
    ++count;
    current_.clear();
  }
  void inner(const Json &r) override { addColumns(current_, r); }
  // Looks for the finished item's columns among the sets seen so far and adds them if they are
  // new. Three items with inner columns {a, b}, {a, b} and {a} leave two sets and `innerOf` 0, 0,
  // 1. An item with no inner records has the empty set.
  void close() override {
    auto it = std::find(innerSets.begin(), innerSets.end(), current_);
    if (it == innerSets.end()) it = innerSets.insert(innerSets.end(), current_);
    innerOf.push_back(static_cast<uint32_t>(it - innerSets.begin()));
  }
  std::string key;
  std::vector<std::string> columns;
  uint64_t count = 0;
  std::vector<std::vector<std::string>> innerSets;
  std::vector<uint32_t> innerOf;  // per item of a grouped list, its inner columns in innerSets

 private:
  std::vector<std::string> current_;
};

class TimelineWriter : public RecordSink {
 public:
  explicit TimelineWriter(Pending &page) : page_(page) {}
  void begin(const Json &, const std::string &) override {}
  void record(const Json &r) override {
    timelineEvent(page_.text, r, at_++);
    page_.mayFlush();
  }
  void end() override {}

 private:
  Pending &page_;
  uint64_t at_ = 0;
};

// The fields table of a document whose list streams: the members before the list, its records
// as rows under the columns the first replay found, then (finish) the members after it. The
// same bytes as fieldsTable of the whole document, whose lists are lists of records.
class FieldsWriter : public RecordSink {
 public:
  // Holds references to the page and to the shape, not copies: both must outlive the writer, and
  // the shape must be complete, its replay finished, before the first record arrives.
  FieldsWriter(Pending &page, const ListShape &shape)
      : page_(page), columns_(shape.columns), shape_(shape) {}
  void begin(const Json &doc, const std::string &k) override {
    page_.text += "<table class=\"fields\">";
    for (const auto &member : doc.items()) {
      fieldRowHead(page_.text, member.key());
      valueCell(page_.text, member.key(), member.value());
      page_.text += "</td></tr>";
    }
    // Kept for finish(), which has to find the list's place again in the complete document.
    key_ = k;
    fieldRowHead(page_.text, k);
  }
  void record(const Json &r) override {
    // The head waits for the first record, because an empty list must read "none" with no table
    // around it; end() tells the two cases apart by the same counter.
    if (rows_++ == 0) recordsHead(page_.text, columns_);
    recordRow(page_.text, r, columns_);
    page_.mayFlush();
  }
  void end() override { page_.text += rows_ == 0 ? "none</td></tr>" : "</table></td></tr>"; }
  // A grouped item is a row whose inner list's cell is a table of its records.
  void open(const Json &head, const std::string &inner) override {
    if (rows_++ == 0) recordsHead(page_.text, columns_);
    // Copied, since the head is needed twice: for the cells in front of the inner table now, and
    // in close() for those behind it, after the inner records have gone by.
    head_ = head;
    at_ =
        static_cast<size_t>(std::find(columns_.begin(), columns_.end(), inner) - columns_.begin());
    page_.text += "<tr>";
    cells(0, at_);
    page_.text += "<td>";
    inners_ = 0;
  }
  void inner(const Json &r) override {
    // The item's number leads to the columns the first replay found for it, so both replays must
    // give the items in the same order. at() throws if this one has more items than the first.
    const std::vector<std::string> &columns = shape_.innerSets.at(shape_.innerOf.at(item_));
    if (inners_++ == 0) recordsHead(page_.text, columns);
    recordRow(page_.text, r, columns);
    page_.mayFlush();
  }
  void close() override {
    page_.text += inners_ == 0 ? "none</td>" : "</table></td>";
    cells(at_ + 1, columns_.size());
    page_.text += "</tr>";
    // Moves on only after the item's last inner record, because inner() looks up its columns by
    // this number.
    ++item_;
  }
  // `doc` is the whole document with a placeholder for the list. begin() has written the members
  // in front of the list, and the records stand for the list itself, so writing starts behind its
  // key. `past` is set after the test, which keeps the placeholder off the page.
  void finish(const Json &doc) {
    bool past = false;
    for (const auto &member : doc.items()) {
      if (past) {
        fieldRowHead(page_.text, member.key());
        valueCell(page_.text, member.key(), member.value());
        page_.text += "</td></tr>";
      }
      past = past || member.key() == key_;
    }
    page_.text += "</table>";
  }

 private:
  // The cells of the open item's head for columns [from, to).
  void cells(size_t from, size_t to) {
    for (size_t c = from; c < to && c < columns_.size(); ++c) {
      page_.text += "<td>";
      if (head_.contains(columns_[c])) valueCell(page_.text, columns_[c], head_[columns_[c]]);
      page_.text += "</td>";
    }
  }

  Pending &page_;
  const std::vector<std::string> &columns_;
  const ListShape &shape_;
  std::string key_;
  uint64_t rows_ = 0;
  Json head_;
  size_t at_ = 0, item_ = 0;
  uint64_t inners_ = 0;
};

// One capture's section. With `replay`, the outcome's document holds its long list as a
// placeholder only: the events time line and the fields table replay the capture for it.
void captureSection(Pending &page, const Outcome &o, size_t index, const Replay *replay) {
  // Remains valid across flushes: flush() empties this same string and does not replace it. Text
  // added through `out` and through `page.text` therefore keeps its order.
  std::string &out = page.text;
  const std::string anchor = captureAnchor(index);
  out += "<section class=\"capture\" id=\"" + anchor + "\" data-kind=\"" + htmlEscape(o.kind) +
         "\"><h2>" + htmlEscape(o.file) + " <small>(" +
         htmlEscape(o.kind.empty() ? "unknown kind" : o.kind) + ")</small></h2>";
  if (!o.decoded) {
    out += "<p class=\"error\">Not decoded: " + htmlEscape(o.error) + "</p></section>";
    return;
  }
  // A streamed capture is decoded once for the shape, once more for the time line if its list is
  // the events, and once for the fields table. Each replay starts from the first record.
  ListShape shape;
  if (replay != nullptr) {
    (*replay)(shape);
    // The notes the decoder took for the plausibility checks (16 bytes a record) are the first
    // pass's business: dropped, so that no two replays hold them at once.
    shape.streamed = StreamedList();
  }
  // Tells whether the kind has a picture. If it has, the fields go into a closed details element
  // under it; if not, the table is all there is to see and stays open. The test is repeated at the
  // end to close that element.
  bool drawn = true;
  // Goes by the member and not by the kind, so any document with disk arrays gets their drawings,
  // and this test goes before those of the kinds.
  if (o.doc.contains("disk_arrays")) {
    size_t i = 0;
    for (const Json &array : o.doc["disk_arrays"]) {
      arrayDrawing(out, array, i, anchor + "-a" + std::to_string(i));
      ++i;
    }
  } else if (o.kind == "enclosure") {
    enclosureBoard(out, o.doc);
  } else if (o.kind == "events" && replay != nullptr && shape.key == "events") {
    // The first replay supplied the count, which fixes the width of the picture before an event is
    // written; the second then writes the events one at a time.
    timelineHead(out, shape.count);
    TimelineWriter timeline(page);
    (*replay)(timeline);
    page.text += "</svg>";
  } else if (o.kind == "events") {
    eventTimeline(out, o.doc);
  } else if (o.kind == "spares") {
    spareBoard(out, o.doc);
  } else {
    drawn = false;
  }
  // Long values (hex, paths) scroll inside their own box, not the page.
  if (drawn) page.text += "<details><summary>All fields</summary>";
  page.text += "<div class=\"scroll\">";
  if (replay != nullptr) {
    FieldsWriter fields(page, shape);
    const Json doc = (*replay)(fields);
    // finish() looks for the key that begin() stored. If the replay never began a list there is no
    // such key and no open table, so the report stops here instead of closing a table that was not
    // started.
    if (!fields.begun) throw std::logic_error("a streamed capture decoded whole the second time");
    fields.finish(doc);
  } else {
    fieldsTable(page.text, o.doc);
  }
  page.text += "</div>";
  if (drawn) page.text += "</details>";
  page.text += "</section>";
}

}  // namespace

// Serves element text and attributes in double quotes. The single quote passes unchanged, so an
// attribute that takes escaped text must not be written in single quotes. Bytes above ASCII also
// pass as they are, and the page declares UTF-8.
std::string htmlEscape(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// The page around its body: the head with the style, and the hatchings every drawing uses.
std::string pageHead(const std::string &pageTitle) {
  // The two ids are what the drawings name in url(#free) and url(#overlap). Defining them once in
  // the page serves all arrays; the svg has no size and is positioned absolutely, so it takes no
  // room.
  const std::string patterns =
      "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\"><defs>"
      "<pattern id=\"free\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
      "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#fff\"/>"
      "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#2e7d32\" stroke-width=\"3\"/>"
      "</pattern>"
      "<pattern id=\"overlap\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">"
      "<rect width=\"8\" height=\"8\" fill=\"#fde8e8\"/>"
      "<path d=\"M0 0L8 8M8 0L0 8\" stroke=\"#c62828\" stroke-width=\"1.5\"/>"
      "</pattern></defs></svg>";
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
         htmlEscape(pageTitle) + "</title><style>" + kStyle + "</style></head><body>" + patterns +
         "<h1>" + htmlEscape(pageTitle) + "</h1>\n";
}

constexpr const char *kPageFoot = "\n</body></html>\n";

}  // namespace

// `body` goes in as markup, so the caller must have escaped the text in it. The title is raw text
// and is escaped by pageHead.
std::string htmlPage(const std::string &pageTitle, const std::string &body) {
  return pageHead(pageTitle) + body + kPageFoot;
}

// ---- the report, in two passes ------------------------------------------------------------------

HtmlReport::Spool::~Spool() {
  // The file comes from std::tmpfile, which removes it when it is closed.
  if (file_ != nullptr) std::fclose(file_);
}

// Collects up to 64 KiB in memory and opens a temporary file only when a list grows beyond that,
// so the many short lists of a report need none. Once `unspooled_` is set, the buffer simply
// grows.
void HtmlReport::Spool::add(const std::string &text) {
  buffer_ += text;
  if (buffer_.size() < (64u << 10) || unspooled_) return;
  if (file_ == nullptr) file_ = std::tmpfile();
  // Without a temporary file (a platform that refuses one), the lines stay in memory.
  if (file_ == nullptr) {
    unspooled_ = true;
    return;
  }
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    throw tool_files::WriteFailure(std::string("cannot write a temporary file of the report: ") +
                                   std::strerror(errno));
  // Emptied only after the write has succeeded. What the buffer holds is therefore always the part
  // behind the file's contents, which copyTo relies on.
  buffer_.clear();
}

void HtmlReport::Spool::copyTo(tool_files::Output &output) {
  if (file_ != nullptr) {
    // A stream that was written to must be flushed or repositioned before it is read, and the
    // reading has to start at the first line.
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
      throw tool_files::WriteFailure(std::string("cannot read a temporary file of the report: ") +
                                     std::strerror(errno));
    std::vector<char> block(64u << 10);
    for (size_t n; (n = std::fread(block.data(), 1, block.size(), file_)) != 0;)
      output.write(block.data(), n);
    // fread gives 0 at the end and on an error alike. Without this test a failed read would
    // quietly shorten the list.
    if (std::ferror(file_))
      throw tool_files::WriteFailure(std::string("cannot read a temporary file of the report: ") +
                                     std::strerror(errno));
  }
  // The lines not yet spooled are the latest, so they follow the file; for a list that never
  // reached the limit they are the whole of it.
  output.write(buffer_);
}

namespace {

// A capture read from standard input or a pipe: the second pass cannot read it again. A file
// of a folder is a regular file (the listing turns the folder's other entries into failures),
// and a job that failed before reading reads nothing.
bool readsOnce(const Job &job) {
  // entryOf and write both ask this, and must get the same answer for a job: the first keeps the
  // section, the second expects to find it. A path whose type cannot be told, such as one that
  // does not exist, is no regular file and so counts as read once.
  if (!job.error.empty() || job.fromFolder) return false;
  std::error_code ec;
  return job.file == "-" || !std::filesystem::is_regular_file(job.file, ec);
}

}  // namespace

HtmlReport::Entry HtmlReport::entryOf(const Job &job, Outcome &&o, std::vector<Finding> findings) {
  // Copies the name, the kind and the flag before the next line may move the outcome away. Other
  // captures keep only these and their findings, and the second pass decodes them again.
  Entry e{o.file, o.kind, o.decoded, std::move(findings), nullptr};
  if (readsOnce(job)) e.whole = std::make_unique<Outcome>(std::move(o));
  return e;
}

void HtmlReport::note(const Entry &e) {
  // The position given here becomes the anchor, and write() compares its own count with it.
  // Entries must therefore be noted in the order in which the second pass will meet them.
  const size_t index = decoded_.size();
  decoded_.push_back(e.decoded);
  if (e.whole != nullptr) {
    auto section = std::make_unique<Spool>();
    // The section is made at once, from the whole document and without a replay, and is spooled.
    // The queue then keeps finished text instead of the decoded capture.
    Pending page([&](const std::string &text) { section->add(text); });
    captureSection(page, *e.whole, index, nullptr);
    page.text += "\n";
    page.flush();
    held_.emplace_back(e.file, std::move(section));
  }
  // Each finding goes to the list of its severity and rank: read in bucket order, the lists
  // give the findings most severe first, in capture and record order within a rank.
  for (const Finding &f : e.findings) {
    const std::string name = severityName(f.severity);
    // Three buckets to a severity: a Drive finding of rank 2 goes to 1 * 3 + 2 = 5, in front of
    // the Element ones that start at 6. The rank must stay below kRanks, or the finding would land
    // in the next severity or behind the last bucket.
    findings_[static_cast<size_t>(f.severity) * kRanks + static_cast<size_t>(f.rank)].add(
        "<li class=\"sev-" + name + "\"><span class=\"sev\">" + name + "</span> <a href=\"#" +
        captureAnchor(index) + f.anchor + "\">" + htmlEscape(e.file) + "</a>" +
        (f.record.empty() ? "" : " <code>" + htmlEscape(f.record) + "</code>") + ": " +
        htmlEscape(f.text) + "</li>");
  }
  found_ += e.findings.size();
  const size_t n = e.findings.size();
  contents_.add(
      "<li><a href=\"#" + captureAnchor(index) + "\">" + htmlEscape(e.file) + "</a> (" +
      htmlEscape(e.kind.empty() ? "unknown kind" : e.kind) + ")" +
      (n == 0 ? "" : " &middot; " + std::to_string(n) + (n == 1 ? " finding" : " findings")) +
      "</li>");
}

// Writes the findings, the summary and the contents from what note() gathered, then the sections
// from a second run over the jobs. `next` must give the same captures in the same order as the
// first run; the checks below end the report with an error when it is seen not to.
void HtmlReport::write(tool_files::Output &output, const Tally &bundle,
                       const std::function<bool(Job &)> &next) {
  // The page counts the captures it shows: the files skipped as no capture are not among them.
  Tally tally = bundle;
  tally.skipped = 0;
  auto count = [](uint64_t n, const char *what) {
    return "<b>" + std::to_string(n) + "</b> " + what;
  };
  Pending page([&](const std::string &text) { output.write(text); });
  page.text = pageHead("decod-dump report") +
              "<section class=\"findings\" id=\"findings\"><h2>Findings (" +
              std::to_string(found_) + ")</h2>";
  if (found_ == 0) page.text += "<p>None: every capture decoded, and none shows a problem.</p>";
  page.text += "<ol>";
  // copyTo writes straight to the output, past this buffer. Without a flush before it, the
  // findings would come out ahead of their own heading; the contents and the held sections below
  // need the same.
  page.flush();
  for (Spool &s : findings_) s.copyTo(output);
  page.text += "</ol></section>\n";
  page.text += "<section class=\"summary\"><p>" + count(tally.captures, "captures") + " &middot; " +
               count(tally.captures - tally.failed, "decoded") + " &middot; " +
               count(tally.failed, "failed") + " &middot; " + count(tally.warnings, "warnings") +
               " &middot; " + count(tally.degradedArrays, "degraded arrays") + " &middot; " +
               count(tally.failedDrives, "failed drives") + " &middot; " +
               count(tally.failedFans, "failed fans") +
               "</p><details open><summary>Bundle summary</summary><pre>" +
               htmlEscape(tally.renderTable()) + "</pre></details></section>\n";
  page.text += "<nav class=\"toc\"><h2>Contents</h2><ol>";
  page.flush();
  contents_.copyTo(output);
  page.text += "</ol></nav>\n";

  // The second pass: each capture decoded again, its section written before the next is read.
  size_t index = 0;
  for (Job job; next(job);) {
    if (readsOnce(job)) {
      // Held sections are used in the order they were noted, so the front one must belong to this
      // job. An empty queue or another name means that the inputs are no longer those of the first
      // pass.
      if (held_.empty() || held_.front().first != job.file)
        throw inputError(job.file + ": changed while the report was being written");
      page.flush();
      held_.front().second->copyTo(output);
      held_.pop_front();
      ++index;
      continue;
    }
    const Outcome o = decodeJob(job, true);
    // Leaves `index` alone: a skipped file has no section, and counting it would shift the anchors
    // of all captures behind it.
    if (o.skipped) continue;
    // Checks the capture against the first pass by its position and by whether it decoded. The
    // findings and the contents are already written, and a section out of step would no longer fit
    // their links.
    if (index >= decoded_.size() || decoded_[index] != o.decoded)
      throw inputError(o.file + ": changed while the report was being written");
    if (o.streamed) {
      // Read once for all the replays. The lambda refers to `input` and `job`, so both have to
      // live until captureSection returns.
      const Input input = readInput(job.file, job.form);
      const Replay replay = [&](RecordSink &sink) {
        return decodeDocument(*job.kind, job.options, input.capture, tool_files::utf8(job.file),
                              input.wasHex, &sink);
      };
      captureSection(page, o, index, &replay);
    } else {
      captureSection(page, o, index, nullptr);
    }
    page.text += "\n";
    // Hands over each finished section before the next capture is decoded, so the page's text does
    // not build up over the bundle.
    page.flush();
    ++index;
  }
  // Catches what the loop cannot, such as a bundle that has lost captures since the first pass:
  // the contents would then link to sections that were never written.
  if (index != decoded_.size())
    throw inputError("the bundle changed while the report was being written");
  page.text += kPageFoot;
  page.flush();
}

}  // namespace dump
