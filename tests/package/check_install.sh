#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree the two ways packagers do and builds a small C and a C++ consumer
# (decod.hpp, no exceptions, no RTTI) against each
# install, through the CMake package (find_package(decod)) and through pkg-config:
#   1. into a prefix given at install time only (cmake --install --prefix), which is not the
#      prefix the tree was configured with;
#   2. with DESTDIR into a staging tree, as a package build does.
# pkg-config is used as a consumer would: no variable is redefined on its command line.
set -euo pipefail
build=$1
here=$2
cc=$3
cmake=$4
cxx=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# consume ROOT: ROOT is where the prefix's files lie (the prefix, or DESTDIR + prefix).
consume() {
  local root=$1 name=$2
  "$cmake" -S "$here/consumer" -B "$work/$name-cmake" -DCMAKE_PREFIX_PATH="$root" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  "$cmake" --build "$work/$name-cmake" >/dev/null
  LD_LIBRARY_PATH="$root/lib:$root/lib64" "$work/$name-cmake/consumer"
  LD_LIBRARY_PATH="$root/lib:$root/lib64" "$work/$name-cmake/cpp_consumer"

  local pcdir
  pcdir=$(ls -d "$root"/lib*/pkgconfig | head -n 1)
  local includedir libdir flags
  includedir=$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=includedir decod)
  libdir=$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir decod)
  # The paths the .pc file gives must be the installed folders themselves.
  if [ "$(cd "$includedir" && pwd -P)" != "$(cd "$root/include" && pwd -P)" ] ||
     [ "$(cd "$libdir" && pwd -P)" != "$(cd "$(dirname "$pcdir")" && pwd -P)" ]; then
    echo "$name: decod.pc names includedir=$includedir libdir=$libdir, not the install in $root" >&2
    exit 1
  fi
  flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs decod)
  # shellcheck disable=SC2086
  "$cc" -std=c99 -Wall -Wextra -pedantic -Werror "$here/consumer/consumer.c" $flags \
    -o "$work/$name-pc-consumer"
  LD_LIBRARY_PATH="$libdir" "$work/$name-pc-consumer"
  # shellcheck disable=SC2086
  "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -fno-exceptions -fno-rtti \
    "$here/consumer/consumer.cpp" $flags -o "$work/$name-pc-cpp-consumer"
  LD_LIBRARY_PATH="$libdir" "$work/$name-pc-cpp-consumer"
}

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
consume "$work/prefix" prefix

DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /opt/decod >/dev/null
consume "$work/stage/opt/decod" destdir

echo "installed with --prefix and with DESTDIR; consumed from C and C++ through CMake and pkg-config"
