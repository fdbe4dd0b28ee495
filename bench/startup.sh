#!/usr/bin/env bash
# The start-up benchmark: bash bench/startup.sh
# From process start to the window shown, under Wine with the null graphics driver: the wizard on
# the demo catalogue against a minimal Win32 program of the same build that shows one empty
# window, in the same run. Prints both medians and the ratio (target: at most 1.3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh >/dev/null
bash demo/build.sh build/bench/demo/varno.mdb

source scripts/wine-prefix.sh
wine_prefix_start build/wineprefix-bench null
wine reg add 'HKCU\Software\Varno\2.0' /v DataPath /t REG_SZ /d "$(winepath -w build/bench/demo)" /f >/dev/null
wine reg add 'HKCU\Software\Varno\2.0' /v CatalogueDriver /t REG_SZ /d SQLite3 /f >/dev/null

bench=$(winepath -w build/bin/startup_bench.exe)
empty=$(wine "$bench" "$(winepath -w build/bin/empty_window.exe)" EmptyWindow | tr -d '\r')
wizard=$(wine "$bench" "$(winepath -w build/bin/varno-unify.exe)" TFormMain | tr -d '\r')
awk -v e="$empty" -v w="$wizard" 'BEGIN {
    printf "empty window  %.1f ms\nwizard        %.1f ms\nratio         %.2f (at most 1.3)\n", e, w, w / e }'
