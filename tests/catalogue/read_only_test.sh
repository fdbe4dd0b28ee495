#!/usr/bin/env bash
# A catalogue the user may read but not write: read_only_test.sh WINE_RUN PREFIX TOOL CATALOGUES WORK
# Listings work; a statement fails with the engine's message and the file stays as it was.
set -euo pipefail
wine_run=$1 prefix=$2 tool=$3 catalogues=$4 work=$5/read_only_test
rm -rf "$work" && mkdir -p "$work"
db=$work/varno.mdb
cp "$catalogues/base.mdb" "$db"
before=$(sha256sum <"$db")

# As root the permission bits stop nothing: make the file immutable instead.
if [ "$(id -u)" -eq 0 ] && chattr +i "$db" 2>/dev/null; then
    trap 'chattr -i "$db"' EXIT
else
    chmod a-w "$db"
fi

answers=$(printf 'list 2\nrun UPDATE Fondos SET IdAutor = 7 WHERE IdAutor IN (12)\nlist 0\nquit\n' |
    "$wine_run" "$prefix" "$tool" "Z:${work//\//\\}" SQLite3 | tr -d '\r')
expected=$'open\nrows 8\nerror [SQLite]attempt to write a readonly database (8)\nrows 2'
if [ "$answers" != "$expected" ]; then
    echo "FAIL: the tool answered:" >&2
    echo "$answers" >&2
    exit 1
fi
[ "$(sha256sum <"$db")" = "$before" ] || { echo "FAIL: the file changed" >&2; exit 1; }
echo "read-only test: ok"
