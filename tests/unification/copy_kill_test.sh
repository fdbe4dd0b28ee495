#!/usr/bin/env bash
# The wizard killed outright while it copies a generated catalogue of some hundreds of MB before
# its first merge, at several points of the copy and of its check:
#   copy_kill_test.sh WINE_RUN PREFIX MERGE_TOOL WORK
# The merge tool tells each block of the copy and waits before its first statement, so every kill
# lands before the catalogue is changed. Throughout, no file of a copy's name is ever shorter than
# the catalogue; after each kill the catalogue is byte for byte as before; the next run removes
# what the killed copy left under its working name, keeps every whole copy, and makes its own,
# byte for byte the catalogue.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$1 prefix=$2 tool=$3 work=$4/copy_kill_test
mkdir -p "$work"
# About 275 MB: 700,000 records of 2,000 authors.
template=$(bash "$here/../../demo/generated.sh" "$4/templates" 700000 2000)
catalogue=$work/catalogue
db=$catalogue/varno.mdb
copies="$catalogue/Copias del asistente"
folder="Z:${catalogue//\//\\}" # its Windows path
size=$(stat -c %s "$template")
before=$(sha256sum <"$template")
# Whole copies of earlier runs, which every run must keep: the four others a run keeps.
old=("varno 2020-01-01 00.00.00.mdb" "varno 2020-01-02 00.00.00.mdb")

fail() { echo "FAIL: $*" >&2; exit 1; }
copy_names() { find "$copies" -maxdepth 1 -type f -name 'varno *.mdb' -printf '%f\n' | sort; }
working_names() { find "$copies" -maxdepth 1 -type f -name '~varno *.tmp' -printf '%f\n'; }

# A watcher of the copies folder for the whole test: any file of a copy's name, other than the
# earlier runs' (which are small), shorter than the catalogue is a copy seen partial.
seen_short=$work/seen-short
rm -f "$seen_short"
watch_copies() {
    while :; do
        if [ -d "$copies" ]; then
            find "$copies" -maxdepth 1 -type f -name 'varno *.mdb' ! -name 'varno 2020-*' \
                -size "-${size}c" -printf '%f %s\n' >>"$seen_short" 2>/dev/null || true
        fi
        sleep 0.002
    done
}
watch_copies &
watcher=$!
trap 'kill "$watcher" 2>/dev/null || true' EXIT

fresh() {
    rm -rf "$catalogue"
    mkdir -p "$copies"
    cp "$template" "$db"
    for name in "${old[@]}"; do echo "una copia anterior" >"$copies/$name"; done
}

start_merge() {
    # exec: the coprocess is Wine's process itself, the Windows program, killed by its own id.
    coproc MERGE { exec "$wine_run" "$prefix" "$tool" "$folder" 1 step copy 2>/dev/null; }
    merge_pid=$MERGE_PID
}
kill_merge() {
    kill -KILL "$merge_pid" 2>/dev/null || true
    wait "$merge_pid" 2>/dev/null || true
}
# Reads the tool's lines until the copy has written at least percent of its bytes, or up to
# "statement 1" for more than 100; the time the last block was told is in last_block.
read_until() {
    local percent=$1 line done total
    while read -r -t 60 line <&"${MERGE[0]}"; do
        line=${line%$'\r'}
        case $line in
            "copied "*)
                read -r _ done total <<<"$line"
                if ((done == total)); then last_block=$(date +%s%N); fi
                if ((percent <= 100 && done * 100 >= percent * total)); then return 0; fi
                ;;
            "statement 1") return 0 ;;
            merging) ;;
            *) fail "the tool said '$line'" ;;
        esac
    done
    fail "the tool stopped before $percent% of the copy"
}

# One whole copy, to know how long its check takes once the last block is written.
fresh
start_merge
read_until 101
check_ms=$(( ($(date +%s%N) - last_block) / 1000000 ))
kill_merge
echo "after its last block, the copy is checked and named in $check_ms ms"

summary=()
# Percentages of the copy written (100: its last block), moments through its check, in tenths of
# the time it takes, and once it is named (the tool waiting before its first statement).
for point in 0% 30% 60% 95% 100% check+3/10 check+7/10 named; do
    fresh
    start_merge
    case $point in
        check+*)
            read_until 100
            tenths=${point#check+}
            sleep "$(awk -v ms="$check_ms" -v f="${tenths%/10}" 'BEGIN { printf "%.3f", ms * f / 10000 }')"
            ;;
        named) read_until 101 ;;
        *) read_until "${point%\%}" ;;
    esac
    kill_merge
    [ "$(sha256sum <"$db")" = "$before" ] || fail "$point: the catalogue changed"
    [ ! -e "$db-journal" ] || fail "$point: the catalogue has a journal beside it"
    short=$(find "$copies" -maxdepth 1 -type f -name 'varno *.mdb' ! -name 'varno 2020-*' \
        -size "-${size}c" -printf '%f ')
    [ -z "$short" ] || fail "$point: a copy shorter than the catalogue was left: $short"
    left=$(working_names | wc -l)
    whole=$(copy_names | grep -vc '^varno 2020-' || true)
    summary+=("killed at $point: $left working file(s) left, $whole new whole copy(ies)")
    kept=$(copy_names)

    # The next run: the leftover goes, every whole copy stays, and its own copy is the catalogue.
    out=$("$wine_run" "$prefix" "$tool" "$folder" 1 2>/dev/null | tr -d '\r')
    grep -q '^done ' <<<"$out" || fail "$point: the next run did not complete: $out"
    [ -z "$(working_names)" ] || fail "$point: the next run left $(working_names)"
    now=$(copy_names)
    [ -z "$(comm -23 <(echo "$kept") <(echo "$now"))" ] || fail "$point: a whole copy was removed"
    new=$(comm -13 <(echo "$kept") <(echo "$now"))
    [ "$(wc -l <<<"$new")" = 1 ] || fail "$point: the next run made not one copy: $new"
    cmp -s "$template" "$copies/$new" || fail "$point: the next run's copy is not the catalogue"
done
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
[ ! -s "$seen_short" ] || fail "a file of a copy's name was seen shorter than the catalogue: $(sort -u "$seen_short" | head -n 3)"
rm -rf "$catalogue"
echo "copy kill test: ok; what each kill left:"
printf '  %s\n' "${summary[@]}"
