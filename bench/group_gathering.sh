#!/usr/bin/env bash
# The group-gathering benchmark: bash bench/group_gathering.sh
# A catalogue of 10,000 authors, all spellings of one name, and one Ctrl+double-click in the
# wizard window that gathers them: the list's time (target: at most 50 ms) and the time to both
# grids drawn (target: at most 0.2 s).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare group_gathering_bench

folder=build/bench/group-gathering
mkdir -p "$folder"
rm -f "$folder/varno.mdb"
sqlite3 -bail "$folder/varno.mdb" <demo/schema.sql
sqlite3 -bail "$folder/varno.mdb" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO Autores (IdAutor, a)
    SELECT i, CASE i % 4 WHEN 0 THEN 'García Márquez, Gabriel' WHEN 1 THEN 'Garcia Marquez, Gabriel'
                         WHEN 2 THEN 'GARCÍA MÁRQUEZ, GABRIEL' ELSE 'Márquez, Gabriel García' END
    FROM n;
SQL

wine build/bin/group_gathering_bench.exe "$(winepath -w "$folder")" | tr -d '\r'
