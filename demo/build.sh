#!/usr/bin/env bash
# Builds the demo catalogue: schema.sql + demo.sql into OUT_FILE.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 OUT_FILE" >&2
    exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$1"

mkdir -p "$(dirname "$out")"
# A build product: always start from an empty file.
rm -f "$out"

if ! cat "$here/schema.sql" "$here/demo.sql" | sqlite3 -bail "$out"; then
    rm -f "$out"
    echo "$0: SQL error, $out not built" >&2
    exit 1
fi
