#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the wizard needs.
# Safe to run again: apt-get install skips what is already there.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

packages=(
  cmake ninja-build clang-format clang libclang-rt-14-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 googletest
  wine wine32:i386
  libodbc2:i386 libodbcinst2:i386 libsqliteodbc:i386
  sqlite3 fonts-wine fonts-liberation
  xvfb xauth xdotool imagemagick  # xvfb-run needs xauth, which xvfb only recommends
  nlohmann-json3-dev  # header-only JSON for the record of merges
  bsdextrautils  # column, for the table of bench/all.sh: not on a minimal Debian 12
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
