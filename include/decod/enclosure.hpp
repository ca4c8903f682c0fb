// SPDX-License-Identifier: MIT
/**
 * @file decod/enclosure.hpp
 * @brief The enclosure: missing drives, FRU information, enclosure status and network settings.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_ENCLOSURE_HPP
#define DECOD_ENCLOSURE_HPP

#include "range.hpp"
#include "texts.hpp"

namespace decod {

/** @brief A missing drive record (DECOD_MISSING_PD_RECORD_SIZE bytes); the library reads nothing
 * in it beyond its size. */
class missing_drive_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr missing_drive_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr missing_drive_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, DECOD_MISSING_PD_RECORD_SIZE) {}
};

namespace detail {
using missing_drive_steps = numbered_unsized_walk<missing_drive_record, decod_walkMissingPD>;
}  // namespace detail

/// @name Enclosure ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

/**
 * @brief Missing drive records, by decod_walkMissingPD().
 * @param b The missing drive buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::missing_drive_steps> missing_drives(buffer_view b) noexcept {
  return detail::open_range<detail::missing_drive_steps>(b);
}
/// @}

/** @brief The FRU information block (DECOD_FRU_INFO_SIZE bytes). */
class fru_info : public record_view {
 public:
  /** @brief An empty view. */
  constexpr fru_info() noexcept = default;
  /**
   * @brief The block at @p data (internal).
   * @param data The first byte.
   */
  constexpr explicit fru_info(const std::uint8_t *data) noexcept
      : record_view(data, DECOD_FRU_INFO_SIZE) {}
};
/**
 * @brief decod_locateFruInfo(): the FRU information block of a buffer.
 * @param b The API buffer; the range does not keep it alive.
 * @return The value, or the C function's failure as an error code.
 */
inline result<fru_info> locate_fru_info(buffer_view b) noexcept {
  // The C locate takes no buffer size: the view must hold the whole declared payload.
  if (b.data() != nullptr && !b.holds_payload()) return errc::invalid_buffer;
  const std::uint8_t *at = nullptr;
  const std::uint32_t code = decod_locateFruInfo(b.data(), &at);
  if (code != DECOD_OK) return make_error_code(code);
  return fru_info(at);
}

// ---- enclosure ------------------------------------------------------------------------------

/**
 * @brief The elements of one kind (fans, power supplies, ...) of an enclosure status, by index.
 *
 * Each element is read by the library's accessor of its kind. Cheap to copy.
 * @tparam Element The element view (decod::fan, decod::power_supply, ...).
 */
template <class Element>
class element_range {
 public:
  /** @brief An input iterator over the elements, by index. */
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;  ///< single pass over a view
    using value_type = Element;                         ///< the element view
    using difference_type = std::ptrdiff_t;             ///< distance type
    using pointer = void;                               ///< no pointer type
    using reference = Element;                          ///< views are returned by value

    /**
     * @brief The element here.
     * @return The element view.
     */
    Element operator*() const noexcept { return Element(counts_, status_, index_); }
    /**
     * @brief Steps to the next element.
     * @return This iterator.
     */
    iterator &operator++() noexcept {
      ++index_;
      return *this;
    }
    /**
     * @brief Same position.
     * @param a One iterator.
     * @param b The other.
     * @return True when both stand at the same index.
     */
    friend bool operator==(const iterator &a, const iterator &b) noexcept {
      return a.index_ == b.index_;
    }
    /**
     * @brief Different positions.
     * @param a One iterator.
     * @param b The other.
     * @return True when they stand at different indices.
     */
    friend bool operator!=(const iterator &a, const iterator &b) noexcept { return !(a == b); }

   private:
    friend class element_range;
    iterator(const std::uint8_t *counts, const std::uint8_t *status, unsigned index) noexcept
        : counts_(counts), status_(status), index_(index) {}
    const std::uint8_t *counts_;
    const std::uint8_t *status_;
    unsigned index_;
  };

  /**
   * @brief The elements of a checked enclosure status (internal; see decod::enclosure_status).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param count The number of elements of this kind.
   */
  element_range(const std::uint8_t *counts, const std::uint8_t *status, unsigned count) noexcept
      : counts_(counts), status_(status), count_(count) {}
  /**
   * @brief The first element.
   * @return The iterator of element 0.
   */
  iterator begin() const noexcept { return iterator(counts_, status_, 0); }
  /**
   * @brief The end.
   * @return The iterator behind the last element.
   */
  iterator end() const noexcept { return iterator(counts_, status_, count_); }
  /**
   * @brief The number of elements.
   * @return The count from the element counts record.
   */
  unsigned size() const noexcept { return count_; }
  /**
   * @brief True when there is no element.
   * @return True for a count of 0.
   */
  bool empty() const noexcept { return count_ == 0; }

 private:
  const std::uint8_t *counts_;
  const std::uint8_t *status_;
  unsigned count_;
};

