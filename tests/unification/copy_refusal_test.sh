#!/usr/bin/env bash
# The copy before the first merge cannot be made, and so the merge is refused with nothing changed:
#   copy_refusal_test.sh WINE_RUN PREFIX TEST CATALOGUES WORK wal|read_only|disk_full
# wal:       the host's sqlite3 shell has the catalogue open in WAL mode;
# read_only: the data folder cannot be written;
# disk_full: the catalogue lies on a small tmpfs with no room for a copy (root only, else 77).
# TEST is the merge run test whose HeldCatalogueTest merges on the prepared folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/lock_holder.sh"
source "$here/../support/small_disk.sh"
wine_run=$1 prefix=$2 test=$3 catalogues=$4 work=$5/copy_refusal_test/$6 part=$6
fail() { echo "FAIL: $*" >&2; exit 1; }
holder=
cleanup=:
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; $cleanup' EXIT

mkdir -p "$work"
case $part in
    disk_full)
        small_disk "$work" 2m
        cleanup='leave_small_disk '"$work"
        ;;
esac
rm -rf "$work/catalogue" && mkdir -p "$work/catalogue"
db=$work/catalogue/varno.mdb
cp "$catalogues/demo.mdb" "$db"
case $part in
    wal)
        sqlite3 -bail "$db" 'PRAGMA journal_mode=WAL' >/dev/null
        hold_lock "$db" IMMEDIATE "$work"
        [ -e "$db-wal" ] || fail "the shell holds no log beside the catalogue"
        ;;
    read_only)
        # As root the permission bits stop nothing: make the folder immutable instead.
        if [ "$(id -u)" -eq 0 ]; then
            chattr +i "$work/catalogue" || { echo "skipped: no chattr here"; exit 77; }
            cleanup='chattr -i '"$work/catalogue"
        else
            chmod a-w "$work/catalogue"
            cleanup='chmod u+w '"$work/catalogue"
        fi
        ;;
    disk_full)
        free_kb=$(df --output=avail -k "$work" | tail -n 1)
        head -c $(((free_kb - 16) * 1024)) /dev/zero >"$work/filler" 2>/dev/null || true
        ;;
esac
before=$(sha256sum <"$db")

output=$(VARNO_HELD_FOLDER="Z:${work//\//\\}\\catalogue" "$wine_run" "$prefix" "$test" \
    --gtest_filter=HeldCatalogueTest.MergeIsRefusedWithNothingChanged 2>&1 | tr -d '\r') ||
    fail "the merge run test failed: $output"
grep -q '^\[  PASSED  \] 1 test' <<<"$output" || fail "the merge run test did not run: $output"
[ -z "$holder" ] || release_lock
[ "$(sha256sum <"$db")" = "$before" ] || fail "the catalogue changed"
[ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "integrity"
if [ -d "$work/catalogue/Copias del asistente" ]; then
    [ -z "$(find "$work/catalogue/Copias del asistente" -name 'varno *.mdb')" ] || fail "a copy was left"
fi
echo "copy refused ($part): ok: $(grep '^refused: ' <<<"$output" | head -n 1)"
