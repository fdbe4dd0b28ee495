#!/usr/bin/env bash
# The grid benchmark: bash bench/grid.sh
# A grid over 1,000,000 generated values of 10 to 80 letters and spaces (made in the benchmark):
# sizing its value column to the widest text (at most 0.2 s); then the same values with one of
# 1,000,000 characters among them: sizing (at most 0.2 s), and drawing the rows at the start and
# at the long value's end (each at most 0.016 s). Ends with status 1 on a missed target.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare
wine build/bin/grid_bench.exe | tr -d '\r'
