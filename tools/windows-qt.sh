# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh
# Builds, once, a static Qt for 64-bit Windows with mingw-w64 from Debian's own
# qt6-base source: QtCore, QtGui, QtWidgets, the Windows platform plugin and the
# windowsvista style. Sourced by make-windows after common.sh; sets QT_WINDOWS to the
# finished Qt.
#
# The source is the version of the installed host tools (moc, rcc, uic), which the
# cross build runs. The folder is keyed on that version and on every input of the
# configure step, so a changed flag or toolchain builds afresh beside the old one
# and an unchanged one is never built twice. It holds a file "complete" only after
# the install went through: an interrupted build is started again, not used.

# Only what a Widgets program needs. The switches below each have a reason:
# - tabletevent: Debian's source leaves out the Wintab header it needs.
# - opengl "no" rather than the feature alone off: with just FEATURE_opengl off,
#   dynamic GL stays on and the Windows plugin refers to its missing context.
# - direct2d stays on (the DirectWrite font database is built only with it) and
#   direct2d1_1 off, which drops the second, Direct2D platform plugin: a whole
#   extra copy of the Windows plugin that the program never loads.
# - system-*: Qt's bundled libraries; the host's Linux ones must never be found.
QT_WINDOWS_FLAGS="-DCMAKE_BUILD_TYPE=Release
-DBUILD_SHARED_LIBS=OFF
-DQT_BUILD_EXAMPLES=OFF
-DQT_BUILD_TESTS=OFF
-DQT_BUILD_BENCHMARKS=OFF
-DINPUT_opengl=no
-DFEATURE_opengl=OFF
-DFEATURE_direct2d1_1=OFF
-DFEATURE_tabletevent=OFF
-DFEATURE_sql=OFF
-DFEATURE_network=OFF
-DFEATURE_dbus=OFF
-DFEATURE_printsupport=OFF
-DFEATURE_concurrent=OFF
-DFEATURE_xml=OFF
-DFEATURE_testlib=OFF
-DFEATURE_vulkan=OFF
-DFEATURE_zstd=OFF
-DFEATURE_icu=OFF
-DFEATURE_jpeg=OFF
-DFEATURE_system_zlib=OFF
-DFEATURE_system_pcre2=OFF
-DFEATURE_system_png=OFF
-DFEATURE_system_jpeg=OFF
-DFEATURE_system_harfbuzz=OFF
-DFEATURE_system_freetype=OFF
-DFEATURE_system_doubleconversion=OFF
-DFEATURE_system_libb2=OFF
-DFEATURE_system_textmarkdownreader=OFF
-DQT_HOST_PATH=/usr
-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"

QT_WINDOWS_TOOLCHAIN="$ROOT/cmake/toolchain-x86_64-w64-mingw32.cmake"

# apt-get source needs a deb-src entry; Debian 12's stock sources have none.
qt_windows_source_entry() {
  apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$' && return
  if ! grep -Eqs '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    echo "Adding Debian's source packages to apt (/etc/apt/sources.list.d/debian-src.sources)"
    cat >/etc/apt/sources.list.d/debian-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  apt-get update -qq
}

build_qt_windows() {
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  key=$(printf '%s\n%s\n' "$QT_WINDOWS_FLAGS" "$(cat "$QT_WINDOWS_TOOLCHAIN")" |
    sha256sum | cut -c1-12)
  cache=${QV_WINDOWS_QT_CACHE:-$ROOT/build/windows-qt}
  QT_WINDOWS="$cache/qt6-base-$version-$key"
  if [ -f "$QT_WINDOWS/complete" ]; then
    echo "Qt $version for Windows: $QT_WINDOWS (built before)"
    return
  fi

  # The work folder is keyed too: a build broken off is taken up where it stopped.
  work="$ROOT/build/windows-qt-work-$key"
  log="$ROOT/build/windows-qt-build.log"
  echo "Building Qt $version for Windows into $QT_WINDOWS (log: $log); this takes long."
  mkdir -p "$work/source" "$cache"
  src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  if [ -z "$src" ]; then
    qt_windows_source_entry
    (cd "$work/source" && apt-get source -qq "qt6-base=$version") >"$log" 2>&1 || {
      tail -n 20 "$log"
      echo "apt-get source qt6-base=$version failed: Qt's source must be the host tools' version." >&2
      exit 1
    }
    src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  fi
  started=$(date +%s)
  # shellcheck disable=SC2086
  if ! cmake -S "$src" -B "$work/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$QT_WINDOWS_TOOLCHAIN" \
      -DCMAKE_INSTALL_PREFIX="$QT_WINDOWS" $QT_WINDOWS_FLAGS >>"$log" 2>&1 ||
     ! cmake --build "$work/build" -j"$JOBS" >>"$log" 2>&1 ||
     ! cmake --install "$work/build" >>"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The Qt build for Windows failed; the whole log is $log" >&2
    exit 1
  fi
  touch "$QT_WINDOWS/complete"
  echo "Qt built in $(($(date +%s) - started)) s."
  rm -rf "$work"
}
