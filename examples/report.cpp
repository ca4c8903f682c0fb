// SPDX-License-Identifier: MIT
// Reads a directory of captured API buffers (one file per kind, as in samples/) and prints a
// report of what they hold, walking each buffer with the C++ ranges of decod.hpp. A capture that
// fails its family's checks is reported with the library's own message, and the report goes on.
//
//   decod_example_report DIR
#include <decod.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives the same empty vector as an empty file, so the caller does
// not learn which it was.
std::vector<std::uint8_t> readFile(const std::string &path) {
  std::vector<std::uint8_t> bytes;
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  std::uint8_t chunk[4096];
  // Only the n bytes just read are appended: a 5000-byte file arrives as 4096, then 904, and the
  // following 0 ends the loop.
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return bytes;
}

// Prints the heading of one capture, and the range's failure when it has one. Returns true when
// the range can be walked.
template <class Range>
bool heading(const char *title, const Range &range) {
  std::printf("%s\n", title);
  // Tested before empty(), because a range that failed its checks also has no records and would
  // otherwise be reported as "none".
  if (range.error()) {
    std::printf("  unreadable: %s\n", range.error().message().c_str());
    return false;
  }
  // An empty range still returns true; the caller's loop then simply runs zero times.
  if (range.empty()) std::printf("  none\n");
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const auto load = [&dir](const char *name) { return readFile(dir + "/" + name); };

  // The copy into std::string supplies the terminating null that %s needs, and it lives until
  // printf returns.
  std::printf("decod %s\n", std::string(decod::library_version()).c_str());

  // The bytes get a name of their own because the range is a view over them. Passing load(...)
  // straight to the range would leave it pointing at freed memory; the same holds for each pair
  // below.
  const auto ctrl = load("ctrl-info.bin");
  const auto entries = decod::ctrl_info_entries(ctrl);
  if (heading("Controller information entries", entries))
    for (decod::ctrl_info_entry e : entries)
      std::printf("  controller %u: key %u, %u bytes\n", e.controller(), e.key(), e.data_length());

  const auto pd = load("pd-info.bin");
  const auto pds = decod::phydrv_info_entries(pd);
  // Prints a line per entry, not per drive, which is why the page is shown beside the drive ID.
  if (heading("Physical drive information entries", pds))
    for (decod::phydrv_info_entry e : pds)
      std::printf("  drive %u: page %u\n", e.drive_id(), e.page());

  const auto ld = load("ld-info.bin");
  const auto lds = decod::logdrv_info_records(ld);
  if (heading("Logical drives", lds))
    for (decod::logdrv_info_record r : lds) std::printf("  logical drive %u\n", r.id());

  const auto da = load("da-config.bin");
  const auto arrays = decod::diskarray_configs(da);
  if (heading("Disk arrays", arrays)) {
    for (decod::diskarray_config cfg : arrays) {
      const auto physical = cfg.physical_size();
      // The size is read only when the result holds one, so an array without a usable size still
      // gets its line and its members are still listed.
      std::printf("  array of %u drives, %s, status %s\n", cfg.drive_count(),
                  physical ? decod::size_text(*physical).c_str() : "size unknown",
                  cfg.op_status_ex_text().c_str());
      // Sizes in the entries are in 512-byte sectors while size_text takes bytes: 2097152 sectors
      // become 1073741824 bytes. The logical drive extents below are converted the same way.
      for (decod::array_drive_entry d : cfg.drives())
        std::printf("    drive %u: %s configurable\n", d.id(),
                    decod::size_text(d.configurable_size() * 512).c_str());
      for (decod::array_logdrv l : cfg.logdrvs())
        std::printf("    logical drive %u: %u axles, extent of %s\n", l.id(), l.axle_count(),
                    decod::size_text(l.extent_size() * 512).c_str());
      const auto fragments = cfg.free_fragments();
      // A failed result prints nothing, whereas an array with no free space prints a count of 0.
      if (fragments) std::printf("    %u free fragments\n", fragments->count());
    }
  }

  const auto sp = load("spares.bin");
  const auto spares = decod::spare_records(sp);
  if (heading("Spares", spares))
    for (decod::spare_record s : spares)
      std::printf("  %s spare, %u arrays listed\n", std::string(s.type_text()).c_str(),
                  s.array_id_count());

  const auto rb = load("rebuild-progress.bin");
  const auto rebuilds = decod::rebuild_progress_records(rb);
  if (heading("Rebuilds", rebuilds))
    for (auto r : rebuilds) std::printf("  rebuild record %u\n", r.index());

  const auto ev = load("events.bin");
  const auto events = decod::event_records(ev);
  if (heading("Events", events))
    for (decod::event_record e : events)
      std::printf("  event %u on %s\n", e.index(), e.device_id_text().c_str());

  const auto ss = load("iscsi-sessions.bin");
  const auto sessions = decod::iscsi_sessions(ss);
  if (heading("iSCSI sessions", sessions))
    for (decod::iscsi_record s : sessions) std::printf("  session %u\n", s.index());

  const auto ps = load("iscsi-port-settings.bin");
  const auto ports = decod::iscsi_port_settings(ps);
  if (heading("iSCSI port settings", ports))
    for (auto p : ports) std::printf("  port %u\n", p.port_id());

  const auto ni = load("iscsi-node-info.bin");
  const auto nodes = decod::iscsi_node_infos(ni);
  if (heading("iSCSI nodes", nodes))
    for (decod::node_info_record n : nodes)
      std::printf("  node %u: %u items\n", n.index(), n.items());

  // Needs no capture: the levels follow from the drive count alone, so this line appears even when
  // every buffer above was unreadable.
  std::printf("RAID levels for 4 drives: %s\n",
              decod::supported_raid_levels_text(decod::drive_count(4)).c_str());
  // Unreadable captures do not change the exit code; they show only in the printed report.
  return 0;
}
