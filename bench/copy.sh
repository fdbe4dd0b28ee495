#!/usr/bin/env bash
# The copy benchmark: bash bench/copy.sh
# The wizard's copy of a 100 MB catalogue before its first merge (written, flushed to the disk and
# read back to check it) against cp of the same file, and cp followed by sync of the copy, best of
# five each in the same run. Target: at most 1.5 times cp.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare

folder=$PWD/build/bench/copy
mkdir -p "$folder/copies"
rm -f "$folder/copies/"*
[ -f "$folder/varno.mdb" ] || head -c $((100 * 1024 * 1024)) /dev/urandom >"$folder/varno.mdb"
cat "$folder/varno.mdb" >/dev/null # in the cache for every contender alike

best() {
    local best= start took
    for _ in 1 2 3 4 5; do
        rm -f "$folder/copies/cp.mdb"
        start=$(date +%s%N)
        "$@"
        took=$(($(date +%s%N) - start))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    rm -f "$folder/copies/cp.mdb"
    echo "$best"
}
cp_alone=$(best cp "$folder/varno.mdb" "$folder/copies/cp.mdb")
cp_sync=$(best sh -c 'cp "$1" "$2" && sync "$2"' sh "$folder/varno.mdb" "$folder/copies/cp.mdb")
out=$(wine build/bin/copy_bench.exe "$(winepath -w "$folder/varno.mdb")" \
    "$(winepath -w "$folder/copies")" | tr -d '\r')
ours=$(sed -n 's/^copy \([0-9.]*\) s$/\1/p' <<<"$out")
awk -v ours="$ours" -v cp="$cp_alone" -v cps="$cp_sync" 'BEGIN {
    printf "wizard copy   %.3f s\ncp            %.3f s\ncp + sync     %.3f s\n", ours, cp / 1e9, cps / 1e9
}'
# The wizard's copy in seconds against the others' nanoseconds.
judge "Copy of 100 MB / cp" "$(ratio "$ours" "$cp_alone"e-9)" x "<=" 1.5
report "Copy of 100 MB / cp + sync" "$(ratio "$ours" "$cp_sync"e-9)" x
judged
