#!/usr/bin/env bash
# The whole-load benchmark: bash bench/whole_load.sh
# Generated catalogues (demo/generated.sh) of 1,000,000 records and 2,000,000 author links (each
# record its main author and one more), with 100,000 and then 1,000,000 authors named
# "Apellido Apellido, Nombre" from lists of surnames and first names, a variant every 20 rows. In the wizard window: the double click on Autores to both grids of
# page Todas drawn, against RunListing alone in the same run (target: at most 1.3 times it), and
# the arrival at page Unica with two authors gathered (target: at most 50 ms). Also reports the
# largest author table that would load within 2 s at the pace measured. Ends with status 1 on a
# missed target.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare whole_load_bench
for authors in 100000 1000000; do
    folder=build/bench/whole-load-$authors
    bench_catalogue "$folder" 1000000 "$authors"
    echo "== $authors authors"
    wine build/bin/whole_load_bench.exe "$(winepath -w "$folder")" | tr -d '\r' || bench_missed=1
done
judged
