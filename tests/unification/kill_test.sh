#!/usr/bin/env bash
# The wizard killed outright in the middle of a merge, at every boundary between its statements
# and at moments inside each one:   kill_test.sh WINE_RUN PREFIX MERGE_TOOL WORK
# The merge tool announces each statement and, in step mode, waits for a word before it sends it,
# so each kill lands where it is meant to. After each kill the catalogue passes the integrity check,
# each statement of the run is either wholly in force or wholly absent, in the order they run, and
# the survivor holds exactly the rows it gained; a second run completes the merge. Each statement
# is killed inside its transaction at least once (the engine's journal left behind).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/dead_journal.sh"
wine_run=$1 prefix=$2 tool=$3 work=$4/kill_test
mkdir -p "$work/catalogue"
# Large enough that each statement takes some milliseconds: 100 authors of 1,000, each on about
# 100 links and 50 records.
template=$(bash "$here/../../demo/generated.sh" "$4/templates" 50000 1000)
db=$work/catalogue/varno.mdb
freed=100
keys="IdAutor BETWEEN 2 AND $((freed + 1))"
# The removal of the links that re-pointing would leave repeating (records linked to two of the
# gathered authors), then Fondos_Autores, Fondos and the deletion from Autores.
statements=4

fail() { echo "FAIL: $*" >&2; exit 1; }
q() { sqlite3 "$db" "$1"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
folder="Z:${work//\//\\}\\catalogue" # the Windows path of $work/catalogue

cp "$template" "$db"
rm -f "$db-journal" # a journal of an earlier run beside a fresh file would be taken for its own
# What each statement finds: the records with two links among the gathered authors, then the rows
# of the freed keys; what "wholly absent" means. The links the first removes are not there for the
# second to re-point: with the first absent, the second finds the links of before.
gathered="IdAutor BETWEEN 1 AND $((freed + 1))"
repeated_records="SELECT IdFondo FROM Fondos_Autores WHERE $gathered GROUP BY IdFondo HAVING count(*) > 1"
links_before=$(q "SELECT count(*) FROM Fondos_Autores WHERE $keys")
removed=$(q "SELECT count(*) - count(DISTINCT IdFondo) FROM Fondos_Autores
    WHERE $gathered AND IdFondo IN ($repeated_records)")
((removed > 0)) || fail "the catalogue has no repeated links to remove"
whole=("$(q "SELECT count(*) FROM ($repeated_records)")"
       "$((links_before - removed))"
       "$(q "SELECT count(*) FROM Fondos WHERE $keys")"
       "$(q "SELECT count(*) FROM Autores WHERE $keys")")
# The survivor's own links and records before the run: after a kill it holds exactly these plus
# what each statement in force moved to it.
survivor_keys="IdAutor = 1"
survivor_before=("$(q "SELECT count(*) FROM Fondos_Autores WHERE $survivor_keys")"
                 "$(q "SELECT count(*) FROM Fondos WHERE $survivor_keys")")
left() {
    echo "$(q "SELECT count(*) FROM ($repeated_records)")" \
         "$(q "SELECT count(*) FROM Fondos_Autores WHERE $keys")" \
         "$(q "SELECT count(*) FROM Fondos WHERE $keys")" \
         "$(q "SELECT count(*) FROM Autores WHERE $keys")"
}

start_merge() {
    # exec: the coprocess is Wine's process itself, the Windows program, killed by its own id.
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" "$freed" step 2>/dev/null; }
    # Bash forgets MERGE_PID once the coprocess has ended.
    merge_pid=$MERGE_PID
}
# Reads the tool's lines up to the one given; fails on anything it should not say.
expect() {
    local line
    while read -r -t 60 line <&"${MERGE[0]}"; do
        line=${line%$'\r'}
        # "done" comes with the run's time.
        if [ "$line" = "$1" ] || [ "${line%% *}" = "$1" ]; then return 0; fi
        case $line in merging | "statement "*) ;; *) fail "the tool said '$line' before '$1'" ;; esac
    done
    fail "the tool never said '$1'"
}
go() { echo go >&"${MERGE[1]}"; }
kill_merge() {
    # After the last statement the tool may have ended by itself.
    kill -KILL "$merge_pid" 2>/dev/null || true
    wait "$merge_pid" 2>/dev/null || true
}

# One whole run in step mode, answered at once: the time each statement takes.
start_merge
declare -a took
expect "statement 1"
for ((n = 1; n <= statements; ++n)); do
    begun=$(now_ms)
    go
    if ((n < statements)); then expect "statement $((n + 1))"; else expect done; fi
    took[n]=$(( $(now_ms) - begun ))