/** @brief What every enclosure element view holds: the records it is read from and its index. */
class enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr enclosure_element(const std::uint8_t *counts, const std::uint8_t *status,
                              unsigned index) noexcept
      : counts_(counts), status_(status), index_(static_cast<std::uint8_t>(index)) {}
  /**
   * @brief The element's index among those of its kind.
   * @return The index, from 0.
   */
  std::uint8_t index() const noexcept { return index_; }

 protected:
  const std::uint8_t *counts_;  ///< the element counts record
  const std::uint8_t *status_;  ///< the enclosure status buffer
  std::uint8_t index_;          ///< the element's index
};

/** @brief A fan of the enclosure. */
class fan : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr fan(const std::uint8_t *counts, const std::uint8_t *status, unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclFanStatus().
   * @return The fan's status byte.
   */
  std::uint8_t status() const noexcept { return decod_getEnclFanStatus(counts_, index_, status_); }
  /**
   * @brief decod_getEnclFanSpeed().
   * @return The fan's speed in revolutions per minute, 0 when stopped.
   */
  std::uint32_t speed_rpm() const noexcept {
    return decod_getEnclFanSpeed(counts_, index_, status_);
  }
  /**
   * @brief decod_getStringFanStatus() of the fan's status.
   * @param power_status The status of the power supply that feeds the fan.
   * @return The library's constant text.
   */
  std::string_view status_text(std::uint8_t power_status) const noexcept {
    return fan_status_text(status(), power_status);
  }
};

/** @brief A power supply of the enclosure. */
class power_supply : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr power_supply(const std::uint8_t *counts, const std::uint8_t *status,
                         unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclPsuStatus().
   * @return The power supply's status byte.
   */
  std::uint8_t status() const noexcept { return decod_getEnclPsuStatus(counts_, index_, status_); }
  /**
   * @brief decod_getStringPsuStatus() of the status.
   * @return The library's constant text.
   */
  std::string_view status_text() const noexcept { return psu_status_text(status()); }
};

/** @brief A drive slot of the enclosure. */
class enclosure_slot : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr enclosure_slot(const std::uint8_t *counts, const std::uint8_t *status,
                           unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclSlotLocation().
   * @return The slot's location byte.
   */
  std::uint8_t location() const noexcept {
    return decod_getEnclSlotLocation(counts_, index_, status_);
  }
};

/** @brief A temperature sensor of the enclosure. */
class temperature_sensor : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr temperature_sensor(const std::uint8_t *counts, const std::uint8_t *status,
                               unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclTemperature().
   * @return The reading in whole degrees Celsius.
   */
  std::uint8_t celsius() const noexcept {
    return decod_getEnclTemperature(counts_, index_, status_);
  }
  /**
   * @brief decod_getStringTemperature() of the reading.
   * @return The text, by value.
   */
  decod::text<DECOD_ROOM_TEMPERATURE> text() const noexcept { return temperature_text(celsius()); }
};

/** @brief A voltage sensor of the enclosure. */
class voltage_sensor : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr voltage_sensor(const std::uint8_t *counts, const std::uint8_t *status,
                           unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclVoltage().
   * @return The raw reading (volts in the high nibble, tenths in the low).
   */
  std::uint8_t raw() const noexcept { return decod_getEnclVoltage(counts_, index_, status_); }
  /**
   * @brief decod_getStringVoltage() of the reading.
   * @return The text, by value.
   */
  decod::text<DECOD_ROOM_VOLTAGE> text() const noexcept { return voltage_text(raw()); }
};

/**
 * @brief An enclosure status buffer with its element counts record, checked to hold the whole
 * run of values the counts describe, so that its accessors (which check nothing) stay inside it.
 */
class enclosure_status {
 public:
  /**
   * @brief Checks the two buffers and makes the view.
   * @param counts The element counts record (at least 9 bytes: F, P, L, T and V are read).
   * @param status The enclosure status buffer.
   * @return The view, or errc::invalid_buffer when either buffer is too short for what the
   *         counts describe (the 64-byte header, 11 + 2F + P + L + T + V bytes of values).
   */
  static result<enclosure_status> open(buffer_view counts, buffer_view status) noexcept {
    if (counts.data() == nullptr || status.data() == nullptr) return errc::invalid_param;
    if (counts.size() < 9) return errc::invalid_buffer;
    const std::uint8_t *c = counts.data();
    const std::uint64_t run = 11u + 2u * std::uint64_t{c[0]} + c[1] + c[2] + c[4] + c[8];
    if (status.size() < DECOD_BUFFER_HEADER_SIZE + run) return errc::invalid_buffer;
    enclosure_status e;
    e.counts_ = c;
    e.status_ = status.data();
    return e;
  }
  /** @brief An empty view (from a failed result). */
  enclosure_status() noexcept = default;

