# SPDX-License-Identifier: GPL-3.0-or-later
# Embeds NAME.manifest.in, with the project's version filled in, into a Windows
# program through its resource script, which names the manifest as NAME.manifest.
# Windows wants four numbers in the manifest's version; missing ones are 0.
function(qv_windows_manifest target rc manifest_in)
  set(QV_WINDOWS_VERSION ${PROJECT_VERSION_MAJOR})
  foreach(part MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      string(APPEND QV_WINDOWS_VERSION .0)
    else()
      string(APPEND QV_WINDOWS_VERSION .${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  get_filename_component(manifest ${manifest_in} NAME_WLE)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${manifest})
  configure_file(${manifest_in} ${manifest} @ONLY)
  # The resource compiler looks for the manifest in the script's include folders.
  set_property(SOURCE ${rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
