// SPDX-License-Identifier: MIT
/**
 * @file decod/range.hpp
 * @brief Ranges over the records of a buffer, and the record views they yield.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_RANGE_HPP
#define DECOD_RANGE_HPP

#include "core.hpp"

namespace decod {

// ---- ranges -------------------------------------------------------------------------------------

namespace detail {
// What a family's range carries: the buffer (or enclosing record), and what its opening call
// found (a count, a selector).
struct context {
  const std::uint8_t *data = nullptr;
  std::uint32_t size = 0;
  std::uint32_t count = 0;
  std::uint32_t extra = 0;
};
// Where a traversal stands: the record, its index, and its length where the library reports one.
struct cursor {
  const std::uint8_t *at = nullptr;
  std::uint32_t index = 0;
  std::uint32_t length = 0;
};
// Steps of the families that the library counts and locates by index: index 0 first, then one
// more, while below the count.
inline bool next_index(const context &c, cursor &k, std::uint32_t &index) noexcept {
  index = k.at ? k.index + 1 : 0;
  return index < c.count;
}
}  // namespace detail

/**
 * @brief A range over the records of one family in one buffer; usable in a range-for.
 *
 * Cheap to copy (a few words). Building it runs the family's checks (its count, or the first
 * step of its walk); a buffer that fails them makes an empty range whose error() says why. Each
 * increment is one call of the library's walk or locate, O(1) for every family but one: the
 * logical drives inside one configuration record are stepped by the library's next-logical-drive
 * locate, which walks the record from its first logical drive on every call.
 * Iterators are valid while their range lives (as a container's are): an iterator that meets
 * a failed step sets the range's error().
 * @tparam Family The family's steps (internal).
 */
template <class Family>
class range {
 public:
  /** @brief The record view type. */
  using value_type = typename Family::record;

  /** @brief An input iterator over the records; dereferencing gives a record view by value. */
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;  ///< single pass over a view
    using value_type = typename Family::record;         ///< the record view
    using difference_type = std::ptrdiff_t;             ///< distance type
    using pointer = void;                               ///< no pointer type
    using reference = value_type;                       ///< views are returned by value

    /** @brief The end iterator. */
    iterator() noexcept = default;
    /**
     * @brief The record here.
     * @return The record here.
     */
    value_type operator*() const noexcept { return Family::make(ctx_, at_); }
    /**
     * @brief Steps to the next record, or to the end.
     * @return This iterator.
     */
    iterator &operator++() noexcept {
      const std::uint32_t code = Family::step(ctx_, at_);
      if (code != DECOD_OK) {
        at_.at = nullptr;
        // A walk that stops with an error after its records: error() says so after the end.
        if (!Family::is_end(code) && status_ != nullptr) *status_ = code;
      }
      return *this;
    }
    /**
     * @brief Steps to the next record, or to the end; returns the old position.
     * @return The iterator.
     */
    iterator operator++(int) noexcept {
      iterator old = *this;
      ++*this;
      return old;
    }
    /** @brief Same position. */
    friend bool operator==(const iterator &a, const iterator &b) noexcept {
      return a.at_.at == b.at_.at;
    }
    /** @brief Different positions. */
    friend bool operator!=(const iterator &a, const iterator &b) noexcept { return !(a == b); }

   private:
    friend class range;
    iterator(detail::context c, detail::cursor k, std::uint32_t *status) noexcept
        : ctx_(c), at_(k), status_(status) {}
    detail::context ctx_{};
    detail::cursor at_{};
    std::uint32_t *status_ = nullptr;
  };

  /**
   * @brief Opens the family over @p c (internal; use the family functions).
   * @param c The context (internal).
   */
  explicit range(detail::context c) noexcept : ctx_(c) {
    std::uint32_t code = Family::open(ctx_);
    if (code == DECOD_OK) {
      code = Family::step(ctx_, first_);
      if (code != DECOD_OK) first_ = detail::cursor{};
      // No records is no error; a family whose walk reports its buffer's faults as the end
      // tells the two apart here, once, and only when there is no record.
      if (Family::is_end(code)) code = Family::empty_code(ctx_);
    }
    status_ = code;
  }
  /**
   * @brief A range that yields nothing and reports @p code.
   * @param code The code.
   * @return A range that yields nothing and reports @p code.
   */
  static range failed(errc code) noexcept {
    range r;
    r.status_ = static_cast<std::uint32_t>(code);
    return r;
  }

  /**
   * @brief The first record, or end() when there is none.
   * @return The iterator.
   */
  iterator begin() const noexcept { return iterator(ctx_, first_, &status_); }
  /**
   * @brief The end.
   * @return The iterator.
   */
  iterator end() const noexcept { return iterator(); }
  /**
   * @brief True when there is no record.
   * @return True when there is no record.
   */
  bool empty() const noexcept { return first_.at == nullptr; }
  /**
   * @brief Why the walk failed: false when the buffer passed its family's checks and every
   * record was reached.
   *
   * Set before the first record when the buffer fails its family's checks (the range is then
   * empty); set after the end when the walk stopped with an error after some records, which the
   * range has yielded. A range with no records (a count of 0, an empty payload) is no error.
   * @return The error code; false on success.
   */
  std::error_code error() const noexcept { return detail::to_error(status_); }

 private:
  range() noexcept = default;
  detail::context ctx_{};
  detail::cursor first_{};
  mutable std::uint32_t status_ = DECOD_OK;  // an iterator sets it when the walk fails
};

