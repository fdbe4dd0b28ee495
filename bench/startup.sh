#!/usr/bin/env bash
# The start-up benchmark: bash bench/startup.sh
# From process start to the window shown, under Wine with the null graphics driver, in one run:
# - the wizard on the demo catalogue;
# - the floor of its design: a program of the same build that loads ODBC, opens the same catalogue
#   through the same driver and then shows one empty window (target: at most 1.1 times it);
# - a minimal Win32 program of the same build that shows one empty window (at most 1.3 times it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh startup_bench empty_window catalogue_window varno-unify >/dev/null
bash demo/build.sh build/bench/demo/varno.mdb

source scripts/wine-prefix.sh
source scripts/lib.sh
wine_prefix_start build/wineprefix-bench null
catalogue_settings "$(winepath -w build/bench/demo)"

bench=$(winepath -w build/bin/startup_bench.exe)
empty=$(wine "$bench" "$(winepath -w build/bin/empty_window.exe)" EmptyWindow | tr -d '\r')
floor=$(wine "$bench" "$(winepath -w build/bin/catalogue_window.exe)" CatalogueWindow | tr -d '\r')
wizard=$(wine "$bench" "$(winepath -w build/bin/varno-unify.exe)" TFormMain | tr -d '\r')
awk -v e="$empty" -v f="$floor" -v w="$wizard" 'BEGIN {
    printf "empty window          %.1f ms\n", e
    printf "catalogue and window  %.1f ms\n", f
    printf "wizard                %.1f ms\n", w
    printf "wizard / floor        %.2f (at most 1.1)\n", w / f
    printf "wizard / empty window %.2f (at most 1.3)\n", w / e }'
