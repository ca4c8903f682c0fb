// SPDX-License-Identifier: MIT
/**
 * @file decod/activity.hpp
 * @brief Background activities: progress, migration, event and statistics records.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_ACTIVITY_HPP
#define DECOD_ACTIVITY_HPP

#include "fields.hpp"
#include "range.hpp"

namespace decod {

/** @brief A migration progress record (DECOD_MIGRATION_PROGRESS_RECORD_SIZE bytes). */
class migration_record : public record_view, public fields::migration_progress<migration_record> {
 public:
  /** @brief An empty view. */
  constexpr migration_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr migration_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_MIGRATION_PROGRESS_RECORD_SIZE) {}
};

/**
 * @brief A progress record of a background activity (rebuild, Ldi, RC or Synch); the library
 * reads nothing in it beyond its size.
 * @tparam Size The family's record size constant.
 */
template <std::uint32_t Size>
class progress_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr progress_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr progress_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, Size) {}
};
/** @brief A rebuild progress record. */
using rebuild_progress_record = progress_record<DECOD_REBUILD_PROGRESS_RECORD_SIZE>;
/** @brief An Ldi, RC or Synch progress record. */
using activity_progress_record = progress_record<DECOD_ACTIVITY_PROGRESS_RECORD_SIZE>;

/** @brief An event record (DECOD_EVENT_RECORD_SIZE bytes). */
class event_record : public indexed_record, public fields::event<event_record> {
 public:
  /** @brief An empty view. */
  constexpr event_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr event_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, DECOD_EVENT_RECORD_SIZE) {}
  /**
   * @brief The 1.1 name of event_code().
   * @deprecated Use event_code(), the name of the JSON member; removed in 2.0.
   * @return event_code().
   */
  [[deprecated("use event_code()")]] std::uint16_t code() const noexcept {
    return this->event_code();
  }
  /**
   * @brief decod_getStringEventDeviceId(): e.g. "PD 3".
   * @return The text, by value.
   */
  text<DECOD_ROOM_EVENTDEVICEID> device_id_text() const noexcept {
    text<DECOD_ROOM_EVENTDEVICEID> t;
    decod_getStringEventDeviceId(t.buffer(), data());
    return t;
  }
};

/**
 * @brief A statistics record of one statistics type (2 to 5); its size is the type's record size,
 * decod_getStatsRecordSize().
 */
class statistics_record : public indexed_record, public fields::stats_type2<statistics_record> {
 public:
  /** @brief An empty view. */
  constexpr statistics_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index, @p size bytes long (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   * @param size The type's record size.
   */
  constexpr statistics_record(const std::uint8_t *data, std::uint32_t index,
                              std::uint32_t size) noexcept
      : indexed_record(data, index, size) {}
};

namespace detail {
using migration_steps = sized_walk<migration_record, decod_walkMigrationProg>;
using rebuild_steps = numbered_walk<rebuild_progress_record, decod_walkRebuildProgress>;
using ldi_steps = numbered_walk<activity_progress_record, decod_walkLdiProgress>;
using rc_steps = numbered_walk<activity_progress_record, decod_walkRCProgress>;
using synch_steps = numbered_walk<activity_progress_record, decod_walkSynchProgress>;
using event_steps = numbered_walk<event_record, decod_walkEventInfo>;
using statistics_steps = statistics_walk<statistics_record>;
}  // namespace detail

/// @name Activity ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

/**
 * @brief Migration progress records, by decod_walkMigrationProg().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::migration_steps> migration_records(buffer_view b) noexcept {
  return detail::open_range<detail::migration_steps>(b);
}
/**
 * @brief Rebuild progress records, by decod_walkRebuildProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::rebuild_steps> rebuild_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::rebuild_steps>(b);
}
/**
 * @brief Ldi progress records, by decod_walkLdiProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::ldi_steps> ldi_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::ldi_steps>(b);
}
/**
 * @brief RC progress records, by decod_walkRCProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::rc_steps> rc_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::rc_steps>(b);
}
/**
 * @brief Synch progress records, by decod_walkSynchProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::synch_steps> synch_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::synch_steps>(b);
}
/**
 * @brief Event records, by decod_walkEventInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::event_steps> event_records(buffer_view b) noexcept {
  return detail::open_range<detail::event_steps>(b);
}
/**
 * @brief Statistics records of one type, by decod_walkStatistics(); each record's size is the
 * type's, from decod_getStatsRecordSize().
 *
 * A type the library does not know (0, 6 and above) makes an empty range whose error() is
 * errc::invalid_param. As the walk does, the range ends at the count byte or at the first record
 * that would cross the payload end, and a buffer the count refuses yields nothing without error.
 * @param b The statistics buffer; the range does not keep it alive.
 * @param stats_type The statistics type, 2 to 5 (type 1 has no record layout).
 * @return The range; empty, with error() set, when the type or the buffer fails its checks.
 */
inline range<detail::statistics_steps> statistics_records(buffer_view b,
                                                          std::uint8_t stats_type) noexcept {
  return detail::open_range<detail::statistics_steps>(b, stats_type);
}
/// @}

}  // namespace decod

#endif  // DECOD_ACTIVITY_HPP