namespace detail {
// Builds a family's range over a whole buffer, refusing views the C functions cannot take.
// Families whose C functions take no buffer size trust the payload length the header declares:
// for them the view must hold the header and that whole payload before the first call.
template <class Family>
range<Family> open_range(buffer_view b, std::uint32_t extra = 0, std::uint32_t second = 0) noexcept {
  if (!b.fits()) return range<Family>::failed(errc::invalid_buffer);
  if (Family::trusts_payload_length && !b.holds_payload())
    return range<Family>::failed(errc::invalid_buffer);
  context c;
  c.data = b.data();
  c.size = b.size32();
  c.extra = extra;
  c.count = second;
  return range<Family>(c);
}
inline bool ends_with_not_found(std::uint32_t code) noexcept { return code == DECOD_E_NOT_FOUND; }
// The steps every family shares unless it says otherwise: it takes the buffer size, and a walk
// that ends before its first record has found no records, which is no error.
struct walk_traits {
  static constexpr bool trusts_payload_length = false;
  static std::uint32_t empty_code(const context &) noexcept { return DECOD_OK; }
};
// The same for a family whose C functions take no buffer size.
struct sizeless_traits : walk_traits {
  static constexpr bool trusts_payload_length = true;
};

// A family walked by one of the library's cursor walks taking a buffer size.
template <class Record,
          std::uint32_t (*Walk)(const std::uint8_t *, std::uint32_t, const std::uint8_t **)>
struct sized_walk : walk_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  // The walk leaves the cursor as it was when it fails, so it may step the range's own.
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    return Walk(c.data, c.size, &k.at);
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, 0); }
};
// A family walked by a cursor walk that takes no buffer size.
template <class Record, std::uint32_t (*Walk)(const std::uint8_t *, const std::uint8_t **)>
struct unsized_walk : sizeless_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept { return Walk(c.data, &k.at); }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, 0); }
};
// A family walked by a cursor walk that keeps the record index beside the cursor.
template <class Record,
          std::uint32_t (*Walk)(const std::uint8_t *, const std::uint8_t **, std::uint32_t *)>
struct indexed_walk : sizeless_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    return Walk(c.data, &k.at, &k.index);
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// A family of variable records walked by a cursor walk that reports each record's length.
template <class Record, std::uint32_t (*Walk)(const std::uint8_t *, std::uint32_t,
                                              const std::uint8_t **, std::uint32_t *)>
struct sized_walk_with_length : walk_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = Walk(c.data, c.size, &k.at, &k.length);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.length); }
};
// Entries of one disk array configuration record, by record offset.
template <class Record, std::uint32_t (*Next)(const std::uint8_t *, std::uint32_t, std::uint32_t,
                                              const std::uint8_t **)>
struct next_in_record : walk_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const std::uint32_t prev = k.at ? static_cast<std::uint32_t>(k.at - c.data) : 0;
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = Next(c.data, c.size, prev, &at);
    if (code == DECOD_OK) k = cursor{at, k.at ? k.index + 1 : 0, 0};
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &c, const cursor &k) noexcept {
    return record(k.at, c.data, c.size);
  }
};
// A counted family whose records the library locates by index (from 0, or from 1 for Base 1).
template <class Record, std::uint32_t (*Count)(const std::uint8_t *, std::uint32_t *),
          std::uint32_t (*Locate)(const std::uint8_t *, std::uint32_t, const std::uint8_t **),
          std::uint32_t Base = 0>
