// SPDX-License-Identifier: MIT
// decod-dump diff OLD NEW: what changed between two captures of one kind, or between two bundles
// matched by file name. Records are matched by the identifier their layout gives them (the table
// below); lists without one are matched by record number.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <CLI/CLI.hpp>

#include "outcome.hpp"
#include "output.hpp"
#include "render.hpp"
#include "report.hpp"
#include "size_option.hpp"

namespace fs = std::filesystem;

namespace dump {

namespace {

// What identifies a record of a list in a kind's document.
struct Identity {
  // Matched against the kind that the decoded outcome reports, so the spelling must equal the
  // registered kind name.
  const char *kind;
  // The member's own name, not its path: a list of this name matches at any depth of the document.
  const char *list;
  // Member that each record on both sides must carry; one record without it sends the whole list
  // back to matching by number.
  const char *key;
};

// Searched from the front, one row for each kind and list. A list left out, such as the records of
// missing-pd, is matched by position, so a record inserted at the front shifts every comparison
// after it.
constexpr Identity kIdentities[] = {
    {"ctrl-info", "controllers", "controller"},
    {"ctrl-info", "entries", "key"},
    {"ld-info", "logical_drives", "id"},
    {"ld-settings", "logical_drives", "id"},
    {"pd-info", "drives", "drive"},
    {"pd-info", "entries", "page"},
    {"da-config", "drives", "id"},
    {"da-config", "logical_drives", "id"},
    {"da-config", "axles", "index"},
    {"da-settings", "settings", "array_id"},
    {"array-info", "arrays", "array_id"},
    {"spares", "spares_by_array", "array_id"},
    {"events", "events", "index"},
    {"enclosure", "fans", "index"},
    {"enclosure", "power_supplies", "index"},
    {"enclosure", "slots", "index"},
    {"enclosure", "temperatures", "index"},
    {"enclosure", "voltages", "index"},
    {"migration-progress", "records", "id"},
    {"stats", "records", "id"},
    {"iscsi-port-settings", "records", "port_id"},
    {"iscsi-port-data", "records", "port_id"},
    {"iscsi-slp", "records", "port_id"},
    {"iscsi-isns", "records", "port_id"},
    {"iscsi-chap", "records", "number"},
    {"network", "records", "port_id"},
};

// Where a record lies and how long it is: not what changed in it.
bool ignored(const std::string &key) {
  // Tested by bare member name at every depth, so a new field that reuses one of these names drops
  // out of the comparison and of the text form.
  return key == "file" || key == "input" || key == "offset" || key == "record_offset" ||
         key == "length" || key == "hex" || key == "speed_offset" || key == "thresholds_offset" ||
         key == "spare_offsets";
}

// Null means that the table has no row for the list, and compareRecords then pairs by position.
const char *identityOf(const std::string &kind, const std::string &list) {
  for (const Identity &id : kIdentities)
    if (kind == id.kind && list == id.list) return id.key;
  return nullptr;
}

// One difference. The value of the side that lacks the item stays a null Json, and the renderers
// choose which values to show by the change word, not by testing for null.
struct Change {
  std::string change;  // added, removed, changed
  // Members are joined by dots and records stand in brackets, as in fans[index=2].status or
  // records[0].
  std::string path;
  Json oldValue, newValue;
};

// A value as the text form shows it; a record as its fields, without where it lies.
std::string valueText(const Json &v) {
  // Taken before any JSON text is made, so a string shows without quotes.
  if (v.is_string()) return v.get<std::string>();
  if (isInlineValue(v)) return inlineText(v);
  if (v.is_object()) {
    std::string out;
    // Members are filtered and rendered recursively: {"id":"a","offset":96} becomes {id=a}.
    for (const auto &m : v.items())
      if (!ignored(m.key()))
        out += (out.empty() ? "" : ", ") + m.key() + "=" + valueText(m.value());
    return "{" + out + "}";
  }
  // What is left, such as a longer list, is shown as compact JSON; nothing is filtered inside it.
  return v.dump();
}

// Collects the differences of one pair of documents. compare and compareRecords call each other
// down the tree and append to changes, which the caller takes afterwards; a fresh Differ is needed
// for each pair, since nothing clears the list.
class Differ {
 public:
  explicit Differ(std::string kind) : kind_(std::move(kind)) {}
  std::vector<Change> changes;

