# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a file built in the build folder compressed with gzip, as Debian
# asks of manual pages and changelogs. -n keeps the build's time out of the
# archive, so the same sources give the same file.
find_program(QV_GZIP gzip REQUIRED)

function(qv_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND ${QV_GZIP} -9 -n -k -f ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(${name}-gzip ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
