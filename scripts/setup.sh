#!/usr/bin/env bash
# Shared set-up for ./test and ./run: installs the Debian packages that the build, the tests and
# the program need, only those missing. Further package names given as arguments are installed too.
set -euo pipefail

# Packages the project builds, tests and runs with. Keep this list the single source.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core
  # The few captions the program carries in Chinese need a font with those characters.
  fonts-droid-fallback
  binutils
)
EXTRA_PACKAGES=("$@")

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all required Debian packages are installed"
    return
  fi
  echo "setup: installing missing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${PACKAGES[@]}" "${EXTRA_PACKAGES[@]}"
