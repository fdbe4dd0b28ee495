#!/usr/bin/env bash
# An undo killed outright between its statements, then undone again:
#   undo_kill_test.sh WINE_RUN PREFIX MERGE_TOOL WORK
# The merge tool merges 40 authors into the first, then undoes that merge in step mode and is
# killed once some of the undo's statements are in force. The journal then says the undo began and
# not how it ended; a second undo completes it, and the catalogue is, as the sqlite3 shell dumps
# it, the catalogue of before the merge.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/dead_journal.sh"
wine_run=$1 prefix=$2 tool=$3 work=$4/undo_kill_test
rm -rf "$work"
mkdir -p "$work/catalogue"
template=$(bash "$here/../../demo/generated.sh" "$4/templates" 5000 200)
db=$work/catalogue/varno.mdb
journal="$work/catalogue/Copias del asistente/unificaciones.txt"
folder="Z:${work//\//\\}\\catalogue"
freed=40

fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$template" "$db"
before=$(sqlite3 "$db" .dump)

"$wine_run" "$prefix" "$tool" "$folder" "$freed" 2>/dev/null | tr -d '\r' | grep -q '^done' ||
    fail "the merge did not complete"
[ "$(sqlite3 "$db" .dump)" != "$before" ] || fail "the merge changed nothing"

coproc UNDO { exec "$wine_run" "$prefix" "$tool" "$folder" "$freed" undo step 2>/dev/null; }
undo_pid=$UNDO_PID
# Statements 1 to 5 sent, each waiting for a word; killed as the sixth waits.
sent=0
while read -r -t 60 line <&"${UNDO[0]}"; do
    line=${line%$'\r'}
    case $line in
    undoing) ;;
    "statement 6") break ;;
    "statement "*) echo go >&"${UNDO[1]}"; sent=$((sent + 1)) ;;
    *) fail "the undo said '$line'" ;;
    esac
done
((sent == 5)) || fail "the undo has fewer than 6 statements"
kill -KILL "$undo_pid" 2>/dev/null || true
wait "$undo_pid" 2>/dev/null || true

entry=$(awk '/Deshacer la unificación/ { entry = "" } { entry = entry $0 "\n" } END { printf "%s", entry }' "$journal" | tr -d '\r')
grep -q '^  Comenzada: ' <<<"$entry" || fail "the journal does not say the undo began"
! grep -q '^  Terminada' <<<"$entry" || fail "the journal says the killed undo ended"
[ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "the catalogue is damaged"
[ "$(sqlite3 "$db" .dump)" != "$before" ] || fail "the killed undo had already done everything"
clear_dead_journal "$db"

"$wine_run" "$prefix" "$tool" "$folder" "$freed" undo 2>/dev/null | tr -d '\r' | grep -q '^done' ||
    fail "the second undo did not complete"
[ "$(sqlite3 "$db" .dump)" = "$before" ] || fail "the catalogue is not as before the merge"
tail -n 2 "$journal" | tr -d '\r' | head -n 1 | grep -qx '  Terminada: completa' ||
    fail "the journal does not say the second undo completed"
echo "undo kill test: ok ($sent statements in force when killed)"
