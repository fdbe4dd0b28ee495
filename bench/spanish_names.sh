#!/usr/bin/env bash
# False and missed likely duplicates among 100,000 different people with Spanish names:
# bash bench/spanish_names.sh [PEOPLE]
# Targets: pair precision and planted recall at least 0.95 each. The last figures are kept in
# bench/spanish_names_figures.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare

wine build/bin/spanish_names_bench.exe "${1:-100000}" | tr -d '\r'
