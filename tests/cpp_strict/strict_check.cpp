// SPDX-License-Identifier: MIT
// decod.hpp as a user building without exceptions or RTTI sees it: this file is compiled with
// exactly -std=c++17 -Wall -Wextra -Wpedantic -Werror -fno-exceptions -fno-rtti, instantiates
// every range, and checks the parts that must work in such a build (error codes and their
// messages, results, texts). It prints what failed and exits non-zero.
#include <decod.hpp>

#include <cstdio>
#include <cstring>

namespace {

int failures = 0;

void check(bool ok, const char *what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

// Every range over an empty view: it must compile here, yield nothing, and say why.
template <class Range>
void emptyRange(const Range &range, const char *what) {
  int n = 0;
  for (auto record : range) n += record.data() != nullptr;
  check(n == 0 && range.empty(), what);
}

}  // namespace

int main() {
  const decod::buffer_view none;
  emptyRange(decod::ctrl_info_entries(none), "ctrl info");
  emptyRange(decod::phydrv_info_entries(none), "phydrv info");
  emptyRange(decod::logdrv_info_records(none), "logdrv info");
  emptyRange(decod::logdrv_settings_records(none), "logdrv settings");
  emptyRange(decod::migration_records(none), "migration");
  emptyRange(decod::array_info_records(none), "array info");
  emptyRange(decod::diskarray_settings_records(none), "diskarray settings");
  emptyRange(decod::diskarray_configs(none), "diskarray configs");
  emptyRange(decod::spare_records(none), "spares");
  emptyRange(decod::rebuild_progress_records(none), "rebuild");
  emptyRange(decod::ldi_progress_records(none), "ldi");
  emptyRange(decod::rc_progress_records(none), "rc");
  emptyRange(decod::synch_progress_records(none), "synch");
  emptyRange(decod::event_records(none), "events");
  emptyRange(decod::iscsi_node_infos(none), "node info");
  emptyRange(decod::lmm_entries(none), "lmm");
  emptyRange(decod::iscsi_port_settings(none), "port settings");
  emptyRange(decod::iscsi_port_data(none), "port data");
  emptyRange(decod::iscsi_tcpip_data(none), "tcpip data");
  emptyRange(decod::iscsi_tcpip_settings(none), "tcpip settings");
  emptyRange(decod::iscsi_slp_records(none), "slp");
  emptyRange(decod::iscsi_isns_records(none), "isns");
  emptyRange(decod::statistics_records(none, 3), "statistics");
  emptyRange(decod::missing_drives(none), "missing drives");
  // The walks say a null buffer is no buffer.
  check(decod::event_records(none).error() == decod::errc::invalid_buffer, "null event buffer");
  check(decod::missing_drives(none).error() == decod::errc::invalid_buffer, "null missing drives");

  // A logical drive information buffer of two records, IDs 4 and 9.
  std::uint8_t buffer[64 + 2 * DECOD_LOGDRV_INFO_RECORD_SIZE];
  std::memset(buffer, 0x5A, sizeof buffer);
  const std::uint32_t payload = 2 * DECOD_LOGDRV_INFO_RECORD_SIZE;
  // The payload length, little-endian as the adapter writes it, on either byte order of the host.
  for (int i = 0; i < 4; ++i) buffer[36 + i] = static_cast<std::uint8_t>(payload >> (8 * i));
  buffer[64] = 4;
  buffer[65] = 0;
  buffer[64 + DECOD_LOGDRV_INFO_RECORD_SIZE] = 9;
  buffer[65 + DECOD_LOGDRV_INFO_RECORD_SIZE] = 0;
  unsigned sum = 0, n = 0;
  for (decod::logdrv_info_record r : decod::logdrv_info_records(buffer)) {
    sum += r.id();
    ++n;
  }
  check(n == 2 && sum == 13, "logical drive walk");
  const auto cut = decod::logdrv_info_records(decod::buffer_view(buffer, sizeof buffer - 1));
  check(cut.empty() && cut.error() == decod::errc::invalid_buffer, "cut buffer reported");
  check(cut.error().message() == decod_getResultText(DECOD_E_INVALID_BUFFER), "message");

  std::error_code ec = decod::errc::not_found;
  check(ec && std::strcmp(ec.category().name(), "decod") == 0, "error category");
  const auto size = decod::parse_size("1.50TB");
  char text[DECOD_ROOM_SIZE];
  decod_getStringSize(text, size.value_or(0));
  check(size.ok() && decod::size_text(*size) == text, "size text");
  std::uint64_t unused = 0;
  const std::uint32_t rc = decod_getSize("x", &unused);
  check(rc != DECOD_OK && decod::parse_size_lenient("x").error() == decod::make_error_code(rc),
        "size failure");
  check(decod::time_period_text(3661) == "1 hr 1 min 1 sec", "time period");
  return failures == 0 ? 0 : 1;
}
