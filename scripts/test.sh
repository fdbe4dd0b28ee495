#!/usr/bin/env bash
# Builds the wizard and its tests and runs every test: the Windows build under Wine, and the
# portable logic natively under AddressSanitizer and UndefinedBehaviorSanitizer, with fuzzers.
# The tests under Wine mostly wait (for Wine, for a lock), so they run while the native builds,
# tests and fuzzers use the processors.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# A full disk fails the tests that copy catalogues in ways that look like faults of their own: a
# whole run takes some 3.5 GB here, builds included.
free_mb=$(df --output=avail -m . | tail -n 1)
echo "== $free_mb MB free on this disk"
[ "$free_mb" -ge 4000 ] || echo "warning: a whole run needs some 3.5 GB free" >&2

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
# An include that climbs out of its folder ("../") escapes the layers' include trees.
if git grep -n '#include "[^"]*\.\./' -- '*.cpp' '*.h'; then
    echo 'format: include a file by its path from the top of the tree, never with "../"' >&2
    exit 1
fi

echo "== Windows build"
bash scripts/build.sh

echo "== tests under Wine, started"
source scripts/wine-prefix.sh
# The scripts' own prefix first: the last one started is the one the tests' settings name.
wine_prefix_start build/wineprefix-scripts null
wine_prefix_start build/wineprefix null
# CTest would list the cases of each GoogleTest program one program after another as it starts
# (a Wine process each); listed here side by side, they are the lists it reads.
printf '%s\0' build/tests/*_include.cmake | xargs -0 -P8 -n1 cmake -P scripts/discover-tests.cmake
ctest --test-dir build --output-on-failure -j8 >build/wine-tests.log 2>&1 &
wine_tests=$!

echo "== native build with sanitizers"
cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build-native

echo "== native tests"
ctest --test-dir build-native --output-on-failure -j8

echo "== fuzzing the pieces that take outside text"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DVARNO_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all" \
    >/dev/null
cmake --build build-fuzz
fuzzers=(connection_text odbc_connection_string keys duplicates)
# Side by side, 15 s each. A copy of the seeds, and the artefacts of a crash, stay in the fuzz
# build tree: what the fuzzer finds stays out of the repository until it is a test.
pids=()
for fuzzer in "${fuzzers[@]}"; do
    corpus=build-fuzz/corpus/$fuzzer artifacts=build-fuzz/artifacts/$fuzzer/
    mkdir -p "$corpus" "$artifacts"
    cp tests/fuzz/corpus/$fuzzer/* "$corpus/"
    build-fuzz/bin/${fuzzer}_fuzzer -max_total_time=15 -print_final_stats=0 \
        -artifact_prefix="$artifacts" "$corpus" >"build-fuzz/$fuzzer.log" 2>&1 &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
for fuzzer in "${fuzzers[@]}"; do
    # A crash is printed whole; a clean run by its last line.
    if [ "$failed" = 1 ]; then cat "build-fuzz/$fuzzer.log"; else tail -n 1 "build-fuzz/$fuzzer.log"; fi
done
[ "$failed" = 0 ]

echo "== tests under Wine"
wine_status=0
wait "$wine_tests" || wine_status=$?
cat build/wine-tests.log
echo "== $(df --output=avail -m . | tail -n 1) MB free on this disk at the end"
exit "$wine_status"
