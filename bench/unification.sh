#!/usr/bin/env bash
# The merge benchmark: bash bench/unification.sh
# On a generated catalogue of 1,000,000 records, 2,000,000 author links and 100,000 authors, merges
# 100 authors into one as the wizard's Next does (RunMerge, through the merge tool), and runs the
# same statements with the host's sqlite3 shell on a copy of the same file: first the removal of
# the link rows that would repeat a record's author once re-pointed (the same rows the wizard
# removes: a record keeps the survivor's row, or else the row of the first gathered value in the
# listing's order), then the two re-pointings and the deletion. Only the statements are timed on
# both sides: the wizard from its first statement sent to the merge's end, the shell by its own
# timer, after the file is open and its schema read. Both run with the driver's settings: synchronous NORMAL
# (the SQLite driver's default SyncPragma), the rollback journal, no foreign keys. Target: the
# wizard at most 1.1 times the shell. Also times gathering 10,000 values into the common-values
# list (target: at most 50 ms).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare
echo "== gathering"
wine build/bin/common_values_bench.exe | tr -d '\r' || bench_missed=1

source=$(bash demo/generated.sh build/bench/templates 1000000 100000)
wizard=$PWD/build/bench/merge/wizard
shell=$PWD/build/bench/merge/shell
mkdir -p "$wizard" "$shell"

freed=$(seq -s ', ' 2 101)
# The link rows the merge removes first, by their keys, read before any timing as the wizard reads
# them before its first statement.
repeated=$(sqlite3 "$source" "WITH gathered AS (
    SELECT f.IdFondoAutor AS k, f.IdFondo AS r, f.IdAutor AS v, a.a AS name
    FROM Fondos_Autores f JOIN Autores a ON a.IdAutor = f.IdAutor
    WHERE f.IdAutor IN (1, $freed)),
ranked AS (
    SELECT k, v, ROW_NUMBER() OVER (PARTITION BY r ORDER BY v <> 1, name, v, k) AS n,
           MAX(v = 1) OVER (PARTITION BY r) AS held
    FROM gathered)
SELECT group_concat(k, ', ') FROM ranked WHERE v <> 1 AND (held OR n > 1);")
removal=${repeated:+"DELETE FROM Fondos_Autores WHERE IdFondoAutor IN ($repeated);"}
echo "repeated link rows removed first: $(awk -F', ' '{ print NF }' <<<"$repeated")"
statements="$removal
UPDATE Fondos_Autores SET IdAutor = 1 WHERE IdAutor IN ($freed);
UPDATE Fondos SET IdAutor = 1 WHERE IdAutor IN ($freed);
DELETE FROM Autores WHERE IdAutor IN ($freed);"

# The shell's statements in milliseconds, by its own timer ("Run Time: real SECONDS ...").
shell_ms() {
    sqlite3 -bail "$1" <<SQL | awk '/^Run Time: real/ { s += $4 } END { printf "%.1f", s * 1000 }'
PRAGMA synchronous = NORMAL;
SELECT count(*) FROM sqlite_master;
.timer on
$statements
SQL
}
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

best_wizard= best_shell=
for _ in 1 2 3; do
    cp "$source" "$wizard/varno.mdb"
    cat "$wizard/varno.mdb" >/dev/null
    took=$(wine build/bin/merge_tool.exe "$(winepath -w "$wizard")" 100 | tr -d '\r' |
        sed -n 's/^done [0-9.]* //p')
    if [ -z "$best_wizard" ] || less "$took" "$best_wizard"; then best_wizard=$took; fi
    cp "$source" "$shell/varno.mdb"
    cat "$shell/varno.mdb" >/dev/null
    took=$(shell_ms "$shell/varno.mdb")
    if [ -z "$best_shell" ] || less "$took" "$best_shell"; then best_shell=$took; fi
done
[ "$(sqlite3 "$wizard/varno.mdb" "SELECT count(*) FROM Fondos_Autores WHERE IdAutor IN ($freed)")" = 0 ]
[ "$(sqlite3 "$shell/varno.mdb" "SELECT count(*) FROM Fondos_Autores WHERE IdAutor IN ($freed)")" = 0 ]
# Both sides did the same work: the same link rows are left.
links="SELECT count(*), total(IdFondoAutor) FROM Fondos_Autores"
[ "$(sqlite3 "$wizard/varno.mdb" "$links")" = "$(sqlite3 "$shell/varno.mdb" "$links")" ]
echo "== merging 100 authors into one"
echo "RunUnification $best_wizard ms, sqlite3 shell $best_shell ms"
report "merge: the wizard's statements" "$best_wizard" ms
report "merge: the shell's statements" "$best_shell" ms
judge "merge: wizard / shell" "$(ratio "$best_wizard" "$best_shell")" x "<=" 1.1
judged
