// SPDX-License-Identifier: MIT
/**
 * @file decod.hpp
 * @brief The C++17 interface of libdecod: buffer views, record ranges, error codes in the
 * standard library's style, texts as values, parsers and capacity arithmetic.
 *
 * Header-only, over the C functions of decod.h: every decision about a buffer (its checks, where
 * its records lie, which record comes next) is the library's; this header only calls it and hands
 * the answers back as values. Nothing here allocates, throws, or keeps state: it builds with
 * `-fno-exceptions -fno-rtti`, and every type is cheap to copy.
 *
 * A range such as decod::logdrv_info_records(buf) is usable in a range-for; each step is one call
 * of the library's walk or locate, so a whole traversal is O(N) in the records (see decod::range
 * for the one exception). When the buffer fails its family's checks the range is empty and error()
 * says why:
 * @code
 * auto drives = decod::logdrv_info_records(buf);
 * if (drives.error()) std::printf("%s\n", drives.error().message().c_str());
 * for (decod::logdrv_info_record ld : drives) std::printf("LD %u\n", ld.id());
 * @endcode
 */
#ifndef DECOD_HPP
#define DECOD_HPP

#include "decod/core.hpp"
#include "decod/texts.hpp"
#include "decod/parsers.hpp"
#include "decod/raid.hpp"
#include "decod/flags.hpp"
#include "decod/range.hpp"
#include "decod/controller.hpp"
#include "decod/phydrv.hpp"
#include "decod/logdrv.hpp"
#include "decod/diskarray.hpp"
#include "decod/activity.hpp"
#include "decod/iscsi.hpp"
#include "decod/enclosure.hpp"

#include <decod/hex_dump.hpp>

#endif  // DECOD_HPP
