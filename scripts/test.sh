#!/usr/bin/env bash
# Builds the wizard and its tests and runs every test: the Windows build under Wine, and the
# portable logic natively under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

echo "== Windows build"
bash scripts/build.sh

echo "== native build with sanitizers"
cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build-native

echo "== native tests"
ctest --test-dir build-native --output-on-failure

echo "== tests under Wine"
source scripts/wine-prefix.sh
wine_prefix_start build/wineprefix null
ctest --test-dir build --output-on-failure -j2
