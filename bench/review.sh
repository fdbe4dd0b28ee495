#!/usr/bin/env bash
# The review benchmark: bash bench/review.sh
# The catalogue: the generated one of 1,000,000 records, 2,000,000 author links and 100,000
# authors, through bench/planted_groups.sql: the generator's own variants (every fifth author)
# become other people, and 2,000 groups are planted, author 50g + 1 (g from 0 to 1,999) and the
# 1 to 3 authors after it (groups of 2, 3 and 4 values by turns: 667, 667 and 666 of them, 5,999
# values) renamed as its variants (in capitals; without acute accents and with a trailing blank;
# given names first). Every author keeps its records, about 20 links and 10 records each, so the
# groups are all the likely duplicates of the table and every merge has rows to re-point.
# In the wizard window (bench/review_bench.cpp): from the press of "Revisar grupos..." on Todas
# with the authors listed to the review page drawn (target: at most 1 s); then one group in four
# accepted (500) with BorrarValores ticked, and Next, timed from the first statement sent to the
# run's end (each group's study, journal entry and statements; the copy before the first is
# reported apart). The shell runs the statements the wizard sent, in its order, on a copy of the
# same file, each committed on its own as the driver does (autocommit, synchronous NORMAL, the
# rollback journal), timed by its own timer after the file is open and its schema read. Both
# files must end the same. Target: the wizard at most 1.2 times the shell.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
bench_prepare review_bench

generated=$(bash demo/generated.sh build/bench/templates 1000000 100000)
planted=build/bench/templates/planted-$(cat <<<"$generated" bench/planted_groups.sql |
    sha256sum | cut -c1-16).mdb
if [ ! -f "$planted" ]; then
    cp "$generated" "$planted.tmp"
    sqlite3 -bail "$planted.tmp" <bench/planted_groups.sql
    mv "$planted.tmp" "$planted"
fi
wizard=$PWD/build/bench/review/wizard
shell=$PWD/build/bench/review/shell
rm -rf "$wizard" "$shell"
mkdir -p "$wizard" "$shell"
cp "$planted" "$wizard/varno.mdb"
cp "$planted" "$shell/varno.mdb"
cat "$wizard/varno.mdb" "$shell/varno.mdb" >/dev/null

out=$(wine build/bin/review_bench.exe "$(winepath -w "$wizard")" \
    "$(winepath -w "$PWD/build/bench/review/statements.sql")" | tr -d '\r') || bench_missed=1
grep -v '^statements ' <<<"$out"
took=$(sed -n 's/^statements //p' <<<"$out")

# The shell's statements in milliseconds, by its own timer ("Run Time: real SECONDS ...").
shell_took=$({
    echo "PRAGMA synchronous = NORMAL;"
    echo "SELECT count(*) FROM sqlite_master;"
    echo ".timer on"
    cat build/bench/review/statements.sql
} | sqlite3 -bail "$shell/varno.mdb" | awk '/^Run Time: real/ { s += $4 } END { printf "%.1f", s * 1000 }')

# Both did the same work: the same authors, records' authors and links are left.
for query in "SELECT * FROM Autores ORDER BY 1" "SELECT IdFondo, IdAutor FROM Fondos ORDER BY 1" \
    "SELECT * FROM Fondos_Autores ORDER BY 1"; do
    [ "$(sqlite3 "$wizard/varno.mdb" "$query" | md5sum)" = \
        "$(sqlite3 "$shell/varno.mdb" "$query" | md5sum)" ] ||
        { echo "the wizard's and the shell's files differ: $query"; bench_missed=1; }
done
echo "== merging 500 accepted groups"
echo "the wizard $took ms, sqlite3 shell $shell_took ms ($(grep -c . build/bench/review/statements.sql) statements)"
report "review: the wizard's 500 merges" "$took" ms
report "review: the shell's statements" "$shell_took" ms
judge "review: wizard / shell" "$(ratio "$took" "$shell_took")" x "<=" 1.2
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
rm -rf "$wizard" "$shell"
judged
