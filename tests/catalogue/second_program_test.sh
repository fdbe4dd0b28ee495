#!/usr/bin/env bash
# A second program on the same catalogue:
#   second_program_test.sh WINE_RUN PREFIX MERGE_TOOL WORK beside|lock|timeout
# beside:  while the wizard merges, the host's sqlite3 shell adds records and edits others:
#          nothing of either is lost.
# lock:    the shell holds a write lock: the wizard lists (readers are still let in), its first
#          statement waits for the lock and then runs whole once the shell lets it go.
# timeout: the lock outlasts the driver's wait: within seconds a box says another program is
#          using the catalogue, nothing changed, and Next once the lock is gone completes the merge.
# Each part is a test of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/lock_holder.sh"
wine_run=$1 prefix=$2 tool=$3 work=$4/second_program_test/$5 part=$5
mkdir -p "$work/catalogue"
template=$(bash "$here/../../demo/generated.sh" "$4/templates" 200000 1000)
db=$work/catalogue/varno.mdb
# A fresh file each time: a shell left over from a broken run would still hold its lock.
rm -f "$db"
cp "$template" "$db"
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true' EXIT
keys="IdAutor BETWEEN 2 AND 251"
# The merge's statements: first the removal of the links it would leave repeating (records linked
# to two of the gathered authors), where there are any; then the links, the records, the deletion.
repeated=$(sqlite3 "$template" "SELECT count(*) FROM (SELECT IdFondo FROM Fondos_Autores
    WHERE IdAutor BETWEEN 1 AND 251 GROUP BY IdFondo HAVING count(*) > 1)")
statements=$((repeated > 0 ? 4 : 3))

# What the box says when another program's lock outlasts the driver's wait, before the first
# statement.
locked_box='Otro programa está usando el catálogo: este paso de la unificación no se ha podido hacer y no ha cambiado nada. Vuelva a pulsar "Siguiente" cuando ese programa se haya cerrado. No se ha cambiado nada en el catálogo.'

