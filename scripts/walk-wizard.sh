#!/usr/bin/env bash
# A person's walk through the wizard, on a real window: walk-wizard.sh [OUT_DIR]
# Runs the wizard under Xvfb with Wine's X11 driver on a copy of the demo catalogue, merges the
# provenances "A.M.P.A." into "AMPA" (deleting the freed value) with xdotool clicks at the
# layout's positions, saves a screenshot of every step into OUT_DIR (default build/walk; the
# committed pictures are replaced only when named: docs/screenshots), and checks the catalogue
# afterwards with the sqlite3 shell.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/walk}")
mkdir -p "$out"

bash scripts/install-deps.sh
bash scripts/build.sh varno-unify >/dev/null
data=$PWD/build/walk-data
bash demo/build.sh "$data/varno.mdb"
db=$data/varno.mdb
before_links=$(sqlite3 "$db" 'SELECT count(*) FROM Ejemplares WHERE IdProcedencia IN (11, 23)')

source scripts/wine-prefix.sh
source scripts/lib.sh
display_prefix build/wineprefix-walk "$data"

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$out" <<'WALK'
set -euo pipefail
source scripts/lib.sh
trap end_wine_session EXIT
out=$1
wine build/bin/varno-unify.exe & wizard=$!
window=$(wait_for_window 'Asistente para unificaci') ||
    { echo "walk: the wizard's window did not appear" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# Client coordinates of the layout to the screen's (there is no window manager, so no frame).
at() { echo $((X + $1)) $((Y + $2)); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.7; }
double() { xdotool mousemove $(at "$1" "$2") click --repeat 2 --delay 80 1; sleep 0.7; }
shot() { sleep 0.5; import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"; }
next=(433 375)

sleep 1
shot 1-bienvenida
click "${next[@]}"
shot 2-tablas
click 102 $((62 + 28 + 5 * 13 + 6))    # Procedencias, the sixth table
click "${next[@]}"
shot 3-todas
row() { echo $((62 + 36 + 3 + $1 * 15 + 7)); }
double 140 "$(row 1)"                  # A.M.P.A.
double 140 "$(row 2)"                  # AMPA
shot 4-todas-reunidos
click "${next[@]}"
shot 5-unica
double 140 $((62 + 52 + 3 + 1 * 15 + 7))  # the second entry: AMPA survives
click 44 $((62 + 268 + 8))             # Eliminar los valores liberados
shot 6-unica-elegido
click "${next[@]}"
shot 7-finalizado
click "${next[@]}"                     # Finalizar
if ! wait_for_exit $wizard; then
    echo "walk: Finalizar did not end the wizard" >&2
    kill $wizard
    exit 1
fi
WALK

fail() { echo "walk: FAIL: $*" >&2; exit 1; }
q() { sqlite3 "$db" "$1"; }
[ "$(q 'SELECT count(*) FROM Ejemplares WHERE IdProcedencia = 23')" = 0 ] || fail "copies still point at A.M.P.A."
[ "$(q 'SELECT count(*) FROM Ejemplares WHERE IdProcedencia = 11')" = "$before_links" ] || fail "copies lost"
[ "$(q 'SELECT count(*) FROM Procedencias WHERE IdProcedencia = 23')" = 0 ] || fail "A.M.P.A. not deleted"
[ "$(q 'SELECT Procedencia FROM Procedencias WHERE IdProcedencia = 11')" = AMPA ] || fail "AMPA is gone"
[ "$(q 'PRAGMA integrity_check')" = ok ] || fail "integrity"
echo "walk: merged A.M.P.A. into AMPA through the real window; screenshots in $out"
