// SPDX-License-Identifier: MIT
/**
 * @file decod/diskarray.hpp
 * @brief Disk arrays: array information, settings, configurations with their drives and logical drives, spares and transitions.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_DISKARRAY_HPP
#define DECOD_DISKARRAY_HPP

#include "fields.hpp"
#include "range.hpp"
#include "texts.hpp"

namespace decod {

/** @brief An array info record (DECOD_ARRAY_INFO_RECORD_SIZE bytes). */
class array_info_record : public record_view, public fields::array_info<array_info_record> {
 public:
  /** @brief An empty view. */
  constexpr array_info_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr array_info_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_ARRAY_INFO_RECORD_SIZE) {}
};

/** @brief A disk array settings record (its size is not stated by the walk: size() is 0). */
class diskarray_settings_record : public record_view, public fields::diskarray_settings<diskarray_settings_record> {
 public:
  /** @brief An empty view. */
  constexpr diskarray_settings_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr diskarray_settings_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, 0) {}
};

/** @brief One member drive entry of a disk array configuration record. */
class array_drive_entry : public record_view, public fields::diskarray_pd<array_drive_entry> {
 public:
  /** @brief An empty view. */
  constexpr array_drive_entry() noexcept = default;
  /**
   * @brief The entry at @p data of the configuration record @p cfg (internal).
   * @param data The first byte.
   */
  constexpr array_drive_entry(const std::uint8_t *data, const std::uint8_t *,
                              std::uint32_t) noexcept
      : record_view(data, 0) {}
  /**
   * @brief The 1.1 name of id().
   * @deprecated Use id(), the name of the JSON member; removed in 2.0.
   * @return id().
   */
  [[deprecated("use id()")]] std::uint16_t pd_id() const noexcept {
    return this->id();
  }
  /**
   * @brief decod_getStringDiskArrayMemberState() of the member state in the state word.
   * @return The library's constant text.
   */
  std::string_view member_state_text() const noexcept {
    return diskarray_member_state_text(static_cast<std::uint8_t>(state() >> 24));
  }
  /**
   * @brief The 1.1 name of physical_size().
   * @deprecated Use physical_size(), the name of the JSON member; removed in 2.0.
   * @return physical_size().
   */
  [[deprecated("use physical_size()")]] std::uint64_t physical_sectors() const noexcept {
    return this->physical_size();
  }
  /**
   * @brief The 1.1 name of configurable_size().
   * @deprecated Use configurable_size(), the name of the JSON member; removed in 2.0.
   * @return configurable_size().
   */
  [[deprecated("use configurable_size()")]] std::uint64_t configurable_sectors() const noexcept {
    return this->configurable_size();
  }
};

/** @brief One axle block of an array logical drive record. */
class axle_view : public record_view, public fields::diskarray_axle<axle_view> {
 public:
  /** @brief An empty view. */
  constexpr axle_view() noexcept = default;
  /**
   * @brief The axle block at @p data (internal).
   * @param data The first byte.
   */
  constexpr explicit axle_view(const std::uint8_t *data) noexcept : record_view(data, 0) {}
  /**
   * @brief The 1.1 name of index().
   * @deprecated Use index(), the name of the JSON member; removed in 2.0.
   * @return index().
   */
  [[deprecated("use index()")]] std::uint16_t axle_index() const noexcept {
    return this->index();
  }
  /**
   * @brief The 1.1 name of drive_entries().
   * @deprecated Use drive_entries(), the name of the JSON member; removed in 2.0.
   * @return drive_entries().
   */
  [[deprecated("use drive_entries()")]] std::uint16_t entries() const noexcept {
    return this->drive_entries();
  }
};

/** @brief One logical drive record inside a disk array configuration record. */
class array_logdrv : public record_view, public fields::diskarray_ld<array_logdrv> {
 public:
  /** @brief An empty view. */
  constexpr array_logdrv() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr array_logdrv(const std::uint8_t *data, const std::uint8_t *, std::uint32_t) noexcept
      : record_view(data, 0) {}
  /**
   * @brief The 1.1 name of axle_count().
   * @deprecated Use axle_count(), the name of the JSON member; removed in 2.0.
   * @return axle_count().
   */
  [[deprecated("use axle_count()")]] std::uint16_t num_axles() const noexcept {
    return this->axle_count();
  }
  /**
   * @brief The 1.1 name of axle_drive_count().
   * @deprecated Use axle_drive_count(), the name of the JSON member; removed in 2.0.
   * @return axle_drive_count().
   */
  [[deprecated("use axle_drive_count()")]] std::uint16_t num_axle_entries() const noexcept {
    return this->axle_drive_count();
  }
  /**
   * @brief decod_locateBufferAxleInLogDrv(): the axle block of index @p index.
   * @param index The index, from 0.
   * @return The value, or the C function's failure as an error code.
   */
  result<axle_view> axle(std::uint16_t index) const noexcept {
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = decod_locateBufferAxleInLogDrv(data(), index, &at);
    if (code != DECOD_OK) return make_error_code(code);
    return axle_view(at);
  }
};

