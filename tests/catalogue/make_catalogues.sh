#!/usr/bin/env bash
# Builds the catalogue files that the tests copy before use: make_catalogues.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
schema=$here/../../demo/schema.sql
out=$1
mkdir -p "$out"
cd "$out"
rm -f ./*.mdb

sqlite3 -bail base.mdb <"$schema"
sqlite3 -bail base.mdb <"$here/rows.sql"

cp base.mdb no-procedencias.mdb
sqlite3 -bail no-procedencias.mdb 'DROP TABLE Procedencias'

# Not a catalogue at all, and a catalogue cut short.
head -c 8192 /dev/urandom >random.mdb
head -c 3000 base.mdb >truncated.mdb

# The demo catalogue itself: real duplicates in all six tables.
bash "$here/../../demo/build.sh" "$out/demo.mdb"

# Keys that are not integers, as a column that enforces no type may hold them.
cp base.mdb loose-keys.mdb
sqlite3 -bail loose-keys.mdb <<'SQL'
DROP TABLE Descriptores;
CREATE TABLE Descriptores (IdDescriptor, cDescriptor TEXT);
INSERT INTO Descriptores VALUES (1, 'Historia'), ('1) OR (1=1', 'Falso'), (NULL, 'Nulo'),
    (2, 'historia');
INSERT INTO Fondos_Descriptores (IdFondo, IdDescriptor) VALUES (1, 1), (2, 2), (1, '1) OR (1=1');
SQL
