#!/usr/bin/env bash
# Installs what building, running and testing Quillmoth needs on Debian, only when missing,
# then configures and builds into the folder given as $1 (extra CMake options may follow).
set -euo pipefail

PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libtag1-dev libebur128-dev
          qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
          ffmpeg xvfb xauth x11-utils xdotool imagemagick file desktop-file-utils
          lintian appstream dpkg-dev binutils dbus-daemon slurm-wlm munge parallel)

missing=()
for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build"
