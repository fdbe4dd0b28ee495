# Sourced by the test scripts that kill a merge or an undo.
#   clear_dead_journal DB   removes DB's rollback journal when its header is zeroed
# A kill can leave the engine's rollback journal behind with its header zeroed: nothing in it to
# roll back, but the copy before the next change refuses any journal beside the catalogue (another
# program's, as far as it can tell). What the next writer of the file would clear is cleared here.
clear_dead_journal() {
    local db=$1
    if [ -f "$db-journal" ] &&
        [ "$(head -c 8 "$db-journal" | od -An -tx1 | tr -d ' \n')" = 0000000000000000 ]; then
        rm -f "$db-journal"
    fi
}