/** @brief The caller-side free fragment table of a disk array (decod_getDiskArrayFreeFragments()).
 */
class fragment_table {
 public:
  /** @brief One free fragment, in bytes. */
  struct fragment {
    std::uint64_t start = 0;   ///< from the start of the array's usable area
    std::uint64_t length = 0;  ///< length in bytes
  };
  /**
   * @brief The number of free fragments.
   * @return The number of free fragments.
   */
  std::uint32_t count() const noexcept { return detail::u32(bytes_.data()); }
  /**
   * @brief Fragment @p i (below count()).
   * @param i The index, from 0.
   * @return Fragment @p i (below count()).
   */
  fragment at(std::uint32_t i) const noexcept {
    return fragment{detail::u64(bytes_.data() + 8 + 16 * std::size_t{i}),
                    detail::u64(bytes_.data() + 16 + 16 * std::size_t{i})};
  }
  /**
   * @brief decod_removeFragment(): drops fragment @p i.
   * @param i The index, from 0.
   */
  void remove(std::uint32_t i) noexcept { decod_removeFragment(bytes_.data(), i); }
  /**
   * @brief The table's bytes, as the C functions take them.
   * @return The table's bytes, as the C functions take them.
   */
  std::array<std::uint8_t, DECOD_FRAGMENT_TABLE_SIZE> &raw() noexcept { return bytes_; }

 private:
  std::array<std::uint8_t, DECOD_FRAGMENT_TABLE_SIZE> bytes_{};
};

namespace detail {
using array_drive_steps =
    next_in_record<array_drive_entry, decod_locateBufferNextPhyDrvInDiskArray>;
using array_logdrv_steps = next_in_record<array_logdrv, decod_locateBufferNextLogDrvInDiskArray>;
}  // namespace detail

/** @brief The member drive entries of one disk array configuration record. */
using array_drive_range = range<detail::array_drive_steps>;
/** @brief The logical drive records of one disk array configuration record. */
using array_logdrv_range = range<detail::array_logdrv_steps>;