  // The path is only for showing, while name is the last member name and picks the identity row
  // when the values are lists of records. Two objects are compared member by member, two record
  // lists record by record, and everything else as a whole.
  void compare(const std::string &path, const std::string &name, const Json &a, const Json &b) {
    if (a.is_object() && b.is_object()) {
      // First the old side's members, giving removals and changes in the old order; the loop after
      // it adds what only the new side has. The empty path of the root keeps a leading dot off the
      // first name.
      for (const auto &m : a.items()) {
        if (ignored(m.key())) continue;
        const std::string p = path.empty() ? m.key() : path + "." + m.key();
        if (!b.contains(m.key()))
          changes.push_back({"removed", p, m.value(), Json()});
        else
          compare(p, m.key(), m.value(), b[m.key()]);
      }
      for (const auto &m : b.items())
        if (!ignored(m.key()) && !a.contains(m.key()))
          changes.push_back(
              {"added", path.empty() ? m.key() : path + "." + m.key(), Json(), m.value()});
      return;
    }
    // An empty list is no record list, so a list that goes from empty to two records falls through
    // to the last test and gives one change holding both lists whole.
    if (a.is_array() && b.is_array() && isRecordList(a) && isRecordList(b)) {
      compareRecords(path, name, a, b);
      return;
    }
    // Also takes values whose type differs, such as a statistics record that was null because it
    // was not present and is now an object.
    if (a != b) changes.push_back({"changed", path, a, b});
  }

 private:
  static bool isRecordList(const Json &list) {
    // The test for empty is needed because all_of is true for a list without elements.
    return !list.empty() &&
           std::all_of(list.begin(), list.end(), [](const Json &v) { return v.is_object(); });
  }

  void compareRecords(const std::string &path, const std::string &name, const Json &a,
                      const Json &b) {
    // The null test in the condition below must come first, since the lambdas pass key on to
    // contains.
    const char *key = identityOf(kind_, name);
    const bool keyed =
        key != nullptr &&
        std::all_of(a.begin(), a.end(), [&](const Json &v) { return v.contains(key); }) &&
        std::all_of(b.begin(), b.end(), [&](const Json &v) { return v.contains(key); });
    if (!keyed) {
      // Runs to the longer length: with 3 old and 2 new records, 0 and 1 are compared and [2] is
      // removed.
      for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string p = path + "[" + std::to_string(i) + "]";
        if (i >= b.size())
          changes.push_back({"removed", p, a[i], Json()});
        else if (i >= a.size())
          changes.push_back({"added", p, Json(), b[i]});
        else
          compare(p, name, a[i], b[i]);
      }
      return;
    }
    auto label = [&](const Json &id) { return path + "[" + key + "=" + valueText(id) + "]"; };
    // Records matched through their identifiers' JSON text: the first record of an identifier
    // on each side, as a search from the front would find it, without the search.
    auto index = [&](const Json &list) {
      // Holds pointers into the list, not copies; both lists outlive the maps. JSON text as the
      // key keeps the number 3 apart from the string "3".
      std::map<std::string, const Json *> byId;
      for (const Json &v : list) byId.emplace(v[key].dump(), &v);
      return byId;
    };
    const auto olds = index(a), news = index(b);
    // Walks the old list in its own order, so a record that only moved within the list gives no
    // change.
    for (const Json &old : a) {
      const auto match = news.find(old[key].dump());
      if (match == news.end())
        changes.push_back({"removed", label(old[key]), old, Json()});
      else
        compare(label(old[key]), name, old, *match->second);
    }
    // Additions come last, in the new list's order, and need only the old side's identifiers.
    for (const Json &now : b)
      if (olds.count(now[key].dump()) == 0)
        changes.push_back({"added", label(now[key]), Json(), now});
  }

