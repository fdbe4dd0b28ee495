#!/usr/bin/env bash
# The journal beside the catalogue when it cannot take an entry:
#   journal_test.sh WINE_RUN PREFIX TOOL CATALOGUES WORK
# On a small tmpfs that the test mounts (it needs root: otherwise it exits with 77, which CTest
# reports as skipped): the disk fills up in the middle of an entry, then the journal is made
# immutable. Each time the entry is refused and the journal is left byte for byte as it was; once
# the cause is gone, the next entry follows the last whole one.
set -euo pipefail
source "$(dirname "$0")/../support/small_disk.sh"
wine_run=$1 prefix=$2 tool=$3 catalogues=$4 work=$5/journal_test
small_disk "$work" 1m
journal="$work/Copias del asistente/unificaciones.txt"
tool_pid=
trap 'chattr -i "$journal" 2>/dev/null || true; leave_small_disk "$work" "$tool_pid"' EXIT
cp "$catalogues/base.mdb" "$work/varno.mdb"

coproc TOOL { exec "$wine_run" "$prefix" "$tool" "Z:${work//\//\\}" SQLite3 2>/dev/null; }
tool_pid=$TOOL_PID
# ask COMMAND EXPECTED: sends one command and fails unless the tool answers EXPECTED.
ask() {
    local answer
    echo "$1" >&"${TOOL[1]}"
    read -r -t 60 answer <&"${TOOL[0]}" || answer="(no answer)"
    answer=${answer%$'\r'}
    [ "$answer" = "$2" ] || { echo "FAIL: '$1' answered '$answer', not '$2'" >&2; exit 1; }
}
read -r -t 60 opened <&"${TOOL[0]}"
[ "${opened%$'\r'}" = open ] || { echo "FAIL: the tool did not open: $opened" >&2; exit 1; }

# 3,000 letters and a line end after the byte-order mark: an entry of 2,000 more runs over the
# file's first 4 KiB page, which the full disk cannot give.
ask "journal 3000" ok
before=$(sha256sum <"$journal")
head -c 2000000 /dev/zero >"$work/filler" 2>/dev/null || true
ask "journal 2000" "refused 112" # ERROR_DISK_FULL
[ "$(sha256sum <"$journal")" = "$before" ] || { echo "FAIL: disk full: the journal changed" >&2; exit 1; }
rm -f "$work/filler"

chattr +i "$journal"
ask "journal 10" "refused 5" # ERROR_ACCESS_DENIED
chattr -i "$journal"
[ "$(sha256sum <"$journal")" = "$before" ] || { echo "FAIL: immutable: the journal changed" >&2; exit 1; }

ask "journal 10" ok
size=$(stat -c %s "$journal")
[ "$size" -eq $((3 + 3002 + 12)) ] || { echo "FAIL: the journal holds $size bytes" >&2; exit 1; }
echo quit >&"${TOOL[1]}"
echo "journal test: ok"