struct counted_locate : sizeless_traits {
  using record = Record;
  static std::uint32_t open(context &c) noexcept {
    std::uint32_t n = 0;
    const std::uint32_t code = Count(c.data, &n);
    if (code == DECOD_OK) c.count = n;
    return code;
  }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    std::uint32_t index = 0;
    if (!next_index(c, k, index)) return DECOD_E_NOT_FOUND;
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = Locate(c.data, index + Base, &at);
    if (code == DECOD_OK) k = cursor{at, index, 0};
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// A family of fixed-size records stepped by a cursor walk taking a buffer size, numbered from 0
// in the order the walk hands them back.
template <class Record,
          std::uint32_t (*Walk)(const std::uint8_t *, std::uint32_t, const std::uint8_t **)>
struct numbered_walk : walk_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = Walk(c.data, c.size, &k.at);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// The same for a walk that takes no buffer size.
template <class Record, std::uint32_t (*Walk)(const std::uint8_t *, const std::uint8_t **)>
struct numbered_unsized_walk : sizeless_traits {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = Walk(c.data, &k.at);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// The record size of a statistics type, 0 for a type without a record layout. The library's
// decod_getStatsRecordSize() gives the same (a test compares the two for every type); stating
// it here keeps a call off every traversal, whose records may be few.
constexpr std::uint32_t stats_record_size_of(std::uint32_t type) noexcept {
  switch (type) {
    case 2: return DECOD_STATS_TYPE2_RECORD_SIZE;
    case 3: return DECOD_STATS_TYPE3_RECORD_SIZE;
    case 4: return DECOD_STATS_TYPE4_RECORD_SIZE;
    case 5: return DECOD_STATS_TYPE5_RECORD_SIZE;
    default: return 0;
  }
}
// Statistics records of the type in the context's selector, stepped by the library's walk. The
// walk reports a buffer its count refuses as the end; when there is no record, the count tells
// a refused buffer (or type) from a count of 0.
template <class Record>
struct statistics_walk : walk_traits {
  using record = Record;
  static std::uint32_t open(context &c) noexcept {
    c.count = stats_record_size_of(c.extra);
    return DECOD_OK;
  }
  // The walk is handed a local cursor, not the iterator's: an iterator whose address the call
  // receives lives in memory, so each traversal copied the context into it through the stack
  // (an 8-byte load over two smaller stores, a store-forwarding stall) and every step reloaded
  // it. With the local, the iterator stays in registers.
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const std::uint8_t *at = k.at;
    const std::uint32_t code =
        decod_walkStatistics(c.data, c.size, static_cast<std::uint8_t>(c.extra), &at);
    if (code == DECOD_OK) k = cursor{at, k.at == nullptr ? 0 : k.index + 1, 0};
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static std::uint32_t empty_code(const context &c) noexcept {
    std::uint32_t n = 0;
    return decod_getBufferCountStats(c.data, c.size, static_cast<std::uint8_t>(c.extra), &n);
  }
  static record make(const context &c, const cursor &k) noexcept {
    return record(k.at, k.index, c.count);
  }
};
}  // namespace detail

// ---- record views -------------------------------------------------------------------------------

/**
 * @brief The common part of every record view: where the record starts and, where the library
 * states it (a record size constant or a length the locate reports), its size.
 *
 * Views point into the caller's buffer and are valid as long as it is; they are trivially
 * copyable.
 */
class record_view {
 public:
  /** @brief An empty view. */
  constexpr record_view() noexcept = default;
  /**
   * @brief A view of the record at @p data, @p size bytes long (0 when not stated).
   * @param data The first byte.
   * @param size The number of bytes.
   */
  constexpr record_view(const std::uint8_t *data, std::uint32_t size) noexcept
      : data_(data), size_(size) {}
  /**
   * @brief The first byte of the record.
   * @return The first byte of the record.
   */
  const std::uint8_t *data() const noexcept { return data_; }
  /** @brief The record's size in bytes, or 0 for a record whose size the library does not state.
   * @return The record's size in bytes, or 0 for a record whose size the library does not state.
   */
  std::uint32_t size() const noexcept { return size_; }
  /**
   * @brief The record as a buffer_view (data(), size()).
   * @return The record as a buffer_view (data(), size()).
   */
  buffer_view bytes() const noexcept { return buffer_view(data_, size_); }

 protected:
  /**
   * @brief The u16 at record offset @p offset.
   * @param offset The record offset.
   * @return The u16 at record offset @p offset.
   */
  std::uint16_t u16_at(std::size_t offset) const noexcept { return detail::u16(data_ + offset); }
  /**
   * @brief The u32 at record offset @p offset.
   * @param offset The record offset.
   * @return The u32 at record offset @p offset.
   */
  std::uint32_t u32_at(std::size_t offset) const noexcept { return detail::u32(data_ + offset); }
  /**
   * @brief The u64 at record offset @p offset.
   * @param offset The record offset.
   * @return The u64 at record offset @p offset.
   */
  std::uint64_t u64_at(std::size_t offset) const noexcept { return detail::u64(data_ + offset); }

 private:
  const std::uint8_t *data_ = nullptr;
  std::uint32_t size_ = 0;
};

/** @brief A view of a record of a family counted and located by index. */
class indexed_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr indexed_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index.
   * @param data The first byte.
   * @param index The index, from 0.
   * @param size The number of bytes.
   */
  constexpr indexed_record(const std::uint8_t *data, std::uint32_t index,
                           std::uint32_t size = 0) noexcept
      : record_view(data, size), index_(index) {}
  /**
   * @brief The record's index (from 0) as its family's locate numbers it.
   * @return The record's index (from 0) as its family's locate numbers it.
   */
  std::uint32_t index() const noexcept { return index_; }

 private:
  std::uint32_t index_ = 0;
};

}  // namespace decod

#endif  // DECOD_RANGE_HPP
