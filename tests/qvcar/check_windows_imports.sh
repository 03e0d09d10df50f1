#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_windows_imports.sh OBJDUMP PROGRAM.exe
# Fails when the program imports a DLL that a bare Windows does not have: Qt's or
# MinGW's run time (libstdc++, libgcc, winpthread).
set -eu
imports=$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "$imports"
[ -n "$imports" ] || { echo "no imports read from $2" >&2; exit 1; }
if echo "$imports" | grep -iE 'qt|libstdc|libgcc|winpthread'; then
  echo "imports a library a bare Windows lacks" >&2
  exit 1
fi
