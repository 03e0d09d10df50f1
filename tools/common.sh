# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run-editor and run-tests: install what a fresh Debian 12 machine lacks.
# Sourced, not run.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

need_packages() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  fi
}

# Number and date tests run under these when the machine can generate them.
need_locales() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$' ||
     ! locale -a 2>/dev/null | grep -qi '^en_US.utf8$'; then
    sed -i -E 's/^# *(de_DE.UTF-8 UTF-8)/\1/; s/^# *(en_US.UTF-8 UTF-8)/\1/' /etc/locale.gen
    locale-gen >/dev/null || echo "locale-gen failed; locale tests will skip"
  fi
}

BUILD_PACKAGES="g++ cmake make qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev locales"