fail() { echo "FAIL: $*" >&2; exit 1; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
q() { sqlite3 "$db" "$1"; }
folder="Z:${work//\//\\}\\catalogue" # the Windows path of $work/catalogue

# Lets the merge tool send statements FIRST to the last, one at a time, waits for its end and
# checks that no reference to a freed key is left and that the file is sound.
#   finish_merge FIRST PID WHY
finish_merge() {
    local n
    for ((n = $1; n <= statements; ++n)); do
        expect "statement $n"
        echo go >&"${MERGE[1]}"
    done
    expect done
    wait "$2" 2>/dev/null || true
    [ "$(q "SELECT count(*) FROM Fondos_Autores WHERE $keys") $(q "SELECT count(*) FROM Fondos WHERE $keys") $(q "SELECT count(*) FROM Autores WHERE $keys")" = "0 0 0" ] ||
        fail "$3"
    [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "integrity"
}

part_beside() {
    # The shell writes from the moment the first statement is announced until the merge is done;
    # each statement waits a moment before it is sent, so writes land between the statements and
    # while they run. (Before that the wizard copies the catalogue, which it refuses to do while
    # another program writes to it.) The shell waits up to 20 s for a lock, as a well-behaved
    # program does, and notes how many writes it has made.
    local n seen=0 now
    rm -f "$work/stop"
    echo 0 >"$work/written"
    trap 'touch "$work/stop"' EXIT
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 250 step 2>/dev/null; }
    local merge_pid=$MERGE_PID
    expect "statement 1"
    (
        i=0
        while [ ! -e "$work/stop" ]; do
            i=$((i + 1))
            sqlite3 -cmd '.timeout 20000' "$db" \
                "INSERT INTO Fondos (Titulo, IdAutor) VALUES ('Nuevo $i', 900);
                 UPDATE Fondos SET Notas = 'editado $i' WHERE IdFondo = $((i * 7))"
            echo "$i" >"$work/written.new" && mv "$work/written.new" "$work/written"
        done
    ) &
    writer=$!
    # Writes land before each statement is sent, and before the next is announced.
    for ((n = 1; n <= statements; ++n)); do
        sleep 0.5
        now=$(cat "$work/written")
        ((now > seen)) || fail "no write landed before statement $n was sent"
        seen=$now
        echo go >&"${MERGE[1]}"
        if ((n < statements)); then expect "statement $((n + 1))"; else expect done; fi
    done
    touch "$work/stop"
    wait "$writer" || fail "the shell's writes failed"
    wait "$merge_pid" 2>/dev/null || true
    written=$(cat "$work/written")
    [ "$(q "SELECT count(*) FROM Fondos WHERE Titulo LIKE 'Nuevo %' AND IdAutor = 900")" = "$written" ] ||
        fail "records the shell added were lost"
    [ "$(q "SELECT count(*) FROM Fondos WHERE Notas LIKE 'editado %'")" = "$written" ] ||
        fail "edits of the shell were lost"
    [ "$(q "SELECT count(*) FROM Fondos_Autores WHERE $keys") $(q "SELECT count(*) FROM Fondos WHERE $keys") $(q "SELECT count(*) FROM Autores WHERE $keys")" = "0 0 0" ] ||
        fail "the merge beside the shell is incomplete"
    [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "integrity"
    echo "beside the shell: ok, $seen writes while the merge ran, $written in all"
}

# Reads the merge tool's lines up to the one given ("done" comes with the run's time).
expect() {
    local line
    while read -r -t 60 line <&"${MERGE[0]}"; do
        line=${line%$'\r'}
        if [ "$line" = "$1" ] || [ "${line%% *}" = "$1" ]; then return 0; fi
        [ "$line" = merging ] || fail "the tool said '$line' before '$1'"
    done
    fail "the tool never said '$1'"
}

part_lock() {
    # A write lock held while the merge's first statement is sent, for less than the driver's
    # wait: the statement waits for it and then runs whole.
    cp "$template" "$db"
    hold_lock "$db" IMMEDIATE "$work"
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 250 step 2>/dev/null; }
    local merge_pid=$MERGE_PID line n
    expect "statement 1"
    echo go >&"${MERGE[1]}"
    # The statement cannot end while the lock is held: a second of silence, then the lock goes.
    if read -r -t 1 line <&"${MERGE[0]}"; then fail "under the lock the tool said: $line"; fi
    release_lock
    finish_merge 2 "$merge_pid" "the merge under the lock is incomplete"
    echo "under a lock: the first statement waited for it, then the merge ran whole"
}

part_timeout() {
    # A write lock held past the driver's wait: the first statement gives up within seconds, the
    # box says in the program's words that another program is using the catalogue, the catalogue
    # is byte for byte as before, and Next, pressed again once the lock is let go, completes the
    # merge in the same window.
    cp "$template" "$db"
    before=$(sha256sum <"$db")
    hold_lock "$db" IMMEDIATE "$work"
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 250 step again 2>/dev/null; }
    local merge_pid=$MERGE_PID line start waited n
    expect "statement 1"
    start=$(now_ms)
    echo go >&"${MERGE[1]}"
    read -r -t 60 line <&"${MERGE[0]}" || line="nothing"
    waited=$(($(now_ms) - start))
    line=${line%$'\r'}
    [ "$line" = "box $locked_box" ] || fail "past the driver's wait: $line"
    # The driver waits twice its Timeout for a changing statement (see sqliteLockWaitMs).
    ((waited < 15000)) || fail "the wizard waited $waited ms for the lock"
    [ "$(sha256sum <"$db")" = "$before" ] || fail "the catalogue changed under the lock"
    release_lock
    echo again >&"${MERGE[1]}"
    expect merging
    finish_merge 1 "$merge_pid" "Next after the lock did not complete the merge"
    echo "past the driver's wait: the box came after $waited ms, nothing changed; Next then merged"
}

"part_$part"
# Passed: its copies of the catalogue go, or a whole run's would fill the disk.
rm -rf "$work/catalogue"