/** @brief A disk array configuration record, with the length its locate reports. */
class diskarray_config : public record_view, public fields::diskarray_config<diskarray_config> {
 public:
  /** @brief An empty view. */
  constexpr diskarray_config() noexcept = default;
  /**
   * @brief The record at @p data, @p length bytes long.
   * @param data The first byte.
   * @param length The record length the locate reported.
   */
  constexpr diskarray_config(const std::uint8_t *data, std::uint32_t length) noexcept
      : record_view(data, length) {}
  /**
   * @brief The 1.1 name of logical_drive_count().
   * @deprecated Use logical_drive_count(), the name of the JSON member; removed in 2.0.
   * @return logical_drive_count().
   */
  [[deprecated("use logical_drive_count()")]] std::uint16_t num_logdrvs() const noexcept {
    return this->logical_drive_count();
  }
  /**
   * @brief The 1.1 name of drive_count().
   * @deprecated Use drive_count(), the name of the JSON member; removed in 2.0.
   * @return drive_count().
   */
  [[deprecated("use drive_count()")]] std::uint16_t num_drives() const noexcept {
    return this->drive_count();
  }
  /**
   * @brief The member drive entries, by decod_locateBufferNextPhyDrvInDiskArray().
   * @return The range; empty, with error() set, when the buffer fails its checks.
   */
  array_drive_range drives() const noexcept { return array_drive_range(inner()); }
  /**
   * @brief The logical drives, by decod_locateBufferNextLogDrvInDiskArray().
   * @return The range; empty, with error() set, when the buffer fails its checks.
   */
  array_logdrv_range logdrvs() const noexcept { return array_logdrv_range(inner()); }
  /**
   * @brief decod_locateBufferLogDrvInDaPrecise(): the logical drive of ID @p id.
   * @param id The ID.
   * @return The value, or the C function's failure as an error code.
   */
  result<array_logdrv> logdrv(std::uint32_t id) const noexcept {
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = decod_locateBufferLogDrvInDaPrecise(data(), size(), id, &at);
    if (code != DECOD_OK) return make_error_code(code);
    return array_logdrv(at, data(), size());
  }
  /**
   * @brief decod_isDiskArrayMPEnabled() on the flags word.
   * @return True when media patrol is enabled for the array.
   */
  bool media_patrol_enabled() const noexcept { return decod_isDiskArrayMPEnabled(flags()) != 0; }
  /**
   * @brief decod_isDiskArrayMPRunning() on the flags word.
   * @return True when media patrol is running on the array.
   */
  bool media_patrol_running() const noexcept { return decod_isDiskArrayMPRunning(flags()) != 0; }
  /**
   * @brief decod_getDiskArrayOpStatus().
   * @return The op status slots of the array.
   */
  op_status_list op_status() const noexcept {
    op_status_list l;
    decod_getDiskArrayOpStatus(data(), 0, l.codes.data(), &l.count);
    return l;
  }
  /**
   * @brief decod_getStringDiskArrayOpStatus().
   * @return The text, by value.
   */
  text<DECOD_ROOM_DISKARRAYOPSTATUS> op_status_text() const noexcept {
    text<DECOD_ROOM_DISKARRAYOPSTATUS> t;
    decod_getStringDiskArrayOpStatus(t.buffer(), data(), 0);
    return t;
  }
  /**
   * @brief decod_getStringDiskArrayOpStatusEx().
   * @return The text, by value.
   */
  text<DECOD_ROOM_DISKARRAYOPSTATUSEX> op_status_ex_text() const noexcept {
    text<DECOD_ROOM_DISKARRAYOPSTATUSEX> t;
    decod_getStringDiskArrayOpStatusEx(t.buffer(), data(), 0);
    return t;
  }
  /**
   * @brief decod_getDiskArrayPhysicalSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> physical_size() const noexcept {
    return sized(decod_getDiskArrayPhysicalSize);
  }
  /**
   * @brief decod_getPartitionConfigurableSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> partition_configurable_size() const noexcept {
    return sized(decod_getPartitionConfigurableSize);
  }
  /**
   * @brief decod_getDiskArrayConfigurableSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> configurable_size() const noexcept {
    return sized(decod_getDiskArrayConfigurableSize);
  }
  /**
   * @brief decod_getDiskArrayPhyDrvFreeSize(): the free bytes of member drive @p pd_id.
   * @param pd_id The physical drive ID.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> drive_free_size(std::uint16_t pd_id) const noexcept {
    std::uint64_t v = 0;
    const std::uint32_t code = decod_getDiskArrayPhyDrvFreeSize(data(), size(), pd_id, &v);
    if (code != DECOD_OK) return make_error_code(code);
    return v;
  }
  /**
   * @brief decod_getDiskArrayAvailableSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> available_size() const noexcept {
    return sized_len(decod_getDiskArrayAvailableSize);
  }
  /**
   * @brief decod_getDiskArrayMaxSupportedSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> max_supported_size() const noexcept {
    return sized_len(decod_getDiskArrayMaxSupportedSize);
  }
  /**
   * @brief decod_getDiskArrayFreeFragments(): the array's free fragment map.
   * @return The value, or the C function's failure as an error code.
   */
  result<fragment_table> free_fragments() const noexcept {
    fragment_table t;
    const std::uint32_t code = decod_getDiskArrayFreeFragments(data(), size(), t.raw().data());
    if (code != DECOD_OK) return make_error_code(code);
    return t;
  }

 private:
  detail::context inner() const noexcept {
    detail::context c;
    c.data = data();
    c.size = size();
    return c;
  }
  result<std::uint64_t> sized(std::uint32_t (*f)(const std::uint8_t *,
                                                 std::uint64_t *)) const noexcept {
    std::uint64_t v = 0;
    const std::uint32_t code = f(data(), &v);
    if (code != DECOD_OK) return make_error_code(code);
    return v;
  }
  result<std::uint64_t> sized_len(std::uint32_t (*f)(const std::uint8_t *, std::uint32_t,
                                                     std::uint64_t *)) const noexcept {
    std::uint64_t v = 0;
    const std::uint32_t code = f(data(), size(), &v);
    if (code != DECOD_OK) return make_error_code(code);
    return v;
  }
};

