#!/usr/bin/env bash
# The likely-duplicates benchmark: bash bench/duplicates.sh
# On generated catalogues of 100,000 and 1,000,000 authors: grouping the authors' values against
# their RunListing in the same run (targets: at most 0.5 and 1 times), the memory of the groups
# and folded texts beyond the texts themselves (at most 24 bytes a row), and one key of
# type-to-find (at most 5 ms); beside them, what the system counts for the process. The catalogues
# (1,000,000 records) are generated once into build/bench/, the same as the listing benchmark's.
# Ends with status 1 on a missed target.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare
status=0

for authors in 100000 1000000; do
    folder=$PWD/build/bench/authors-$authors
    bench_catalogue "$folder" 1000000 "$authors"
    echo "== $authors authors"
    wine build/bin/duplicates_bench.exe "$(winepath -w "$folder")" SQLite3 2 | tr -d '\r' ||
        status=1
done
exit "$status"
