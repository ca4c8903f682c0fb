# SPDX-License-Identifier: MIT
# Reads the result codes that each function of include/decod.h documents (its `@retval` lines)
# into a table, and writes the wrappers that hold every call of the fuzz targets to that table:
#
#   cmake -DHEADER=include/decod.h -DOUT_SOURCE=documented_codes.cpp -DOUT_LINK=wrap.rsp
#         -P cmake/documented_codes.cmake
#
# OUT_SOURCE defines, for every function that documents result codes, __wrap_<function>: it calls
# the library's function and aborts when the code returned is not one the header lists for it.
# OUT_LINK is a response file for the compiler driver with the link options
# (-Wl,--wrap=<function>) that route the targets' calls through the wrappers. A function that
# returns uint32_t must document either its codes or, for a count or other value, its @return;
# one with @retval lines must return uint32_t.
cmake_minimum_required(VERSION 3.25)

foreach(var HEADER OUT_SOURCE OUT_LINK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "documented_codes.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${HEADER}" text)
# One list element per line. Semicolons and square brackets would confuse CMake's lists, so they
# travel under other names.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<open>" text "${text}")
string(REPLACE "]" "<close>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(codes "")
set(documents_return OFF)
set(in_declaration OFF)
set(declaration "")
set(declared 0)
set(wrapped 0)
set(table "")
set(wrappers "")
set(link_options "")

foreach(line IN LISTS lines)
  if(line MATCHES "^/\\*\\*")
    set(codes "")
    set(documents_return OFF)
  endif()
  if(line MATCHES "@retval[ ]+(DECOD_[A-Z0-9_]+)")
    list(APPEND codes ${CMAKE_MATCH_1})
  endif()
  if(line MATCHES "@return")
    set(documents_return ON)
  endif()
  if(line MATCHES "^DECOD_API ")
    set(in_declaration ON)
    set(declaration "")
  endif()
  if(NOT in_declaration)
    continue()
  endif()
  string(STRIP "${line}" part)
  string(APPEND declaration " ${part}")
  if(NOT declaration MATCHES "<semicolon>$")
    continue()
  endif()
  set(in_declaration OFF)
  math(EXPR declared "${declared} + 1")
  if(NOT declaration MATCHES "DECOD_API (.*[ *])(decod_[A-Za-z0-9_]+)\\((.*)\\)<semicolon>$")
    message(FATAL_ERROR "${HEADER}: cannot read the declaration:${declaration}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" result_type)
  set(name ${CMAKE_MATCH_2})
  set(parameters "${CMAKE_MATCH_3}")
  if(NOT codes)
    if(result_type STREQUAL "uint32_t" AND NOT documents_return)
      message(FATAL_ERROR "${HEADER}: ${name} returns uint32_t but documents no result code "
                          "(@retval) and no @return")
    endif()
    continue()
  endif()
  if(NOT result_type STREQUAL "uint32_t")
    message(FATAL_ERROR "${HEADER}: ${name} documents result codes but returns ${result_type}")
  endif()

  # The parameter names, for the call that passes them on.
  set(arguments "")
  if(NOT parameters STREQUAL "void")
    string(REPLACE "," ";" parameter_list "${parameters}")
    foreach(parameter IN LISTS parameter_list)
      string(STRIP "${parameter}" parameter)
      if(NOT parameter MATCHES "([A-Za-z_][A-Za-z0-9_]*)$")
        message(FATAL_ERROR "${HEADER}: ${name}: unnamed parameter '${parameter}'")
      endif()
      list(APPEND arguments ${CMAKE_MATCH_1})
    endforeach()
  endif()
  list(JOIN arguments ", " argument_text)
  list(JOIN codes ", " code_text)
  list(LENGTH codes code_count)

  string(APPEND table "    {\"${name}\", ${code_count}, {${code_text}}},\n")
  string(APPEND wrappers
    "uint32_t __real_${name}(${parameters})<semicolon>\n"
    "uint32_t __wrap_${name}(${parameters}) {\n"
    "  return checked(${wrapped}, __real_${name}(${argument_text}))<semicolon>\n"
    "}\n\n")
  string(APPEND link_options "-Wl,--wrap=${name}\n")
  math(EXPR wrapped "${wrapped} + 1")
endforeach()

# The header declares each function in the form read above; one that the loop missed would go
# unchecked, so every DECOD_API declaration must have been read.
string(REGEX MATCHALL "\nDECOD_API " all_declarations "${text}")
list(LENGTH all_declarations expected)
if(NOT declared EQUAL expected OR wrapped EQUAL 0)
  message(FATAL_ERROR "${HEADER}: read ${declared} of ${expected} declarations, "
                      "${wrapped} with result codes")
endif()

set(source "// Generated from include/decod.h by cmake/documented_codes.cmake: do not edit.
// The result codes each function documents, and the wrappers that hold the fuzz targets' calls
// to them (the targets link with --wrap=<function>).
#include <cstdio>
#include <cstdlib>

#include \"decod.h\"

namespace {

struct Documented {
  const char *name<semicolon>
  unsigned count<semicolon>
  uint32_t codes<open>26<close><semicolon>
}<semicolon>

const Documented kDocumented<open><close> = {
${table}}<semicolon>

// Passes a result on when the function's comment lists it, else reports and aborts.
uint32_t checked(unsigned function, uint32_t result) {
  const Documented &d = kDocumented<open>function<close><semicolon>
  for (unsigned i = 0<semicolon> i < d.count<semicolon> ++i)
    if (d.codes<open>i<close> == result) return result<semicolon>
  std::fprintf(stderr, \"%s returned 0x%04X, a code its comment in decod.h does not list\\n\",
               d.name, static_cast<unsigned>(result))<semicolon>
  std::abort()<semicolon>
}

}  // namespace

extern \"C\" {

${wrappers}}  // extern \"C\"
")
string(REPLACE "<semicolon>" ";" source "${source}")
string(REPLACE "<open>" "[" source "${source}")
string(REPLACE "<close>" "]" source "${source}")

# Written only when changed, so that an edit elsewhere in the header rebuilds nothing here.
file(WRITE "${OUT_SOURCE}.new" "${source}")
file(COPY_FILE "${OUT_SOURCE}.new" "${OUT_SOURCE}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT_SOURCE}.new")
file(WRITE "${OUT_LINK}.new" "${link_options}")
file(COPY_FILE "${OUT_LINK}.new" "${OUT_LINK}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT_LINK}.new")
message(STATUS "documented result codes: ${wrapped} of ${declared} functions")