/** @brief A spare drive record, with the length its locate reports. */
class spare_record : public record_view, public fields::spare<spare_record> {
 public:
  /** @brief An empty view. */
  constexpr spare_record() noexcept = default;
  /**
   * @brief The record at @p data, @p length bytes long.
   * @param data The first byte.
   * @param length The record length the locate reported.
   */
  constexpr spare_record(const std::uint8_t *data, std::uint32_t length) noexcept
      : record_view(data, length) {}
  /**
   * @brief The 1.1 name of spare_type().
   * @deprecated Use spare_type(), the name of the JSON member; removed in 2.0.
   * @return spare_type().
   */
  [[deprecated("use spare_type()")]] std::uint8_t type() const noexcept {
    return this->spare_type();
  }
  /**
   * @brief The 1.1 name of array_id_count().
   * @deprecated Use array_id_count(), the name of the JSON member; removed in 2.0.
   * @return array_id_count().
   */
  [[deprecated("use array_id_count()")]] std::uint32_t num_arrays() const noexcept {
    return this->array_id_count();
  }
  /**
   * @brief decod_getStringSpareType().
   * @return The library's constant text.
   */
  std::string_view type_text() const noexcept { return spare_type_text(spare_type()); }
  /**
   * @brief decod_isSpareDedicated().
   * @return True for a dedicated spare.
   */
  bool dedicated() const noexcept { return decod_isSpareDedicated(spare_type()) != 0; }
};

/** @brief A transition drive record (DECOD_TRANSITION_PD_RECORD_SIZE bytes). */
class transition_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr transition_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr transition_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, DECOD_TRANSITION_PD_RECORD_SIZE) {}
};

namespace detail {
using array_info_steps = sized_walk<array_info_record, decod_walkArrayInfo>;
using diskarray_settings_steps = sized_walk<diskarray_settings_record, decod_walkDiskArraySettings>;
using diskarray_cfg_steps = sized_walk_with_length<diskarray_config, decod_walkDiskArrayCfg>;
using spare_steps = sized_walk_with_length<spare_record, decod_walkSpareInfo>;
// The spares of the array in the context's selector, with each record's length.
struct spare_of_array_steps : walk_traits {
  using record = spare_record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = decod_walkSpareInfoOfArray(c.data, c.size, c.extra, &k.at, &k.length);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  // The walk reports a buffer its size check refuses as the end; with no record, the family's
  // count tells that fault from a buffer that serves the array with no spare.
  static std::uint32_t empty_code(const context &c) noexcept {
    std::uint32_t n = 0;
    return decod_getBufferCountSpareInfo(c.data, c.size, &n);
  }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.length); }
};
using transition_steps =
    counted_locate<transition_record, decod_getDANumOfTransitionPD, decod_locateDATransitionPD>;
}  // namespace detail

/// @name Disk array ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

/**
 * @brief Array info records, by decod_walkArrayInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::array_info_steps> array_info_records(buffer_view b) noexcept {
  return detail::open_range<detail::array_info_steps>(b);
}
/**
 * @brief Disk array settings records, by decod_walkDiskArraySettings().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::diskarray_settings_steps> diskarray_settings_records(buffer_view b) noexcept {
  return detail::open_range<detail::diskarray_settings_steps>(b);
}
/**
 * @brief Disk array configuration records, by decod_walkDiskArrayCfg().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::diskarray_cfg_steps> diskarray_configs(buffer_view b) noexcept {
  return detail::open_range<detail::diskarray_cfg_steps>(b);
}
/**
 * @brief Spare drive records, by decod_walkSpareInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::spare_steps> spare_records(buffer_view b) noexcept {
  return detail::open_range<detail::spare_steps>(b);
}
/**
 * @brief The spare drive records that serve one disk array, by decod_walkSpareInfoOfArray():
 * global spares and the dedicated spares whose list names the array, in buffer order.
 * @param b The API buffer; the range does not keep it alive.
 * @param array_id The disk array ID, all 32 bits compared.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::spare_of_array_steps> spare_records_of_array(buffer_view b,
                                                                  std::uint32_t array_id) noexcept {
  return detail::open_range<detail::spare_of_array_steps>(b, array_id);
}
/** @brief Transition drive records, by decod_getDANumOfTransitionPD() and
 * decod_locateDATransitionPD().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::transition_steps> transition_records(buffer_view b) noexcept {
  return detail::open_range<detail::transition_steps>(b);
}
/// @}

}  // namespace decod

#endif  // DECOD_DISKARRAY_HPP
