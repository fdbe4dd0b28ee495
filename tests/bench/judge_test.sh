#!/usr/bin/env bash
# The benchmarks' verdicts: a lost or unreadable measurement misses every target, whichever way
# the target points, and numbers compare as numbers (an exponent too), not as text.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/lib.sh

verdict() { judge figure "$1" s "$2" "$3" | cut -f5; }
check() {
    local got
    got=$(verdict "$1" "$2" "$3")
    [ "$got" = "$4" ] || { echo "FAIL: judge '$1' $2 $3 gave $got, not $4" >&2; exit 1; }
}
check "" "<=" 2 MISSED
check "" ">=" 2 MISSED
check nan "<=" 2 MISSED
check "$(ratio 3 "")" "<=" 2 MISSED
check "$(ratio 3 0)" ">=" 0 MISSED
check 10 ">=" 9 ok
check 9 "<=" 10 ok
check 1.15 "<=" 1.1 MISSED
check .5 "<=" 1 ok
check "$(ratio 3 2)" "<=" 1.5 ok
# Nanoseconds given as seconds, as the copy's benchmark does.
check "$(ratio 0.079 72000000e-9)" "<=" 1.5 ok
check 2e-1 "<=" 0.1 MISSED
check 1.5e "<=" 2 MISSED
echo "judge: all verdicts right"
