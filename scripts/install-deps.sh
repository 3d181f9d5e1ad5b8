#!/usr/bin/env bash
# Installs what Kordel Set needs to build, run and test on Debian 12, unless
# it is there already, and what its arguments ask for. Needs root, or sudo.
#   scripts/install-deps.sh          the tool, its tests and the simulator
#   scripts/install-deps.sh fuzz     and the fuzz targets' clang with its
#                                    sanitizer and libFuzzer runtimes
#   scripts/install-deps.sh PKG...   and these packages (scripts/package.sh
#                                    adds its packaging tools so)
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-serialport-dev qt6-qpa-plugins libgl-dev
  qt6-multimedia-dev
  libsimpleini-dev
  fonts-liberation2
  gammu
  desktop-file-utils appstream
)
for extra in "$@"; do
  if [ "$extra" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
  else
    packages+=("$extra")
  fi
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
