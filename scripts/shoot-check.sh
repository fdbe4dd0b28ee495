#!/usr/bin/env bash
# The catalogue check's box on a real window: shoot-check.sh [OUT_FILE]
# Runs varno-comprobar.exe under Xvfb with Wine's X11 driver on a copy of the demo catalogue in
# C:\Varno\Datos of its own prefix, saves a screenshot of its box (default
# build/screenshots/8-comprobar.png; the committed picture is replaced only when named:
# docs/screenshots/8-comprobar.png) and answers the box with Enter. No password is set.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots/8-comprobar.png}")
mkdir -p "$(dirname "$out")"

bash scripts/install-deps.sh
bash scripts/build.sh varno-comprobar >/dev/null

source scripts/wine-prefix.sh
source scripts/lib.sh
data=$PWD/build/wineprefix-check/drive_c/Varno/Datos
display_prefix build/wineprefix-check "$data"
bash demo/build.sh "$data/varno.mdb"

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$out" <<'SHOOT'
set -euo pipefail
source scripts/lib.sh
trap end_wine_session EXIT
out=$1
# A desktop window of Wine's own draws the box's title bar: there is no window manager.
wine explorer /desktop=comprobar,600x400 build/bin/varno-comprobar.exe & check=$!
box=$(wait_for_window 'Comprobaci') || { echo "shoot-check: the box did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$box"
sleep 1
import -window "$box" "$out"
xdotool key Return
if ! wait_for_exit $check; then
    echo "shoot-check: the box did not close" >&2
    kill $check
    exit 1
fi
SHOOT
echo "shoot-check: $out"
