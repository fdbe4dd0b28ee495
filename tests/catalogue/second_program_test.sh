#!/usr/bin/env bash
# A second program on the same catalogue:
#   second_program_test.sh WINE_RUN PREFIX MERGE_TOOL WORK beside|lock|timeout
# beside:  while the wizard merges, the host's sqlite3 shell adds records and edits others:
#          nothing of either is lost.
# lock:    the shell holds a write lock: the wizard lists (readers are still let in), its first
#          statement waits for the lock and then runs whole once the shell lets it go.
# timeout: the lock outlasts the driver's time-out: the engine's error, and nothing changed.
# Each part is a test of its own, so that the long wait of the last one runs beside the others.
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

# The SQLite driver waits this long for a lock unless the connection string says otherwise (its
# Timeout attribute).
driver_timeout_ms=100000

fail() { echo "FAIL: $*" >&2; exit 1; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
q() { sqlite3 "$db" "$1"; }
folder="Z:${work//\//\\}\\catalogue" # the Windows path of $work/catalogue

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
    # A write lock held while the merge's first statement is sent: the statement waits for it
    # (the driver's time-out, not one of the wizard's own) and then runs whole.
    cp "$template" "$db"
    hold_lock "$db" IMMEDIATE "$work"
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 250 step 2>/dev/null; }
    local merge_pid=$MERGE_PID line n
    expect "statement 1"
    echo go >&"${MERGE[1]}"
    # The statement cannot end while the lock is held: a second of silence, then the lock goes.
    if read -r -t 1 line <&"${MERGE[0]}"; then fail "under the lock the tool said: $line"; fi
    release_lock
    for ((n = 2; n <= statements; ++n)); do
        expect "statement $n"
        echo go >&"${MERGE[1]}"
    done
    expect done
    wait "$merge_pid" 2>/dev/null || true
    [ "$(q "SELECT count(*) FROM Fondos_Autores WHERE $keys") $(q "SELECT count(*) FROM Fondos WHERE $keys") $(q "SELECT count(*) FROM Autores WHERE $keys")" = "0 0 0" ] ||
        fail "the merge under the lock is incomplete"
    [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "integrity"
    echo "under a lock: the first statement waited for it, then the merge ran whole"
}

part_timeout() {
    # A write lock held past the driver's own time-out: the statement waits for it, then the
    # engine's error reaches the user, and the catalogue is byte for byte as before.
    cp "$template" "$db"
    before=$(sha256sum <"$db")
    hold_lock "$db" IMMEDIATE "$work"
    # The tool starts, lists and waits in the first statement: what it did before that
    # statement is timed apart and taken off, leaving the wait for the lock.
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 250 step 2>/dev/null; }
    local merge_pid=$MERGE_PID line start waited
    expect "statement 1"
    start=$(now_ms)
    echo go >&"${MERGE[1]}"
    # The tool ends with exit code 1 after a box: its answer is what counts.
    read -r -t 300 line <&"${MERGE[0]}" || line="nothing"
    waited=$(($(now_ms) - start))
    wait "$merge_pid" 2>/dev/null || true
    release_lock
    [ "${line%$'\r'}" = "box [SQLite]database is locked (5) No se ha cambiado nada en el catálogo." ] ||
        fail "past the time-out: $line"
    [ "$(sha256sum <"$db")" = "$before" ] || fail "the catalogue changed under the lock"
    # The wait is the driver's own (the wizard sets no Timeout, nor waits or retries on top):
    # the statement is sent once, and below that one call the driver stack spends its time-out
    # twice over (with Timeout=5000 in the connection string the wait is 10 s).
    ((waited >= 2 * driver_timeout_ms && waited < 2 * driver_timeout_ms + 10000)) ||
        fail "the wizard waited $waited ms for the lock, twice the driver's time-out is $((2 * driver_timeout_ms)) ms"
    echo "past the driver's time-out: the wizard waited $waited ms, then showed: ${line%$'\r'}"
}

"part_$part"
