#!/usr/bin/env bash
# The picture of the help for finding duplicates: screenshot-duplicates.sh [OUT_FILE]
# Runs the wizard under Xvfb with Wine's X11 driver on a copy of the demo catalogue, lists the
# authors, types "garcia lorca" into the values, gathers the García Márquez group with
# Ctrl+double-click and hovers over the García Lorca row; saves the window with its tooltip to OUT_FILE
# (default build/screenshots/8-todas-duplicados.png; the committed picture is replaced only when
# named: docs/screenshots/8-todas-duplicados.png).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots/8-todas-duplicados.png}")
mkdir -p "$(dirname "$out")"

bash scripts/install-deps.sh
bash scripts/build.sh varno-unify >/dev/null
data=$PWD/build/shot-data
rm -f "$data/varno.mdb"
bash demo/build.sh "$data/varno.mdb"
before=$(sha256sum "$data/varno.mdb")

source scripts/wine-prefix.sh
source scripts/lib.sh
display_prefix build/wineprefix-walk "$data"

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$out" <<'SHOT'
set -euo pipefail
source scripts/lib.sh
trap end_wine_session EXIT
out=$1
wine build/bin/varno-unify.exe & wizard=$!
window=$(wait_for_window 'Asistente para unificaci') ||
    { echo "shot: the wizard's window did not appear" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { echo $((X + $1)) $((Y + $2)); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.7; }
row() { echo $((62 + 36 + 3 + $1 * 15 + 7)); }   # the grid's visible rows, from 0

sleep 1
click 433 375                          # Siguiente
click 102 $((62 + 28 + 2 * 13 + 6))    # Autores
click 433 375
click 140 "$(row 0)"
xdotool windowfocus --sync "$window" type --delay 60 'garcia lorca'
sleep 0.7
# "Garcia Lorca, Federico" is current, at the bottom; Ctrl+double-click on "Gabriel García
# Márquez", the second row shown, then the mouse over the current row.
xdotool mousemove $(at 140 "$(row 1)") keydown ctrl click --repeat 2 --delay 80 1 keyup ctrl
sleep 0.7
xdotool mousemove $(at 200 "$(row 5)")
sleep 2
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
kill $wizard
SHOT

[ "$(sha256sum "$data/varno.mdb")" = "$before" ] || { echo "shot: FAIL: the catalogue changed" >&2; exit 1; }
echo "shot: $out"
