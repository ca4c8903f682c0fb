// SPDX-License-Identifier: MIT
/**
 * @file decod/raid.hpp
 * @brief RAID levels, drive and axle counts, capacity arithmetic and op status lists.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_RAID_HPP
#define DECOD_RAID_HPP

#include "core.hpp"

namespace decod {

// ---- RAID levels and capacity -------------------------------------------------------------------

/** @brief A RAID level code (e.g. 5 for RAID5, 0x10 for RAID10). */
struct raid_level {
  std::uint16_t value = 0;  ///< the code
  /**
   * @brief A level of code @p v.
   * @param v The number.
   */
  constexpr explicit raid_level(std::uint16_t v) noexcept : value(v) {}
  /** @brief Zero. */
  constexpr raid_level() noexcept = default;
  /** @brief Equal codes. */
  friend constexpr bool operator==(raid_level a, raid_level b) { return a.value == b.value; }
  /** @brief Different codes. */
  friend constexpr bool operator!=(raid_level a, raid_level b) { return a.value != b.value; }
};
/** @brief A number of physical drives. */
struct drive_count {
  std::uint16_t value = 0;  ///< the number
  /**
   * @brief A count of @p v drives.
   * @param v The number.
   */
  constexpr explicit drive_count(std::uint16_t v) noexcept : value(v) {}
  /** @brief Zero. */
  constexpr drive_count() noexcept = default;
  /** @brief Equal counts. */
  friend constexpr bool operator==(drive_count a, drive_count b) { return a.value == b.value; }
  /** @brief Different counts. */
  friend constexpr bool operator!=(drive_count a, drive_count b) { return a.value != b.value; }
};
/** @brief A number of axles. */
struct axle_count {
  std::uint16_t value = 0;  ///< the number
  /**
   * @brief A count of @p v axles.
   * @param v The number.
   */
  constexpr explicit axle_count(std::uint16_t v) noexcept : value(v) {}
  /** @brief Zero. */
  constexpr axle_count() noexcept = default;
  /** @brief Equal counts. */
  friend constexpr bool operator==(axle_count a, axle_count b) { return a.value == b.value; }
  /** @brief Different counts. */
  friend constexpr bool operator!=(axle_count a, axle_count b) { return a.value != b.value; }
};

/**
 * @brief decod_getStringRAIDLevel(): the display name of a level ("RAID5").
 * @param level The level.
 * @return The library's constant text.
 */
inline std::string_view raid_level_text(raid_level level) noexcept {
  return detail::sv(decod_getStringRAIDLevel(level.value));
}
/**
 * @brief decod_isHybridRAIDLevel().
 * @param level The level.
 * @return True for RAID10, RAID50, RAID51 and RAID55.
 */
inline bool is_hybrid(raid_level level) noexcept {
  return decod_isHybridRAIDLevel(level.value) != 0;
}
/**
 * @brief decod_isSupportedRAIDLevel().
 * @param level The level.
 * @param drives The number of drives.
 * @return True when the level can be built from that many drives.
 */
inline bool is_supported(raid_level level, drive_count drives) noexcept {
  return decod_isSupportedRAIDLevel(level.value, drives.value) != 0;
}
/**
 * @brief decod_isValidAxle().
 * @param level The level.
 * @param axles The number of axles.
 * @param drives The number of drives.
 * @return True when the axle count fits the level and the drives.
 */
inline bool is_valid_axle(raid_level level, axle_count axles, drive_count drives) noexcept {
  return decod_isValidAxle(level.value, axles.value, drives.value) != 0;
}
/** @brief The RAID levels decod_getSupportedRAIDLevels() lists for a number of drives. */
struct raid_levels {
  std::array<raid_level, DECOD_MAX_SUPPORTED_RAID_LEVELS>
      levels{};             ///< the first count entries hold levels
  std::uint32_t count = 0;  ///< levels listed
  /**
   * @brief The first listed level.
   * @return The first listed level.
   */
  const raid_level *begin() const noexcept { return levels.data(); }
  /**
   * @brief Behind the last listed level.
   * @return Behind the last listed level.
   */
  const raid_level *end() const noexcept { return levels.data() + count; }
};
/**
 * @brief decod_getSupportedRAIDLevels().
 * @param drives The number of drives.
 * @return The levels, in the order the library lists them.
 */
inline raid_levels supported_raid_levels(drive_count drives) noexcept {
  std::array<std::uint16_t, DECOD_MAX_SUPPORTED_RAID_LEVELS> codes{};
  raid_levels out;
  decod_getSupportedRAIDLevels(drives.value, codes.data(), &out.count);
  for (std::uint32_t i = 0; i < out.count && i < codes.size(); ++i)
    out.levels[i] = raid_level(codes[i]);
  return out;
}
/**
 * @brief decod_getStringSupportedRAIDLevels().
 * @param drives The number of drives.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_SUPPORTEDRAIDLEVELS> supported_raid_levels_text(
    drive_count drives) noexcept {
  text<DECOD_ROOM_SUPPORTEDRAIDLEVELS> t;
  decod_getStringSupportedRAIDLevels(t.buffer(), drives.value);
  return t;
}
/** @brief A RAID level and axle count, as decod_getAutoRaidLevelAndAxle() picks them. */
struct raid_layout {
  raid_level level;  ///< the level picked
  axle_count axles;  ///< its axle count
};
/**
 * @brief decod_getAutoRaidLevelAndAxle().
 * @param drives The number of drives.
 * @return The value, or the C function's failure as an error code.
 */
