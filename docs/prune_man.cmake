# SPDX-License-Identifier: MIT
# Keeps only the man pages a reader looks up by the library's names: the decod_ functions and
# families, the DECOD_ constants and codes, and the decod:: classes of decod.hpp (decod_*.3).
# Doxygen also writes a link page for every member of every struct and class (data.3, error.3,
# index.3, ...); installed into man3 these would shadow, or clash with, the system's own pages.
file(GLOB pages RELATIVE ${MAN_DIR} ${MAN_DIR}/*.3)
foreach(page ${pages})
  if(NOT page MATCHES "^(decod_|DECOD_)")
    file(REMOVE ${MAN_DIR}/${page})
  endif()
endforeach()

# A name's link page points at the page that documents it. A name documented in a group and also
# declared elsewhere in the header (DECOD_API has a define for each platform) gets its link page
# written for the header's own page, which is not kept: such a link is pointed at the one group
# page that defines the name. A link that no kept page answers is an error: it would install a
# page that man cannot resolve (a constant documented outside every group does that).
file(GLOB pages RELATIVE ${MAN_DIR} ${MAN_DIR}/*.3)
foreach(page ${pages})
  file(READ ${MAN_DIR}/${page} text)
  if(NOT text MATCHES "^\\.so man3/([^\n]+)\n?$")
    continue()
  endif()
  if(EXISTS ${MAN_DIR}/${CMAKE_MATCH_1})
    continue()
  endif()
  string(REGEX REPLACE "\\.3$" "" name ${page})
  set(homes "")
  foreach(candidate ${pages})
    file(READ ${MAN_DIR}/${candidate} body)
    if(NOT body MATCHES "^\\.so " AND body MATCHES "\n\\.RI \"#define \\\\fB${name}\\\\fP")
      list(APPEND homes ${candidate})
    endif()
  endforeach()
  list(LENGTH homes count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "man page ${page} links to ${CMAKE_MATCH_1}, which is not kept, and "
                        "${count} group pages define ${name}: give it one group (@ingroup)")
  endif()
  file(WRITE ${MAN_DIR}/${page} ".so man3/${homes}\n")
endforeach()
