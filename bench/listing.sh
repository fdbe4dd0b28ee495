#!/usr/bin/env bash
# The listing benchmark: bash bench/listing.sh
# Lists a 100,000-value and a 1,000,000-value author table with RunListing, a bare ODBC loop and
# the host's sqlite3 shell, and prints the times, ratios and memory, and the listing with the uses
# of every value against the listing alone (1,000,000 records, 2,000,000 author links); then the 100,000 values with
# one more of 1,000,000 characters, for the memory a huge value takes (the bare loop cuts that
# value, so its time is no yardstick there). Catalogues are generated once into build/bench/.
# Ends with status 1 on a missed target.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare
status=0

statement='SELECT IdAutor, a FROM Autores ORDER BY a'
for authors in 100000 1000000 100000-long; do
    folder=$PWD/build/bench/authors-$authors
    if [ "$authors" = 100000-long ]; then
        if [ ! -f "$folder/varno.mdb" ]; then
            mkdir -p "$folder"
            cp "$(bash demo/generated.sh build/bench/templates 100000 100000)" "$folder/varno.tmp"
            sqlite3 "$folder/varno.tmp" "INSERT INTO Autores (IdAutor, a)
                VALUES (9999999, 'Muy largo ' || replace(hex(zeroblob(499995)), '00', 'ñá'))"
            mv "$folder/varno.tmp" "$folder/varno.mdb"
        fi
    else
        bench_catalogue "$folder" 1000000 "$authors"
    fi
    echo "== $authors authors"
    out=$(wine build/bin/listing_bench.exe "$(winepath -w "$folder")" SQLite3 2 | tr -d '\r') ||
        status=1
    echo "$out"
    ours=$(sed -n 's/^listing *\([0-9.]*\) s$/\1/p' <<<"$out")
    best=
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        sqlite3 "$folder/varno.mdb" "$statement" >/dev/null
        took=$(( $(date +%s%N) - start ))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    awk -v ns="$best" -v ours="$ours" \
        'BEGIN { printf "sqlite3 shell %.3f s\nRunListing / shell %.2f\n", ns / 1e9, ours / (ns / 1e9) }'
done
exit "$status"
