#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine for ctest and test discovery. Its output goes to
# a file first and is then copied to ctest's pipe: wine's background processes
# (wineserver, winedevice) would otherwise inherit the pipe and hold it open, so that
# every run waited seconds for them to exit.
out=$(mktemp "${TMPDIR:-/tmp}/qv-wine-XXXXXX")
wine "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