  std::string kind_;
};

// One pair of captures that both decoded to the same kind. It is kept even with no changes, so
// that the count of captures covers it.
struct FileDiff {
  std::string oldFile, newFile, kind;
  std::vector<Change> changes;
};

// A pair that could not be compared appears in errors and not in files; onlyOld and onlyNew hold
// whole paths, not the names used for matching.
struct Report {
  std::vector<FileDiff> files;
  std::vector<std::string> onlyOld, onlyNew, errors;
};

std::string changeLine(const Change &c) {
  if (c.change == "changed")
    return "~ " + c.path + ": " + valueText(c.oldValue) + " -> " + valueText(c.newValue);
  if (c.change == "added") return "+ " + c.path + ": " + valueText(c.newValue);
  return "- " + c.path + ": " + valueText(c.oldValue);
}

// Leaves out the errors, which runDiff prints to stderr. The total counts changes inside compared
// pairs, not files found on one side only.
std::string renderDiffText(const Report &r) {
  std::string out;
  for (const std::string &f : r.onlyOld) out += "only in old: " + f + "\n";
  for (const std::string &f : r.onlyNew) out += "only in new: " + f + "\n";
  size_t total = 0;
  for (const FileDiff &f : r.files) {
    // An unchanged pair gets no heading but still counts in the last line, as in "0 changes in 1
    // capture".
    if (f.changes.empty()) continue;
    out += "--- " + f.oldFile + "\n+++ " + f.newFile + "\n";
    for (const Change &c : f.changes) out += changeLine(c) + "\n";
    total += f.changes.size();
  }
  out += std::to_string(total) + (total == 1 ? " change" : " changes") + " in " +
         std::to_string(r.files.size()) + (r.files.size() == 1 ? " capture" : " captures") + "\n";
  return out;
}

Json diffJson(const Report &r) {
  Json doc;
  doc["files"] = Json::array();
  for (const FileDiff &f : r.files) {
    Json changes = Json::array();
    for (const Change &c : f.changes) {
      // The side that does not exist is left out rather than written as null, so a field whose
      // value really was null can be told from an absent one. Values are whole here, offsets
      // included, unlike in the text form.
      Json j{{"change", c.change}, {"path", c.path}};
      if (c.change != "added") j["old"] = c.oldValue;
      if (c.change != "removed") j["new"] = c.newValue;
      changes.push_back(std::move(j));
    }
    doc["files"].push_back(Json{{"old", tool_files::utf8(f.oldFile)},
                                {"new", tool_files::utf8(f.newFile)},
                                {"kind", f.kind},
                                {"changes", std::move(changes)}});
  }
  // File names need not be UTF-8; the JSON is.
  auto names = [](const std::vector<std::string> &list) {
    Json out = Json::array();
    for (const std::string &s : list) out.push_back(tool_files::utf8(s));
    return out;
  };
  doc["only_in_old"] = names(r.onlyOld);
  doc["only_in_new"] = names(r.onlyNew);
  doc["errors"] = names(r.errors);
  return doc;
}

// Unlike the text form, the page carries the errors and gives each unchanged pair a section of its
// own.
std::string diffHtml(const Report &r) {
  std::string body;
  for (const std::string &e : r.errors)
    body += "<p class=\"error\">Cannot decode " + htmlEscape(e) + "</p>";
  for (const std::string &f : r.onlyOld)
    body += "<p class=\"removed\">Only in old: " + htmlEscape(f) + "</p>";
  for (const std::string &f : r.onlyNew)
    body += "<p class=\"added\">Only in new: " + htmlEscape(f) + "</p>";
  for (const FileDiff &f : r.files) {
    body += "<section class=\"diff\"><h2>" + htmlEscape(f.oldFile) + " &rarr; " +
            htmlEscape(f.newFile) + " <small>(" + htmlEscape(f.kind) + ")</small></h2>";
    if (f.changes.empty()) {
      // Closes the section here, because the continue skips the closing tag after the table.
      body += "<p>No change.</p></section>";
      continue;
    }
    body += "<table><tr><th>change</th><th>record or field</th><th>old</th><th>new</th></tr>";
    // The change word goes in unescaped and doubles as the row's class: it is one of three fixed
    // words set by Differ. Paths and values come from the captures and must be escaped.
    for (const Change &c : f.changes)
      body += "<tr class=\"" + c.change + "\"><td>" + c.change + "</td><td>" + htmlEscape(c.path) +
              "</td><td>" + (c.change == "added" ? "" : htmlEscape(valueText(c.oldValue))) +
              "</td><td>" + (c.change == "removed" ? "" : htmlEscape(valueText(c.newValue))) +
              "</td></tr>";
    body += "</table></section>";
  }
  return htmlPage("decod-dump diff", body);
}

// The captures of one side: a file, or a folder's files by their path inside it.
std::map<std::string, std::string> sideFiles(const std::string &root, bool folder) {
  std::map<std::string, std::string> files;
  if (!folder) {
    // The empty name on both sides pairs two single files whatever they are called.
    files.emplace("", root);
    return files;
  }
  for (const std::string &f : expandInputs({root})) {
    // A file x/a.bin in either bundle gets the name "x/a.bin", with forward slashes on each
    // platform, so bundles in different places match.
    const std::string rel = fs::path(f).lexically_relative(root).generic_string();
    if (rel != "MANIFEST") files.emplace(rel, f);
  }
  return files;
}

}  // namespace

