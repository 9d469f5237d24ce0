#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those that are missing.
#   scripts/install-deps.sh
set -euo pipefail
packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev)
# The test build compiles with clang and its sanitizer runtimes, and links with lld.
packages+=(clang libclang-rt-dev lld)
# The format check and the g++ pass: clang-format, and python3 to read the build's compile commands.
packages+=(clang-format python3)
# Text and pictures: FreeType, libpng and the bundled font.
packages+=(libfreetype-dev libpng-dev fonts-dejavu-core)
# Video: OpenGL and EGL headers, Mesa's software rasteriser for the offscreen backend, Xvfb for
# checking the window without a screen.
packages+=(libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth)
# Speech: the build speaks the commentary and the tutor's lines with espeak-ng
# (without it they are chimes).
packages+=(espeak-ng)
# How long to wait for the package manager's lock (another install, or the system's own updates).
lock_wait=${QUILLON_APT_LOCK_SECONDS:-600}
missing_packages() {
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
}
missing_packages
if [ ${#missing[@]} -gt 0 ]; then
  # Two set-up commands at once (run and test in two terminals): the second waits for the
  # first's install, then installs only what is still missing.
  exec 9>"${TMPDIR:-/tmp}/quillon-install-deps.lock"
  if ! flock -w "$lock_wait" 9; then
    echo "install-deps: another install still runs after ${lock_wait} s" >&2
    exit 1
  fi
  missing_packages
fi
# Runs apt-get, waiting for the locks another package manager holds instead of failing on them.
# DPkg::Lock::Timeout covers dpkg's lock, but Debian 12's apt (2.6) does not wait for the package
# lists' lock of "update" (nor the archives' lock): it fails at once. Such a run is tried again
# until lock_wait seconds have passed.
apt_get() {
  local deadline=$((SECONDS + lock_wait)) errors status told=""
  errors=$(mktemp "${TMPDIR:-/tmp}/quillon-apt.XXXXXX")
  while :; do
    $sudo apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors" && status=0 || status=$?
    cat "$errors" >&2
    if [ "$status" -eq 0 ] || ! grep -q -e "Could not get lock" -e "Unable to lock" "$errors" ||
      [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    [ -n "$told" ] || echo "install-deps: waiting up to ${lock_wait} s for another package manager's lock" >&2
    told=yes
    sleep 1
  done
  rm -f "$errors"
  return "$status"
}
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  apt_get update
  DEBIAN_FRONTEND=noninteractive apt_get install -y --no-install-recommends "${missing[@]}"
fi
