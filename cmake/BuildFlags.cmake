# SPDX-License-Identifier: GPL-3.0-or-later
# What every target of the project compiles and links with: the warnings and, with
# QV_SANITIZE, AddressSanitizer and UndefinedBehaviorSanitizer, which must reach every
# object and the link alike. Each target links qv_build_flags itself, so a target
# added without it stands out, and a project that takes ours in as a subfolder keeps
# its own flags.
add_library(qv_build_flags INTERFACE)
target_compile_options(qv_build_flags INTERFACE -Wall -Wextra)
if(QV_SANITIZE)
  target_compile_options(qv_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qv_build_flags INTERFACE -fsanitize=address,undefined)
endif()
