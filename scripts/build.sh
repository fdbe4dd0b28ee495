#!/usr/bin/env bash
# Builds the Windows program and its tests in build/ with the mingw-w64 toolchain; with targets
# named (build.sh TARGET...), only those and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" >/dev/null
cmake --build build ${1:+--target "$@"}