done
wait "$merge_pid" 2>/dev/null || true
[ "$(left)" = "0 0 0 0" ] || fail "a whole run left references: $(left)"
echo "a whole run: the statements take ${took[*]} ms"

# Checks what a kill left: statements before `first` wholly in force, after `last` wholly absent,
# none half done, and the survivor holding exactly the rows it gained; then a second run completes
# the merge. A kill inside a statement's transaction leaves the engine's rollback journal beside
# the file (looked for before anything opens it, since opening rolls it back): that statement
# must then be wholly absent.
interrupted=(0 0 0 0 0) # by statement, from 1
check() {
    local trial=$1 first=$2 last=$3 counts i state gained journal=
    if [ -e "$db-journal" ]; then
        journal=" (killed mid-statement: journal left)"
        interrupted[last]=1
    fi
    [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "$trial: integrity"
    read -r -a counts <<<"$(left)"
    for ((i = 1; i <= statements; ++i)); do
        case ${counts[i - 1]} in
            0) state=done ;;
            "${whole[i - 1]}") state=absent ;;
            *) if ((i == 2)) && [ "${counts[1]}" = "$links_before" ] && [ "${counts[0]}" != 0 ]; then
                   state=absent
               else
                   fail "$trial: statement $i half done (${counts[*]})"
               fi ;;
        esac
        if ((i < first)) && [ "$state" != done ]; then fail "$trial: statement $i undone"; fi
        if ((i > last)) && [ "$state" != absent ]; then fail "$trial: statement $i ran"; fi
        if ((i == last)) && [ -n "$journal" ] && [ "$state" != absent ]; then
            fail "$trial: statement $i in force with its journal left"
        fi
        # The removal leaves the survivor's own links; each re-pointing adds what it moved.
        if ((i > 1 && i < statements)); then
            gained=0
            [ "$state" = absent ] || gained=${whole[i - 1]}
            survivor=$(q "SELECT count(*) FROM $( ((i == 2)) && echo Fondos_Autores || echo Fondos) WHERE $survivor_keys")
            [ "$survivor" = $((survivor_before[i - 2] + gained)) ] ||
                fail "$trial: the survivor holds $survivor rows after statement $i, not $((survivor_before[i - 2] + gained))"
        fi
    done
    [ "$(q "SELECT count(*) FROM Autores WHERE $survivor_keys")" = 1 ] || fail "$trial: the survivor is gone"
    summary+=("$trial: ${counts[*]}$journal")
    # Killed once the last statement had run: the merge is complete, nothing is left to run.
    [ "${counts[*]}" = "0 0 0 0" ] && return 0
    clear_dead_journal "$db"
    "$wine_run" "$prefix" "$tool" "$folder" "$freed" 2>/dev/null | tr -d '\r' | grep -q '^done ' ||
        fail "$trial: the second run did not complete"
    [ "$(left)" = "0 0 0 0" ] || fail "$trial: the second run left references"
}

summary=()
for ((n = 1; n <= statements; ++n)); do
    # At the boundary before statement n: it has not been sent.
    cp "$template" "$db"
    start_merge
    for ((i = 1; i < n; ++i)); do expect "statement $i"; go; done
    expect "statement $n"
    kill_merge
    check "before statement $n" "$n" $((n - 1))
    # Inside statement n, at moments spread over the time it takes (and just past it).
    for eighth in 0 3 6 9 12 20; do
        cp "$template" "$db"
        start_merge
        for ((i = 1; i < n; ++i)); do expect "statement $i"; go; done
        expect "statement $n"
        go
        sleep "$(awk -v ms="${took[n]}" -v e="$eighth" 'BEGIN { printf "%.3f", ms * e / 8000 }')"
        kill_merge
        check "statement $n, $eighth/8 of its time" "$n" "$n"
    done
    # Killed as soon as the engine's journal appears, that is while the statement's transaction
    # is open; a statement may still end before the kill lands, so a few tries.
    for ((try = 1; try <= 5 && ! interrupted[n]; ++try)); do
        cp "$template" "$db"
        start_merge
        for ((i = 1; i < n; ++i)); do expect "statement $i"; go; done
        expect "statement $n"
        go
        # Until the journal appears, or the tool speaks again (the statement is over).
        limit=$((SECONDS + 10))
        while [ ! -e "$db-journal" ] && ! read -r -t 0 -u "${MERGE[0]}" && ((SECONDS < limit)); do
            :
        done
        kill_merge
        check "statement $n, as its journal appeared (try $try)" "$n" "$n"
    done
    ((interrupted[n])) || fail "no kill landed inside statement $n"
done
rm -rf "$work" # passed: its copies go
echo "kill test: ok; what each kill left (records with repeated links, then links, records, authors of the freed keys):"
printf '  %s\n' "${summary[@]}"