  /**
   * @brief The fans.
   * @return The range of fans, by index.
   */
  element_range<fan> fans() const noexcept { return {counts_, status_, counts_[0]}; }
  /**
   * @brief The power supplies.
   * @return The range of power supplies, by index.
   */
  element_range<power_supply> power_supplies() const noexcept {
    return {counts_, status_, counts_[1]};
  }
  /**
   * @brief The drive slots.
   * @return The range of slots, by index.
   */
  element_range<enclosure_slot> slots() const noexcept { return {counts_, status_, counts_[2]}; }
  /**
   * @brief The temperature sensors.
   * @return The range of temperature sensors, by index.
   */
  element_range<temperature_sensor> temperature_sensors() const noexcept {
    return {counts_, status_, counts_[4]};
  }
  /**
   * @brief The voltage sensors.
   * @return The range of voltage sensors, by index.
   */
  element_range<voltage_sensor> voltage_sensors() const noexcept {
    return {counts_, status_, counts_[8]};
  }
  /**
   * @brief decod_getEnclTempThWarning().
   * @return The enclosure temperature warning threshold, degrees Celsius.
   */
  std::uint8_t temp_warning() const noexcept {
    return decod_getEnclTempThWarning(counts_, status_);
  }
  /**
   * @brief decod_getEnclTempThCritical().
   * @return The enclosure temperature critical threshold, degrees Celsius.
   */
  std::uint8_t temp_critical() const noexcept {
    return decod_getEnclTempThCritical(counts_, status_);
  }
  /**
   * @brief decod_getEnclPollInterval().
   * @return The poll interval as stored.
   */
  std::uint8_t poll_interval() const noexcept {
    return decod_getEnclPollInterval(counts_, status_);
  }
  /**
   * @brief decod_getEnclCtrlTemp().
   * @return The controller temperature, degrees Celsius.
   */
  std::uint8_t ctrl_temp() const noexcept { return decod_getEnclCtrlTemp(counts_, status_); }
  /**
   * @brief decod_getEnclCtrlTempThWarning().
   * @return The controller temperature warning threshold, degrees Celsius.
   */
  std::uint8_t ctrl_temp_warning() const noexcept {
    return decod_getEnclCtrlTempThWarning(counts_, status_);
  }
  /**
   * @brief decod_getEnclCtrlTempThCritical().
   * @return The controller temperature critical threshold, degrees Celsius.
   */
  std::uint8_t ctrl_temp_critical() const noexcept {
    return decod_getEnclCtrlTempThCritical(counts_, status_);
  }

 private:
  const std::uint8_t *counts_ = nullptr;
  const std::uint8_t *status_ = nullptr;
};

namespace detail {
// The network settings records of the kind (context count) and owner (context selector).
struct network_settings_steps : walk_traits {
  using record = record_view;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    return decod_walkNetworkSettings(c.data, c.size, static_cast<std::uint16_t>(c.count), c.extra,
                                     &k.at);
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, 0); }
};
}  // namespace detail

/**
 * @brief The network settings records of one kind and owner, by decod_walkNetworkSettings(),
 * whatever their port IDs (also those decod_locateNetworkSettings() never reaches, behind an
 * earlier record of the same port).
 * @param b The network settings buffer; the range does not keep it alive.
 * @param kind The settings kind, 4 (the counted list) or 5 (the one record).
 * @param owner The owner index, all 32 bits compared with the u16 field.
 * @return The range (records' size is not stated: size() is 0); empty, with error() set, when
 *         the buffer or the kind and owner fail its checks. A kind-4 count of 0 is no error.
 */
inline range<detail::network_settings_steps> network_settings_records(buffer_view b,
                                                                      std::uint16_t kind,
                                                                      std::uint32_t owner) noexcept {
  return detail::open_range<detail::network_settings_steps>(b, owner, kind);
}

/**
 * @brief decod_locateNetworkSettings(): the network settings record of a kind, owner and port.
 * @param b The network settings buffer.
 * @param kind The settings kind, 4 or 5.
 * @param owner The owner index.
 * @param port The port ID.
 * @return The record (its size is not stated: size() is 0), or the C function's failure.
 */
inline result<record_view> locate_network_settings(buffer_view b, std::uint16_t kind,
                                                   std::uint32_t owner,
                                                   std::uint32_t port) noexcept {
  if (!b.fits()) return errc::invalid_buffer;
  const std::uint8_t *at = nullptr;
  const std::uint32_t code =
      decod_locateNetworkSettings(b.data(), b.size32(), kind, owner, port, &at);
  if (code != DECOD_OK) return make_error_code(code);
  return record_view(at, 0);
}

}  // namespace decod

#endif  // DECOD_ENCLOSURE_HPP
