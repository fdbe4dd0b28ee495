#!/usr/bin/env bash
# The copy benchmark: bash bench/copy.sh
# The wizard's copy of a catalogue before its first merge (written under its working name, flushed
# to the disk, read back to check it, then renamed) against cp of the same file followed by sync of
# the copy, the contender that also puts the copy on the disk; plain cp is reported beside it. On
# 100 MB (best of five each) and on 1 GB (best of three), all in the same run. Target: at most 1.5
# times cp followed by sync.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare

folder=$PWD/build/bench/copy
mkdir -p "$folder/copies"

best() {
    local rounds=$1 best= start took
    shift
    for ((round = 0; round < rounds; ++round)); do
        rm -f "$folder/copies/cp.mdb"
        start=$(date +%s%N)
        "$@"
        took=$(($(date +%s%N) - start))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    rm -f "$folder/copies/cp.mdb"
    echo "$best"
}

for megabytes in 100 1024; do
    rounds=$((megabytes > 100 ? 3 : 5))
    name=$([ "$megabytes" = 100 ] && echo "100 MB" || echo "1 GB")
    file=$folder/varno-$megabytes.mdb
    rm -f "$folder/copies/"*
    [ -f "$file" ] || head -c $((megabytes * 1024 * 1024)) /dev/urandom >"$file"
    cat "$file" >/dev/null # in the cache for every contender alike
    cp_alone=$(best "$rounds" cp "$file" "$folder/copies/cp.mdb")
    cp_sync=$(best "$rounds" sh -c 'cp "$1" "$2" && sync "$2"' sh "$file" "$folder/copies/cp.mdb")
    out=$(wine build/bin/copy_bench.exe "$(winepath -w "$file")" \
        "$(winepath -w "$folder/copies")" "$rounds" | tr -d '\r')
    ours=$(sed -n 's/^copy \([0-9.]*\) s$/\1/p' <<<"$out")
    awk -v n="$name" -v ours="$ours" -v cp="$cp_alone" -v cps="$cp_sync" 'BEGIN {
        printf "%s: wizard copy %.3f s, cp + sync %.3f s, cp %.3f s\n", n, ours, cps / 1e9, cp / 1e9
    }'
    # The wizard's copy in seconds against the others' nanoseconds.
    judge "Copy of $name / cp + sync" "$(ratio "$ours" "$cp_sync"e-9)" x "<=" 1.5
    report "Copy of $name / cp" "$(ratio "$ours" "$cp_alone"e-9)" x
done
rm -f "$folder/copies/"*
judged
