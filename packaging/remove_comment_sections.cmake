# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the files are staged and stripped, before it packs them: the plain
# strip leaves each program's .comment section, the compiler's version notes, which a
# Debian package does not ship. Gets CPACK_TEMPORARY_INSTALL_DIRECTORY and
# CPACK_QV_OBJCOPY from cpack.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")  # not ELF
    continue()
  endif()
  execute_process(COMMAND "${CPACK_QV_OBJCOPY}" --remove-section=.comment "${file}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CPACK_QV_OBJCOPY} could not remove .comment from ${file}")
  endif()
endforeach()
