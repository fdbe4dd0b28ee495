#!/usr/bin/env bash
# Builds a large synthetic catalogue: generate.sh OUT_FILE RECORDS AUTHORS
# Refuses to overwrite OUT_FILE; writes to a temporary file beside it and
# renames only on success, so a failed run leaves nothing behind.
set -euo pipefail

usage() { echo "usage: $0 OUT_FILE RECORDS AUTHORS" >&2; exit 2; }
[[ $# -eq 3 ]] || usage
out="$1" records="$2" authors="$3"
[[ "$records" =~ ^[1-9][0-9]*$ && "$authors" =~ ^[1-9][0-9]*$ ]] || usage

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ -e "$out" ]]; then
    echo "$0: $out already exists; not overwriting it" >&2
    exit 1
fi
mkdir -p "$(dirname "$out")"
tmp="$(mktemp "$out.XXXXXX")"
chmod "$(printf '%o' $(( 0666 & ~0$(umask) )))" "$tmp"  # mktemp makes it 0600
trap 'rm -f "$tmp"' EXIT

# Statements of schema.sql: the tables first, the indexes after the data.
schema_piece() {  # $1 = 1 for CREATE INDEX statements, 0 for the rest
    awk -v want="$1" '
        /^[[:space:]]*CREATE[[:space:]]+(UNIQUE[[:space:]]+)?INDEX/ { ix = 1 }
        { if (ix == want) print }
        /;/ { ix = 0 }' "$here/schema.sql"
}

{
    echo ".bail on"
    # journal_mode echoes its new value; keep stdout clean.
    echo ".output /dev/null"
    echo "PRAGMA journal_mode = OFF;"
    echo "PRAGMA synchronous = OFF;"
    echo "PRAGMA threads = 2;"
    echo "PRAGMA cache_size = -400000;"
    # Must precede .parameter init: changing temp_store drops the temp schema.
    echo "PRAGMA temp_store = MEMORY;"
    echo ".output stdout"
    echo ".parameter init"
    echo ".parameter set @records $records"
    echo ".parameter set @authors $authors"
    schema_piece 0
    cat "$here/generate.sql"
    schema_piece 1
    echo "ANALYZE;"
} | sqlite3 -bail "$tmp"

if [[ -e "$out" ]]; then
    echo "$0: $out appeared while generating; not overwriting it" >&2
    exit 1
fi
mv "$tmp" "$out"
trap - EXIT
