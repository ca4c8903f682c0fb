# SPDX-License-Identifier: MIT
# decod_runnable(VAR TARGET): sets VAR to a command that runs the program TARGET, for tests that
# a shell script drives. Natively that is the program itself; in a cross build it is a launcher
# script, written next to the program, that runs it through CMAKE_CROSSCOMPILING_EMULATOR (Wine,
# qemu-user), as ctest does for the tests it runs itself.
function(decod_runnable out target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(command "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND command "'${word}' ")
  endforeach()
  set(launcher ${CMAKE_CURRENT_BINARY_DIR}/run-${target})
  file(GENERATE OUTPUT ${launcher}
    CONTENT "#!/bin/sh\nexec ${command}'$<TARGET_FILE:${target}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                     WORLD_EXECUTE)
  set(${out} ${launcher} PARENT_SCOPE)
endfunction()
