# SPDX-License-Identifier: MIT
# Doxygen's man pages start a line with the text of a paragraph, and a paragraph that opens with
# a quoted text ("Yes" when ..., which it writes as 'Yes') then begins with a quote: roff reads
# such a line as a request and drops it from the page. A zero-width \& in front keeps it text.
# The NAME line of a class template's page names it with its parameters ("decod::range< Family >
# \- ..."), which the whatis database cannot take as a name: the parameters are left out there.
#   cmake -DMAN_DIR=<folder of .3 pages> -P cmake/man_quote_lines.cmake
file(GLOB pages "${MAN_DIR}/*.3")
foreach(page ${pages})
  file(READ "${page}" text)
  string(REGEX REPLACE "(^|\n)'" "\\1\\\\&'" fixed "${text}")
  string(REGEX REPLACE "(\n\\.SH NAME\n[^\n<]*)< [^\n>]* >" "\\1" fixed "${fixed}")
  if(NOT fixed STREQUAL text)
    file(WRITE "${page}" "${fixed}")
  endif()
endforeach()
