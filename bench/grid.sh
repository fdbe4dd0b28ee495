#!/usr/bin/env bash
# The grid benchmark: bash bench/grid.sh
# A grid over 1,000,000 listed values, one of them 1,000,000 characters long: sizing its value
# column to the widest text (at most 0.2 s), and drawing its rows at the start and at the long
# value's end (each at most 0.016 s). Ends with status 1 on a missed target.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare
wine build/bin/grid_bench.exe | tr -d '\r'
