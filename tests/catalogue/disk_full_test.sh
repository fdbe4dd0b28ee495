#!/usr/bin/env bash
# The disk fills up during a statement: disk_full_test.sh WINE_RUN PREFIX MERGE_TOOL CATALOGUES WORK
# The catalogue lies on a small tmpfs that the test mounts. That needs root: otherwise the test
# exits with 77, which CTest reports as skipped. The engine's error reaches the user and the catalogue is
# byte for byte as before the statement.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/small_disk.sh"
wine_run=$1 prefix=$2 tool=$3 catalogues=$4 work=$5/disk_full_test
small_disk "$work" 2m
merge_pid=
trap 'leave_small_disk "$work" "$merge_pid"' EXIT
mkdir -p "$work/catalogue"
db=$work/catalogue/varno.mdb
cp "$catalogues/demo.mdb" "$db"
before=$(sha256sum <"$db")

folder="Z:${work//\//\\}\\catalogue" # the Windows path of $work/catalogue
# The wizard copies the catalogue before its first statement; the disk fills up once the copy is
# made, as the statement is about to be sent.
coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 150 step 2>/dev/null; }
merge_pid=$MERGE_PID
answer=
while read -r -t 60 line <&"${MERGE[0]}"; do
    line=${line%$'\r'}
    [ "$line" = "statement 1" ] && break
    [ "$line" = merging ] || { echo "FAIL: before the first statement: $line" >&2; exit 1; }
done
[ "$line" = "statement 1" ] || { echo "FAIL: the merge never reached its first statement" >&2; exit 1; }
# Leave a few kilobytes: not enough for the rollback journal of the merge.
free_kb=$(df --output=avail -k "$work" | tail -n 1)
head -c $(( (free_kb - 8) * 1024 )) /dev/zero >"$work/filler" 2>/dev/null || true
echo go >&"${MERGE[1]}"
while read -r -t 60 line <&"${MERGE[0]}"; do answer=${line%$'\r'}; done
case $answer in
    "box [SQLite]database or disk is full (13) No se ha cambiado nada en el catálogo.") ;;
    *) echo "FAIL: the wizard answered: $answer" >&2; exit 1 ;;
esac
rm -f "$work/filler"
[ "$(sha256sum <"$db")" = "$before" ] || { echo "FAIL: the catalogue changed" >&2; exit 1; }
[ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || { echo "FAIL: integrity" >&2; exit 1; }
echo "disk full test: ok ($answer)"
