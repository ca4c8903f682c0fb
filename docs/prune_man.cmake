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