inline result<raid_layout> auto_raid_layout(drive_count drives) noexcept {
  std::uint8_t level = 0;
  std::uint16_t axles = 0;
  const std::uint32_t code = decod_getAutoRaidLevelAndAxle(drives.value, &level, &axles);
  if (code != DECOD_OK) return make_error_code(code);
  return raid_layout{raid_level(level), axle_count(axles)};
}
/**
 * @brief decod_getAutoAxle(): the axle count for a level (its low 8 bits) and drive count.
 * @param drives The number of drives.
 * @param level The level.
 * @return The value, or the C function's failure as an error code.
 */
inline result<axle_count> auto_axle(drive_count drives, raid_level level) noexcept {
  std::uint16_t axles = 0;
  const std::uint32_t code =
      decod_getAutoAxle(drives.value, static_cast<std::uint8_t>(level.value), &axles);
  if (code != DECOD_OK) return make_error_code(code);
  return axle_count(axles);
}
/**
 * @brief decod_convertPartitionSizeToLogSize().
 * @param partition_size A partition size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The logical size in bytes.
 */
inline std::uint64_t partition_to_logical_size(std::uint64_t partition_size, drive_count drives,
                                               raid_level level, axle_count axles,
                                               std::uint32_t rounding_unit) noexcept {
  return decod_convertPartitionSizeToLogSize(partition_size, drives.value, level.value, axles.value,
                                             rounding_unit);
}
/**
 * @brief decod_convertPhySizeToLogSize().
 * @param physical_size A physical size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The logical size in bytes.
 */
inline std::uint64_t physical_to_logical_size(std::uint64_t physical_size, drive_count drives,
                                              raid_level level, axle_count axles,
                                              std::uint32_t rounding_unit) noexcept {
  return decod_convertPhySizeToLogSize(physical_size, drives.value, level.value, axles.value,
                                       rounding_unit);
}
/**
 * @brief decod_logSizeToPartitionSizeNoRounding().
 * @param logical_size A logical drive size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @return The partition size in bytes.
 */
inline std::uint64_t logical_to_partition_size_no_rounding(std::uint64_t logical_size,
                                                           drive_count drives, raid_level level,
                                                           axle_count axles) noexcept {
  return decod_logSizeToPartitionSizeNoRounding(logical_size, drives.value, level.value,
                                                axles.value);
}
/**
 * @brief decod_convertLogSizeToPartitionSize().
 * @param logical_size A logical drive size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The partition size in bytes.
 */
inline std::uint64_t logical_to_partition_size(std::uint64_t logical_size, drive_count drives,
                                               raid_level level, axle_count axles,
                                               std::uint32_t rounding_unit) noexcept {
  return decod_convertLogSizeToPartitionSize(logical_size, drives.value, level.value, axles.value,
                                             rounding_unit);
}
/**
 * @brief decod_convertLogSizeToPhySize().
 * @param logical_size A logical drive size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The physical size in bytes.
 */
inline std::uint64_t logical_to_physical_size(std::uint64_t logical_size, drive_count drives,
                                              raid_level level, axle_count axles,
                                              std::uint32_t rounding_unit) noexcept {
  return decod_convertLogSizeToPhySize(logical_size, drives.value, level.value, axles.value,
                                       rounding_unit);
}

// ---- op status lists ----------------------------------------------------------------------------

/** @brief The op status slots that the drive and array status functions fill. */
struct op_status_list {
  std::array<std::uint16_t, DECOD_OP_STATUS_SLOTS> codes{};  ///< op status codes
  std::uint32_t count = 0;                                   ///< slots filled (always 3)
  /**
   * @brief The text of slot @p i (decod_getStringOpStatus()).
   * @param i The slot, below DECOD_OP_STATUS_SLOTS (the program aborts otherwise).
   * @return The library's constant text.
   */
  std::string_view text(std::size_t i) const noexcept {
    if (i >= codes.size()) std::abort();
    return op_status_text(codes[i]);
  }
};
/**
 * @brief decod_getLogDrvOpStatus().
 * @param ld_status A logical drive status word.
 * @return The op status slots.
 */
inline op_status_list logdrv_op_status(std::uint32_t ld_status) noexcept {
  op_status_list l;
  decod_getLogDrvOpStatus(ld_status, l.codes.data(), &l.count);
  return l;
}
/**
 * @brief decod_getPhyDrvOpStatus().
 * @param pd_status A physical drive status word.
 * @return The op status slots.
 */
inline op_status_list phydrv_op_status(std::uint32_t pd_status) noexcept {
  op_status_list l;
  decod_getPhyDrvOpStatus(pd_status, l.codes.data(), &l.count);
  return l;
}

}  // namespace decod

#endif  // DECOD_RAID_HPP
