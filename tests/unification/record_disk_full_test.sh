#!/usr/bin/env bash
# The record of merges on a disk that is full, for real:
#   record_disk_full_test.sh WINE_RUN PREFIX MERGE_TOOL CATALOGUES WORK
# On a small tmpfs that the test mounts (it needs root: otherwise it exits with 77, which CTest
# reports as skipped). A first press is stopped by an immutable journal once the copy is made.
# Then the disk fills up: the journal's entry still fits the page its file has, the record's first
# line finds none. The second press is refused before any statement, the catalogue byte for byte as
# before and the journal saying why; once there is room, a third press merges with the same copy.
set -euo pipefail
source "$(dirname "$0")/../support/small_disk.sh"
wine_run=$1 prefix=$2 tool=$3 catalogues=$4 work=$5/record_disk_full_test
small_disk "$work" 2m
copies="$work/catalogue/Copias del asistente"
journal=$copies/unificaciones.txt
merge_pid=
trap 'chattr -i "$journal" 2>/dev/null || true; leave_small_disk "$work" "$merge_pid"' EXIT
mkdir -p "$copies"
db=$work/catalogue/varno.mdb
cp "$catalogues/demo.mdb" "$db"
before=$(sha256sum <"$db")
printf '\xef\xbb\xbf' >"$journal" # a journal with no entry yet, as UTF-8 begins
chattr +i "$journal"

fail() { echo "FAIL: $*" >&2; exit 1; }
folder="Z:${work//\//\\}\\catalogue" # the Windows path of $work/catalogue
coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 2 again 2>/dev/null; }
merge_pid=$MERGE_PID
# The tool's answer to one press: the line after "merging".
answer() {
    local line
    read -r -t 60 line <&"${MERGE[0]}" || fail "no answer"
    [ "${line%$'\r'}" = merging ] || fail "before the merge: $line"
    read -r -t 60 line <&"${MERGE[0]}" || fail "no answer after merging"
    echo "${line%$'\r'}"
}

first=$(answer)
case $first in
    "box No se ha podido escribir el diario de unificaciones "*"\\unificaciones.txt: "*) ;;
    *) fail "the immutable journal: $first" ;;
esac
[ "$(find "$copies" -name 'varno *.mdb' | wc -l)" -eq 1 ] || fail "the copy was not made first"
chattr -i "$journal"
head -c 4000000 /dev/zero >"$work/filler" 2>/dev/null || true

echo go >&"${MERGE[1]}"
second=$(answer)
why="No se ha podido escribir el registro de unificaciones $folder\\Copias del asistente\\unificaciones.jsonl: el disco está lleno. No se ha cambiado nada en el catálogo"
[ "$second" = "box $why." ] || fail "the full disk: $second"
[ "$(sha256sum <"$db")" = "$before" ] || fail "the catalogue changed"
[ "$(tail -n 2 "$journal" | head -n 1 | tr -d '\r')" = "  Rechazada antes de ningún paso: $why" ] ||
    fail "the journal's entry does not end refused: $(tail -n 3 "$journal")"
rm -f "$work/filler"

echo go >&"${MERGE[1]}"
third=$(answer)
while [[ $third == statement* ]]; do
    read -r -t 60 third <&"${MERGE[0]}" || fail "the merge did not end"
    third=${third%$'\r'}
done
[[ $third == done* ]] || fail "the third press: $third"
[ "$(find "$copies" -name 'varno *.mdb' | wc -l)" -eq 1 ] || fail "a second copy was made"
[ "$(sqlite3 "$db" 'SELECT count(*) FROM Autores WHERE IdAutor IN (2, 3)')" = 0 ] ||
    fail "the freed authors are still there"
[ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "integrity"
[ "$(wc -l <"$copies/unificaciones.jsonl")" -eq 1 ] || fail "the record holds other than one line"
echo "record disk full test: ok ($second)"
