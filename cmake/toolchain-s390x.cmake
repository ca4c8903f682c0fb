# SPDX-License-Identifier: MIT
# Cross build for a big-endian Linux host, s390x, with Debian's g++-s390x-linux-gnu. Programs are
# run with qemu-user, the cross C library as their root: ctest, and test discovery at build time,
# go through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-host-headers.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
