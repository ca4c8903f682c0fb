# SPDX-License-Identifier: MIT
# Included by the cross toolchain files. The tools' two header-only dependencies (JSON and
# argument parsing) are taken from the build host, but only they: their package files are copied
# and their header folders linked into a folder of their own, so the cross compiler never sees the
# host's /usr/include (whose C library headers would shadow the target's).
set(_decod_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(_pkg nlohmann_json CLI11)
  if(EXISTS /usr/share/cmake/${_pkg} AND NOT EXISTS ${_decod_host_headers}/share/cmake/${_pkg})
    file(COPY /usr/share/cmake/${_pkg} DESTINATION ${_decod_host_headers}/share/cmake)
  endif()
  set(${_pkg}_DIR ${_decod_host_headers}/share/cmake/${_pkg} CACHE PATH "")
endforeach()
file(MAKE_DIRECTORY ${_decod_host_headers}/include)
foreach(_dir nlohmann CLI)
  if(EXISTS /usr/include/${_dir} AND NOT EXISTS ${_decod_host_headers}/include/${_dir})
    file(CREATE_LINK /usr/include/${_dir} ${_decod_host_headers}/include/${_dir} SYMBOLIC)
  endif()
endforeach()

# GoogleTest is built from the sources Debian's libgtest-dev ships, with the cross compiler.
set(DECOD_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build with the project")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
