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
# files must end the same. Three rounds by turns; target: the wizard's best at most 1.2 times the
# shell's best. The slowest of the three presses is judged against the review's target.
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
statements=$PWD/build/bench/review/statements.sql
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# A figure of the bench program's output.
figure() { sed -n "s/^$1 //p" <<<"$2"; }

# The shell's statements in milliseconds, by its own timer ("Run Time: real SECONDS ...").
shell_ms() {
    {
        echo "PRAGMA synchronous = NORMAL;"
        echo "SELECT count(*) FROM sqlite_master;"
        echo ".timer on"
        cat "$statements"
    } | sqlite3 -bail "$1" | awk '/^Run Time: real/ { s += $4 } END { printf "%.1f", s * 1000 }'
}

# Both did the same work: the same authors, records' authors and links are left.
same_files() {
    local query
    for query in "SELECT * FROM Autores ORDER BY 1" "SELECT IdFondo, IdAutor FROM Fondos ORDER BY 1" \
        "SELECT * FROM Fondos_Autores ORDER BY 1"; do
        [ "$(sqlite3 "$wizard/varno.mdb" "$query" | md5sum)" = \
            "$(sqlite3 "$shell/varno.mdb" "$query" | md5sum)" ] ||
            { echo "the wizard's and the shell's files differ: $query"; return 1; }
    done
}

# By turns, three times: the wizard on a fresh copy, then the shell on another; the slowest
# press to the review and the best merging time of each side.
slowest_shown= best_wizard= best_shell= out=
for round in 1 2 3; do
    rm -rf "$wizard" "$shell"
    mkdir -p "$wizard" "$shell"
    cp "$planted" "$wizard/varno.mdb"
    cat "$wizard/varno.mdb" >/dev/null
    out=$(wine build/bin/review_bench.exe "$(winepath -w "$wizard")" "$(winepath -w "$statements")" |
        tr -d '\r') || { echo "$out"; bench_missed=1; break; }
    shown=$(figure shown "$out") took=$(figure merges "$out")
    cp "$planted" "$shell/varno.mdb"
    cat "$shell/varno.mdb" >/dev/null
    shell_took=$(shell_ms "$shell/varno.mdb")
    echo "round $round: review shown in $shown s; $(figure accepted "$out") groups merged in" \
        "$took ms after a copy of $(figure copy "$out") ms; the shell's $(figure sent "$out")" \
        "statements $shell_took ms"
    same_files || bench_missed=1
    if [ -z "$slowest_shown" ] || less "$slowest_shown" "$shown"; then slowest_shown=$shown; fi
    if [ -z "$best_wizard" ] || less "$took" "$best_wizard"; then best_wizard=$took; fi
    if [ -z "$best_shell" ] || less "$shell_took" "$best_shell"; then best_shell=$shell_took; fi
done
rm -rf "$wizard" "$shell"

echo "== the review of $(figure groups "$out") groups of $(figure authors "$out") authors"
report "review: likely-duplicate groups" "$(figure groups "$out")" groups
judge "review: press to the page drawn, slowest of three" "$slowest_shown" s "<=" 1
accepted=$(figure accepted "$out")
echo "== merging $accepted accepted groups"
report "review: the wizard's $accepted merges, best of three" "$best_wizard" ms
report "review: the shell's statements, best of three" "$best_shell" ms
judge "review: wizard / shell" "$(ratio "$best_wizard" "$best_shell")" x "<=" 1.2
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
judged
