#!/usr/bin/env bash
# Every benchmark, one after another: bash bench/all.sh
# Each benchmark prints its figures with their targets and ends with status 1 if one is missed;
# this prints them all in one table (figure, value, target, verdict), with where and when they were
# measured, and ends with status 1 if any benchmark missed a target or failed. The window-free
# benchmark also runs once natively under the sanitizers (its time is not judged there). The
# benchmarks are not tests: scripts/test.sh and CI do not run them.
set -uo pipefail
cd "$(dirname "$0")/.."
log=build/bench/all.log
mkdir -p build/bench
: >"$log"
status=0
for bench in startup listing duplicates spanish_names grid group_gathering whole_load unification review copy; do
    echo "== $bench" | tee -a "$log"
    if ! bash "bench/$bench.sh" 2>&1 | tee -a "$log"; then
        echo "== $bench: missed a target or failed" | tee -a "$log"
        status=1
    fi
done

echo "== window-free benchmarks, natively under the sanitizers" | tee -a "$log"
# A sanitizer's finding ends the program with status 99; 1 is only a time missed, not judged here.
sanitizers=FAILED
if cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all" >/dev/null &&
    cmake --build build-native --target common_values_bench >/dev/null; then
    ASAN_OPTIONS=exitcode=99 UBSAN_OPTIONS=exitcode=99 build-native/bin/common_values_bench \
        >>"$log" 2>&1
    [ $? -le 1 ] && sanitizers=clean
fi
[ "$sanitizers" = clean ] || status=1

echo
echo "Measured on $(hostname), $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'), $(wine --version 2>/dev/null)"
{
    printf 'Figure\tValue\tTarget\tVerdict\n'
    sed -n '/^== window-free/q; p' "$log" | grep -a $'^figure\t' | cut -f2-
    printf 'common_values_bench under the sanitizers\t%s\t-\t-\n' "$sanitizers"
} | column -t -s $'\t'
exit "$status"