// Settles the kind and options, pairs the files by name, decodes and compares each pair, writes
// the report, and only then picks the exit status. Usage errors are thrown before any capture is
// decoded.
int runDiff(int argc, char **argv) {
  CLI::App app{
      "Shows what changed between two captures of one kind, or two bundles matched by "
      "file name.\nExit status: 0 no change, 1 changes, 2 usage, 3 a capture cannot be decoded,\n"
      "4 the output cannot be written.",
      "decod-dump diff"};
  // As in the main command: a path such as /tmp/a.bin is a file, never a "/a" option.
  app.allow_windows_style_options(false);
  std::string oldPath, newPath, kindName, manifest, out, counts;
  // The variable flag only gives --diff a place to land; its value is not read.
  bool json = false, html = false, flag = false;
  // 0 stands for "not given", which the range check on the option keeps apart from each valid
  // type.
  int statsType = 0;
  std::string roundingUnit;
  app.add_flag("--diff", flag, "The same as the diff command");
  app.add_option("old", oldPath, "The older capture or bundle folder")->required();
  app.add_option("new", newPath, "The newer capture or bundle folder")->required();
  app.add_option("-k,--kind", kindName, "Kind of both captures (see --list-kinds)");
  app.add_option("--manifest", manifest,
                 "Kinds by file name (default for folders: the MANIFEST in each folder)");
  app.add_option("--stats-type", statsType, "Statistics type of stats buffers, 1 to 5")
      ->check(CLI::Range(1, 5));
  app.add_option("--counts", counts, "Element counts of enclosure buffers: F,P,L,T,V");
  app.add_option("--rounding-unit", roundingUnit,
                 "da-config: rounding unit of the size conversions, a size (default 1MiB)");
  auto *jsonFlag = app.add_flag("--json", json, "Print the differences as one JSON document");
  auto *htmlFlag = app.add_flag("--html", html, "Write the differences as an HTML page");
  // Giving both is a parse error, so the order in which the output form is chosen below does not
  // matter.
  jsonFlag->excludes(htmlFlag);
  app.add_option("--out", out, "Write to this file, atomically");
  try {
    // CallForHelp derives from ParseError, so its handler must stand first or a request for help
    // would end as a usage error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp &) {
    std::printf("%s", app.help().c_str());
    return kExitDecoded;
  } catch (const CLI::ParseError &e) {
    std::string what = e.what();
    while (!what.empty() && what.back() == '\n') what.pop_back();
    throw usageError(what);
  }

  // With an error code is_directory returns false for a missing path instead of throwing, so such
  // a path counts as a file here.
  std::error_code ec;
  const bool oldFolder = fs::is_directory(oldPath, ec), newFolder = fs::is_directory(newPath, ec);
  if (oldFolder != newFolder) throw usageError("compare two files or two folders, not one of each");
  Options base;
  if (!roundingUnit.empty()) {
    const uint64_t unit = sizeOption("--rounding-unit", roundingUnit);
    // Checked on the 64-bit value, before the cast to 32 bits could cut it: 2147483648 is refused,
    // 2147483647 passes.
    if (unit < 1 || unit > 0x7FFFFFFF)
      throw usageError("--rounding-unit '" + roundingUnit +
                       "': the rounding unit is 1 to 2147483647 bytes");
    base.roundingUnit = static_cast<uint32_t>(unit);
  }
  const Kind *kind = nullptr;
  if (!kindName.empty()) {
    kind = findKind(kindName);
    if (kind == nullptr) throw usageError("unknown kind '" + kindName + "' (see --list-kinds)");
    applyKindOptions(*kind, statsType, counts, base);
  } else if (manifest.empty() && !oldFolder) {
    // Kinds are guessed only for folders, and two single files have no folder whose MANIFEST could
    // name them.
    throw usageError("--kind or --manifest is required to compare two files");
  } else if (statsType != 0 || !counts.empty()) {
    throw usageError("--stats-type and --counts go with --kind; a manifest gives them per file");
  }

  // The kind and options of one file: --kind, else the manifest given, else the folder's own;
  // a folder without a MANIFEST has its kinds guessed, file by file, as --guess does. Each
  // manifest is read once, whatever the number of files.
  bool guessed = false;
  // Keyed by manifest path: with --manifest both sides share one entry, otherwise each folder has
  // its own. A null index records that there is no such file, so that is looked up once too.
  std::map<std::string, std::unique_ptr<ManifestIndex>> indexes;
  auto jobFor = [&](const std::string &file, const std::string &root) {
    if (kind != nullptr) return Job{file, kind, base, ""};
    std::string m = manifest;
    if (m.empty()) m = (fs::path(root) / "MANIFEST").string();
    auto found = indexes.find(m);
    if (found == indexes.end()) {
      std::unique_ptr<ManifestIndex> index;
      if (fs::exists(m, ec)) index = std::make_unique<ManifestIndex>(m, base);
      found = indexes.emplace(m, std::move(index)).first;
    }
    if (found->second == nullptr) {
      Job job{file, nullptr, base, ""};
      job.guess = true;
      job.fromFolder = true;
      // Remembered for the notice on stderr after the output is written.
      guessed = true;
      return job;
    }
    const ManifestEntry *entry = found->second->find(file);
    if (entry == nullptr)
      return Job{file, nullptr, base, "no kind for this file: it is not in the manifest"};
    return Job{file, entry->kind, entry->options, ""};
  };

  // Both maps are sorted by name, which fixes the order of the report.
  const auto olds = sideFiles(oldPath, oldFolder), news = sideFiles(newPath, newFolder);
  Report report;
  for (const auto &[name, file] : olds)
    if (news.count(name) == 0) report.onlyOld.push_back(file);
  for (const auto &[name, file] : news)
    if (olds.count(name) == 0) report.onlyNew.push_back(file);
  for (const auto &[name, oldFile] : olds) {
    const auto it = news.find(name);
    if (it == news.end()) continue;
    // Both sides are decoded before either is judged, so a pair that fails twice reports both
    // errors.
    const Outcome a = decodeJob(jobFor(oldFile, oldPath));
    const Outcome b = decodeJob(jobFor(it->second, newPath));
    if (a.skipped && b.skipped) continue;  // no capture on either side (notes, JSON sources)
    bool failed = false;
    for (const Outcome *o : {&a, &b})
      if (!o->decoded) {
        report.errors.push_back(o->file + ": " + o->error);
        failed = true;
      }
    if (failed) continue;
    // Possible when manifests or guesses name the kinds. Differ takes its identifiers from a
    // single kind, so such a pair is not compared.
    if (a.kind != b.kind) {
      report.errors.push_back(oldFile + " and " + it->second + ": kinds differ (" + a.kind + ", " +
                              b.kind + ")");
      continue;
    }
    Differ differ(a.kind);
    differ.compare("", "", a.doc, b.doc);
    report.files.push_back({oldFile, it->second, a.kind, std::move(differ.changes)});
  }

  const std::string text = html   ? diffHtml(report)
                           : json ? jsonText(diffJson(report), 2) + "\n"
                                  : renderDiffText(report);
  // A failed write ends the run with its own status, never with 1, which means "changed".
  writeAtomically(out, text);
  if (guessed)
    std::fprintf(stderr,
                 "decod-dump: no MANIFEST: each capture's kind was guessed from its name and "
                 "contents (give --kind or --manifest to name them)\n");
  for (const std::string &e : report.errors)
    std::fprintf(stderr, "decod-dump: %s\n", tool_files::printable(e).c_str());
  // Comes after the output, so the pairs that could be compared are still reported, and before the
  // test for changes, so status 3 wins over 1.
  if (!report.errors.empty()) return kExitUndecodable;
  // A file on one side only counts as a change, even when every compared pair is equal.
  bool changed = !report.onlyOld.empty() || !report.onlyNew.empty();
  for (const FileDiff &f : report.files) changed |= !f.changes.empty();
  return changed ? kExitChanged : kExitDecoded;
}

}  // namespace dump
