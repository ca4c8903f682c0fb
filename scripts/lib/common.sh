# SPDX-License-Identifier: MIT
# Shared by the scripts: where the tree is, how many jobs, and installing what is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# The Debian packages the project needs: every scripts/packages.d/*.txt, one name a line.
project_packages() {
  cat "$ROOT"/scripts/packages.d/*.txt | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u
}

# ensure_packages PKG...: installs the missing ones with apt-get when run as root; otherwise
# prints the exact install line and stops.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

ensure_project_packages() {
  local list
  mapfile -t list < <(project_packages)
  ensure_packages "${list[@]}"
}

# build_preset NAME: configure and build one preset.
build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$JOBS"
}

# test_preset NAME: configure, build and run the tests of one preset.
test_preset() {
  build_preset "$1"
  ctest --preset "$1" -j "$JOBS"
}
