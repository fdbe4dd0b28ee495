#!/usr/bin/env bash
# The start-up benchmark: bash bench/startup.sh [ROUNDS]
# From process start to the window shown and the program idle, under Wine with the null graphics
# driver, the four programs' rounds interleaved:
# - the wizard on the demo catalogue;
# - the floor of its design: a program of the same build, with the same manifest (common controls
#   version 6) and InitCommonControls, that opens the same catalogue through the same driver and
#   then shows one window with as many plain child windows as the wizard's window holds when it is
#   idle, counted from a start of the wizard before the rounds and checked in every round (target:
#   the wizard at most 1.05 times it);
# - the same floor with no child window (the ratio reported), and a minimal Win32 program of the
#   same build that shows one empty window (the ratio reported).
# Under Wine every window costs about a millisecond to make and paint: the floor makes as many as
# the wizard, so that the target weighs what the wizard does beyond its windows. Its labels stay
# windows of their own, the system's static controls, which screen readers read.
# The memory of the wizard and of the floor when idle, as the system counts it, is reported beside.
# The rounds run twice: as Wine runs here, with the wineserver on any processor; then with the
# server and the programs on one processor, where a request to the server costs some 10 us
# instead of 80 to 100 (on a machine where each request wakes the server on another processor, a
# window's few dozen requests cost more than the program's own work). The target is judged both
# ways.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
rounds=${1:-15}
bench_prepare startup_bench empty_window catalogue_window varno-unify
bash demo/build.sh build/bench/demo/varno.mdb
source scripts/lib.sh
catalogue_settings "$(winepath -w build/bench/demo)"

win() { winepath -w "build/bin/$1.exe"; }

# The windows inside the wizard's window once it is idle, from one start of it. A program that
# fails ends the script here or below, with the timer's own message.
out=$(wine "$(win startup_bench)" 1 "$(win varno-unify)" TFormMain - | tr -d '\r')
read -r _ _ _ children <<<"$out"

# time_starts LABEL [COMMAND...]: the rounds, run through COMMAND (none, or a processor pinning).
time_starts() {
    local label=$1 out lines empty single floor floor_ws floor_private floor_children
    local wizard wizard_ws wizard_private wizard_children
    shift
    out=$("$@" wine "$(win startup_bench)" "$rounds" "$(win empty_window)" EmptyWindow - \
        "$(win catalogue_window)" CatalogueWindow - \
        "$(win catalogue_window)" CatalogueWindow "$children" \
        "$(win varno-unify)" TFormMain - | tr -d '\r')
    mapfile -t lines <<<"$out"
    read -r empty _ <<<"${lines[0]}"
    read -r single _ <<<"${lines[1]}"
    read -r floor floor_ws floor_private floor_children <<<"${lines[2]}"
    read -r wizard wizard_ws wizard_private wizard_children <<<"${lines[3]}"
    if [ "$floor_children" != "$wizard_children" ]; then
        echo "startup.sh: the floor made $floor_children child windows, the wizard" \
            "$wizard_children" >&2
        exit 1
    fi
    report "start-up$label: empty window" "$empty" ms
    report "start-up$label: floor (catalogue and one window)" "$single" ms
    report "start-up$label: floor (catalogue, window and child windows)" "$floor" ms
    report "start-up$label: wizard" "$wizard" ms
    judge "start-up$label: wizard / floor with child windows" "$(ratio "$wizard" "$floor")" x \
        "<=" 1.05
    report "start-up$label: wizard / one-window floor" "$(ratio "$wizard" "$single")" x
    report "start-up$label: wizard / empty window" "$(ratio "$wizard" "$empty")" x
    if [ -z "$label" ]; then
        report "start-up: child windows of the wizard and of the floor" "$wizard_children" windows
        report "start-up: wizard peak working set" "$wizard_ws" KiB
        report "start-up: wizard private bytes" "$wizard_private" KiB
        report "start-up: floor peak working set" "$floor_ws" KiB
        report "start-up: floor private bytes" "$floor_private" KiB
    fi
}

time_starts ""
# The prefix's server again, on the last processor this script may use, with the programs.
cpu=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')
wineserver -k </dev/null >/dev/null 2>&1 || true
taskset -c "$cpu" wineserver -p </dev/null >/dev/null 2>&1
time_starts ", one processor" taskset -c "$cpu"
judged
