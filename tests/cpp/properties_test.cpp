// SPDX-License-Identifier: MIT
// The properties a reader of decod.hpp relies on, checked by the compiler: views are trivially
// copyable and small, ranges are cheap to copy, errc converts to std::error_code.
#include <gtest/gtest.h>

#include <system_error>
#include <type_traits>

#include "decod.hpp"

namespace {

// The bound is four pointers, which is 32 bytes where a pointer takes 8. Being a compile-time
// constant used in static_assert, a view that outgrows it or gains a non-trivial copy stops the
// build instead of failing a run.
template <class T>
constexpr bool smallTrivial = std::is_trivially_copyable_v<T> && sizeof(T) <= 4 * sizeof(void *);

static_assert(smallTrivial<decod::buffer_view>);
static_assert(smallTrivial<decod::ctrl_info_entry>);
static_assert(smallTrivial<decod::phydrv_info_entry>);
static_assert(smallTrivial<decod::logdrv_info_record>);
static_assert(smallTrivial<decod::logdrv_settings_record>);
static_assert(smallTrivial<decod::migration_record>);
static_assert(smallTrivial<decod::array_info_record>);
static_assert(smallTrivial<decod::diskarray_settings_record>);
static_assert(smallTrivial<decod::diskarray_config>);
static_assert(smallTrivial<decod::array_drive_entry>);
static_assert(smallTrivial<decod::array_logdrv>);
static_assert(smallTrivial<decod::axle_view>);
static_assert(smallTrivial<decod::spare_record>);
static_assert(smallTrivial<decod::transition_record>);
static_assert(smallTrivial<decod::rebuild_progress_record>);
static_assert(smallTrivial<decod::activity_progress_record>);
static_assert(smallTrivial<decod::event_record>);
static_assert(smallTrivial<decod::iscsi_record>);
static_assert(smallTrivial<decod::node_info_record>);
static_assert(smallTrivial<decod::lmm_entry>);
static_assert(smallTrivial<decod::iscsi_port_record<0>>);
static_assert(smallTrivial<decod::fru_info>);
// A text carries its characters inside itself, so it is held only to trivial copying, not to the
// four-pointer bound. The next assertion pins its size to the room exactly, which leaves no space
// for a separate length member.
static_assert(std::is_trivially_copyable_v<decod::text<DECOD_ROOM_SIZE>>);
static_assert(sizeof(decod::text<DECOD_ROOM_SIZE>) == DECOD_ROOM_SIZE);
// decltype only names the return type, so neither writer runs here.
static_assert(decltype(decod::size_text(0))::room == DECOD_ROOM_SIZE);
static_assert(decltype(decod::time_text(0))::room == DECOD_ROOM_TIME);

// A range is a few words: the buffer, what its opening found, and where its first record is.
template <class R>
constexpr bool cheapRange =
    std::is_trivially_copyable_v<R> &&
    sizeof(R) <= 8 * sizeof(void *) && std::is_trivially_copyable_v<typename R::iterator>;
// The calls inside decltype are never evaluated; they only spell the range types, so the empty
// view is not traversed.
static_assert(cheapRange<decltype(decod::logdrv_info_records(decod::buffer_view()))>);
static_assert(cheapRange<decltype(decod::diskarray_configs(decod::buffer_view()))>);
static_assert(cheapRange<decod::array_drive_range>);
static_assert(cheapRange<decltype(decod::event_records(decod::buffer_view()))>);
static_assert(cheapRange<decltype(decod::lmm_entries(decod::buffer_view()))>);
static_assert(cheapRange<decltype(decod::iscsi_sessions(decod::buffer_view()))>);

// This trait is what lets an errc convert implicitly to std::error_code, and so lets the tests
// compare error() directly with an errc value.
static_assert(std::is_error_code_enum_v<decod::errc>);
static_assert(std::is_same_v<std::underlying_type_t<decod::errc>, std::uint32_t>);
static_assert(std::is_nothrow_copy_constructible_v<decod::result<std::uint64_t>>);

}  // namespace

TEST(BufferView, SizesAboveThirtyTwoBitsAreRefused) {
  static const unsigned char bytes[64] = {};
  const decod::buffer_view fits(bytes, sizeof bytes);
  EXPECT_TRUE(fits.fits());
  EXPECT_EQ(fits.size32(), 64u);
  if constexpr (sizeof(std::size_t) > 4) {
    // The view claims 4294967296 bytes over a 64-byte array, so it must be refused on its size
    // alone. The branch runs only where size_t is wider than 32 bits, because otherwise the sum
    // would wrap to 0.
    const decod::buffer_view huge(bytes, std::size_t{UINT32_MAX} + 1);
    EXPECT_FALSE(huge.fits());
    // No call reaches the library: the range reports the size and yields nothing.
    const auto ranges = decod::logdrv_info_records(huge);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(ranges.error(), decod::errc::invalid_buffer);
    EXPECT_EQ(decod::diskarray_configs(huge).error(), decod::errc::invalid_buffer);
    EXPECT_EQ(decod::event_records(huge).error(), decod::errc::invalid_buffer);
  }
}

TEST(BufferView, FromContiguousByteRanges) {
  // Parentheses matter: they give 70 elements of value 1, while braces would give two elements.
  const std::vector<std::uint8_t> v(70, 1);
  const std::array<char, 5> a{};
  const std::string_view s = "abc";
  EXPECT_EQ(decod::buffer_view(v).size(), 70u);
  // The same address shows that the view borrows the vector's storage, so the vector must outlive
  // it.
  EXPECT_EQ(decod::buffer_view(v).data(), v.data());
  EXPECT_EQ(decod::buffer_view(a).size(), 5u);
  EXPECT_EQ(decod::buffer_view(s).size(), 3u);
  // Elements wider than a byte are rejected at compile time, so an element count cannot be
  // mistaken for a byte count.
  static_assert(!std::is_constructible_v<decod::buffer_view, std::vector<std::uint32_t>>);
}
