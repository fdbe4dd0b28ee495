#!/usr/bin/env bash
# Builds the catalogue files that the tests copy before use: make_catalogues.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
schema=$here/../../demo/schema.sql
out=$1
mkdir -p "$out"
cd "$out"
rm -f ./*.mdb ./*.mdb-journal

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

# Keys held as texts, as a text column holds them: '05' is not the key 5, but the engine reads
# the number 05 in a statement as 5.
cp base.mdb text-keys.mdb
sqlite3 -bail text-keys.mdb <<'SQL'
DROP TABLE Ubicaciones;
CREATE TABLE Ubicaciones (IdUbicacion TEXT, Ubicacion TEXT);
INSERT INTO Ubicaciones VALUES ('1', 'Sala 1'), ('5', 'Sala B'), ('05', 'Sala B.');
INSERT INTO Ejemplares (IdEjemplar, IdFondo, IdUbicacion) VALUES (1, 1, 5), (2, 2, 5);
SQL

# 100,000 values in one table.
bash "$here/../../demo/generate.sh" "$out/many-values.mdb" 1000 100000

# Values with every kind of character: beyond the first plane, combining marks, right to left,
# ideographs, joiners, controls.
cp base.mdb unicode.mdb
sqlite3 -bail unicode.mdb <<'SQL'
INSERT INTO Editoriales (IdEditorial, Editorial) VALUES
    (10, 'Ediciones 📚 del Sol'), (11, 'Edicio' || char(0x301) || 'n combinada'),
    (12, 'دار النشر العربية'), (13, '出版社 東京'), (14, 'Familia 👩‍👩‍👧'),
    (15, 'Tab' || char(9) || 'y salto' || char(10) || 'de línea'), (16, 'Ω≈ç√∫ ¿¡ «»');
SQL

# A catalogue in write-ahead-log mode: the engine removes the log only when the last connection
# to it is closed.
cp base.mdb wal.mdb
sqlite3 -bail wal.mdb 'PRAGMA journal_mode=WAL' >/dev/null
cp demo.mdb demo-wal.mdb
sqlite3 -bail demo-wal.mdb 'PRAGMA journal_mode=WAL' >/dev/null

# 3,000 ordinary authors and one of 1,000,000 characters, listed after them.
cp base.mdb long-value.mdb
sqlite3 -bail long-value.mdb <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO Autores (IdAutor, a) SELECT 1000 + i, printf('Autor %04d', i) FROM n;
INSERT INTO Autores (IdAutor, a)
    VALUES (999999, 'Muy largo ' || replace(hex(zeroblob(499995)), '00', 'ñá'));
SQL

# Authors whose listing fails at its 2,001st row, after two blocks of rows have been read: the
# key of the later rows overflows when the engine computes it.
cp base.mdb late-error.mdb
sqlite3 -bail late-error.mdb <<'SQL'
DROP TABLE Autores;
CREATE TABLE AutoresLista (IdAutor INTEGER PRIMARY KEY, a TEXT, n INTEGER);
CREATE INDEX AutoresListaA ON AutoresLista (a);
WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000)
INSERT INTO AutoresLista SELECT 1000 + n, printf('Autor %04d', n), n FROM c;
CREATE VIEW Autores (IdAutor, a) AS
    SELECT CASE WHEN n > 2000 THEN abs(-9223372036854775807 - 1) ELSE IdAutor END, a
    FROM AutoresLista;
SQL

# A catalogue whose writer died inside a transaction: its rollback journal is still beside it, and
# a connection that may write rolls the journal back as it first reads. Both files are copies
# taken while the transaction was open, after the engine had spilled changed pages into the file.
cp base.mdb hot.mdb
sqlite3 -bail hot.mdb <<'SQL'
PRAGMA cache_size = 2;
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO Autores (IdAutor, a) SELECT 1000 + i, printf('Autor %04d', i) FROM n;
.system cp hot.mdb hot-journal.mdb && cp hot.mdb-journal hot-journal.mdb-journal
ROLLBACK;
SQL
rm hot.mdb
if cmp -s base.mdb hot-journal.mdb; then
    echo "make_catalogues.sh: the engine wrote nothing into hot-journal.mdb" >&2
    exit 1
fi

# The uses of every value of the demo catalogue as the host's shell counts them, for each table
# "index|key|uses", before and after merging in every table the first two listed values that can
# survive (a text that is not blank) into the first ("index|survivor|freed"); and a catalogue
# whose copies table is gone, so that counting the uses of locations and provenances fails while
# their listings do not.
tables=("Descriptores IdDescriptor cDescriptor Fondos_Descriptores"
    "Aplicaciones IdAplicacion Aplicacion Fondos_Aplicaciones"
    "Autores IdAutor a Fondos_Autores Fondos"
    "Editoriales IdEditorial Editorial Fondos"
    "Ubicaciones IdUbicacion Ubicacion Ejemplares"
    "Procedencias IdProcedencia Procedencia Ejemplares")
demo_uses() {
    local index=0 table key value links uses link
    for row in "${tables[@]}"; do
        read -r table key value links <<<"$row"
        uses=0
        for link in $links; do uses="$uses + (SELECT COUNT(*) FROM $link l WHERE l.$key = t.$key)"; done
        sqlite3 -bail "$1" "SELECT $index || '|' || $key || '|' || ($uses) FROM $table t ORDER BY $value"
        index=$((index + 1))
    done
}
# What a merge changes as the shell counts it, "index|records|references|twice": the records or
# copies that refer to a freed value, each once; the references; the records that hold a freed
# value and another gathered one in a link table. Arguments: index, survivor, freed keys.
unit_of() { case $1 in Ejemplares) echo IdEjemplar ;; *) echo IdFondo ;; esac; }
demo_changes() {
    local table key value links link units="" references=0 twice=0
    read -r table key value links <<<"${tables[$1]}"
    for link in $links; do
        units="${units:+$units UNION }SELECT $(unit_of "$link") FROM $link WHERE $key IN ($3)"
        references="$references + (SELECT COUNT(*) FROM $link WHERE $key IN ($3))"
        if [[ $link == Fondos_* ]]; then
            twice="$twice + (SELECT COUNT(*) FROM (SELECT IdFondo FROM $link WHERE $key IN ($2, $3)
                GROUP BY IdFondo HAVING COUNT(*) > 1 AND SUM($key IN ($3)) > 0))"
        fi
    done
    sqlite3 -bail demo.mdb "SELECT $1 || '|' || (SELECT COUNT(*) FROM ($units)) || '|' ||
        ($references) || '|' || ($twice)"
}
demo_uses demo.mdb >demo-uses.txt
cp demo.mdb demo-merged.mdb
index=0
: >demo-merges.txt
: >demo-changes.txt
for row in "${tables[@]}"; do
    read -r table key value links <<<"$row"
    mapfile -t first < <(sqlite3 -bail demo.mdb "SELECT $key FROM $table
        WHERE trim($value, ' ' || char(9, 10, 13)) <> '' ORDER BY $value LIMIT 2")
    echo "$index|${first[0]}|${first[1]}" >>demo-merges.txt
    demo_changes "$index" "${first[0]}" "${first[1]}" >>demo-changes.txt
    index=$((index + 1))
    for link in $links; do
        sqlite3 -bail demo-merged.mdb "UPDATE $link SET $key = ${first[0]} WHERE $key IN (${first[1]})"
    done
done
demo_uses demo-merged.mdb >demo-merged-uses.txt
# The variants of García Márquez gathered into "G. García Márquez".
demo_changes 2 341 "17, 203, 88, 129, 56" >demo-garcia-marquez.txt
rm demo-merged.mdb
cp base.mdb no-ejemplares.mdb
sqlite3 -bail no-ejemplares.mdb "DROP TABLE Ejemplares;
    INSERT INTO Procedencias (IdProcedencia, Procedencia) VALUES (2, 'Compra')"

# Link tables with a unique index on their pair (record, value), as a catalogue may hold them (the
# demo's pairs that repeat left once); in the second, the authors' links also say what part the
# author had, and record 1 has author 17 as its writer and 203 as its translator.
cp demo.mdb unique-pairs.mdb
sqlite3 -bail unique-pairs.mdb <<'SQL'
DELETE FROM Fondos_Autores WHERE IdFondoAutor NOT IN
    (SELECT min(IdFondoAutor) FROM Fondos_Autores GROUP BY IdFondo, IdAutor);
DELETE FROM Fondos_Descriptores WHERE IdFondoDescriptor NOT IN
    (SELECT min(IdFondoDescriptor) FROM Fondos_Descriptores GROUP BY IdFondo, IdDescriptor);
CREATE UNIQUE INDEX uxFondosAutores ON Fondos_Autores (IdFondo, IdAutor);
CREATE UNIQUE INDEX uxFondosDescriptores ON Fondos_Descriptores (IdFondo, IdDescriptor);
SQL
cp unique-pairs.mdb unique-roles.mdb
sqlite3 -bail unique-roles.mdb <<'SQL'
DROP INDEX uxFondosAutores;
ALTER TABLE Fondos_Autores ADD COLUMN Funcion TEXT;
UPDATE Fondos_Autores SET Funcion = 'traductor' WHERE IdFondo = 1 AND IdAutor = 203;
CREATE UNIQUE INDEX uxFondosAutores ON Fondos_Autores (IdFondo, IdAutor);
SQL
# Links that name their record in a column called after no key of the records, the reference to
# the records declared; and the same links with no reference declared: the records cannot be told.
cp base.mdb declared-links.mdb
sqlite3 -bail declared-links.mdb <<'SQL'
DROP TABLE Fondos_Descriptores;
CREATE TABLE Fondos_Descriptores (
    IdEnlace INTEGER PRIMARY KEY,
    Registro INTEGER REFERENCES Fondos (IdFondo),
    IdDescriptor INTEGER
);
INSERT INTO Fondos_Descriptores (Registro, IdDescriptor) VALUES (1, 1), (1, 2), (2, 2);
SQL
# Links with no key of their own: told by their record where its column is named after the
# records' key, and not told at all where it is not.
for name_column in keyless-links:IdFondo untold-links:Registro; do
    name=${name_column%:*} column=${name_column#*:}
    cp base.mdb "$name.mdb"
    sqlite3 -bail "$name.mdb" "DROP TABLE Fondos_Descriptores;
        CREATE TABLE Fondos_Descriptores ($column INTEGER, IdDescriptor INTEGER);
        INSERT INTO Fondos_Descriptores VALUES (1, 1), (2, 2), (3, 2);"
done
cp base.mdb unnamed-records.mdb
sqlite3 -bail unnamed-records.mdb <<'SQL'
DROP TABLE Fondos_Descriptores;
CREATE TABLE Fondos_Descriptores (IdEnlace INTEGER PRIMARY KEY, Registro INTEGER,
    IdDescriptor INTEGER);
INSERT INTO Fondos_Descriptores (Registro, IdDescriptor) VALUES (1, 1), (1, 2), (2, 2);
SQL
