// SPDX-License-Identifier: MIT
// Prints, as JSON, every plain field of every record of one buffer through decod.hpp's record
// views: the ranges find the records, the generated accessors (for_each_field) read the fields,
// under the names of decod-dump's JSON members. The cross-surface test compares this output
// with what Python and decod-dump read from the same buffer.
//
//   decod_field_dump KIND FILE [--stats-type N]
//
// KIND is one of decod-dump's kinds. The output is one JSON object:
//   {"kind": KIND, "records": [{"record": NAME, "offset": N, "parent": N?, "fields": {...}}],
//    "error": null or the range's error message}
// where offset is the record's buffer offset, parent the offset of the record it stands in
// (the drives and logical drives of a disk array configuration) and NAME the catalogue record.
// A kind whose records carry no plain field lists them with empty fields. Exit status: 0, or 2
// for a usage fault (unknown kind, unreadable file).
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "decod.hpp"

namespace {

struct Printer {
  const std::uint8_t *base;
  bool first = true;

  void begin(const char *record, const std::uint8_t *at, const std::uint8_t *parent = nullptr) {
    std::printf("%s\n    {\"record\": \"%s\", \"offset\": %td", first ? "" : ",", record, at - base);
    if (parent != nullptr) std::printf(", \"parent\": %td", parent - base);
    std::printf(", \"fields\": {");
    first = false;
  }
  void end() { std::printf("}}"); }

  template <class View>
  void fields(const View &v) {
    bool firstField = true;
    v.for_each_field([&](const char *name, auto value) {
      std::printf("%s\"%s\": %" PRIu64, firstField ? "" : ", ", name,
                  static_cast<std::uint64_t>(value));
      firstField = false;
    });
  }

  template <class View>
  void record(const char *name, const View &v, const std::uint8_t *parent = nullptr) {
    begin(name, v.data(), parent);
    fields(v);
    end();
  }
  void bare(const char *name, const std::uint8_t *at) {
    begin(name, at);
    end();
  }
};

// Runs a range, printing each record; returns the range's error after the end.
template <class Range, class Each>
std::error_code each(const Range &range, Each &&print) {
  for (auto r : range) print(r);
  return range.error();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--stats-type") == 0)) {
    std::fprintf(stderr, "usage: %s KIND FILE [--stats-type N]\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const unsigned statsType = argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 0;
  std::FILE *f = std::fopen(argv[2], "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "%s: cannot open %s\n", argv[0], argv[2]);
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(f);
  const decod::buffer_view b(bytes.data(), bytes.size());
  Printer p{bytes.data()};

  std::printf("{\"kind\": \"%s\", \"records\": [", kind.c_str());
  std::error_code error;
  const auto plain = [&](const char *name) { return [&p, name](const auto &r) { p.record(name, r); }; };
  const auto bare = [&](const char *name) { return [&p, name](const auto &r) { p.bare(name, r.data()); }; };
  if (kind == "ctrl-info") {
    error = each(decod::ctrl_info_entries(b), plain("ctrl_info"));
  } else if (kind == "pd-info") {
    error = each(decod::phydrv_info_entries(b), plain("phydrv_info"));
  } else if (kind == "ld-info") {
    error = each(decod::logdrv_info_records(b), plain("logdrv_info"));
  } else if (kind == "ld-settings") {
    error = each(decod::logdrv_settings_records(b), plain("logdrv_settings"));
  } else if (kind == "migration-progress") {
    error = each(decod::migration_records(b), plain("migration_progress"));
  } else if (kind == "array-info") {
    error = each(decod::array_info_records(b), plain("array_info"));
  } else if (kind == "da-settings") {
    error = each(decod::diskarray_settings_records(b), plain("diskarray_settings"));
  } else if (kind == "spares") {
    error = each(decod::spare_records(b), plain("spare"));
  } else if (kind == "events") {
    error = each(decod::event_records(b), plain("event"));
  } else if (kind == "stats") {
    const std::string name = "stats_type" + std::to_string(statsType);
    error = each(decod::statistics_records(b, static_cast<std::uint8_t>(statsType)),
                 [&](const decod::statistics_record &r) { p.record(name.c_str(), r); });
  } else if (kind == "iscsi-node-info") {
    error = each(decod::iscsi_node_infos(b), plain("iscsi_node_info"));
  } else if (kind == "iscsi-lmm") {
    error = each(decod::lmm_entries(b), plain("iscsi_lmm"));
  } else if (kind == "da-config") {
    error = each(decod::diskarray_configs(b), [&](const decod::diskarray_config &c) {
      p.record("diskarray_config", c);
      for (decod::array_drive_entry d : c.drives()) p.record("diskarray_pd", d, c.data());
      for (decod::array_logdrv l : c.logdrvs()) {
        p.record("diskarray_ld", l, c.data());
        for (std::uint16_t a = 0; a < l.axle_count(); ++a)
          if (const auto axle = l.axle(a)) p.record("diskarray_axle", *axle, l.data());
      }
    });
  } else if (kind == "transition") {
    error = each(decod::transition_records(b), bare("transition_pd"));
  } else if (kind == "rebuild-progress") {
    error = each(decod::rebuild_progress_records(b), bare("rebuild_progress"));
  } else if (kind == "ldi-progress") {
    error = each(decod::ldi_progress_records(b), bare("activity_progress"));
  } else if (kind == "rc-progress") {
    error = each(decod::rc_progress_records(b), bare("activity_progress"));
  } else if (kind == "synch-progress") {
    error = each(decod::synch_progress_records(b), bare("activity_progress"));
  } else if (kind == "missing-pd") {
    error = each(decod::missing_drives(b), bare("missing_pd"));
  } else if (kind == "iscsi-sessions") {
    error = each(decod::iscsi_sessions(b), bare("iscsi_session"));
  } else if (kind == "iscsi-initiators") {
    error = each(decod::iscsi_initiators(b), bare("iscsi_initiator"));
  } else if (kind == "iscsi-chap") {
    error = each(decod::chap_records(b), bare("iscsi_chap"));
  } else if (kind == "iscsi-node-settings") {
    error = each(decod::iscsi_node_info_settings(b), bare("iscsi_node_setting"));
  } else {
    std::printf("]}\n");
    std::fprintf(stderr, "%s: no C++ range for kind %s\n", argv[0], kind.c_str());
    return 2;
  }
  if (error)
    std::printf("\n  ], \"error\": \"%s\"}\n", error.message().c_str());
  else
    std::printf("\n  ], \"error\": null}\n");
  return 0;
}
