#!/usr/bin/env bash
# The tests' desktop: started by the prefix's preparation, writing nowhere, and held for the whole
# session, so that no test's program starts it and leaves it holding that test's output open.
#   desktop_test.sh WINE_RUN PREFIX
set -euo pipefail
wine_run=$1
prefix=$(realpath -m "$2")

fail() {
    echo "desktop_test: $*" >&2
    exit 1
}

# The ids of the prefix's desktop processes.
desktops() {
    local pid
    for pid in $(pgrep -f 'explorer\.exe /desktop' || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
            echo "$pid"
        fi
    done
}

before=$(desktops)
[ -n "$before" ] || fail "no desktop before any program of the test ran"
# A program with a window, its output read as CTest reads a test's: to the end of the pipe.
bash "$wine_run" "$prefix" rundll32 </dev/null 2>&1 | cat >/dev/null
after=$(desktops)
[ "$after" = "$before" ] || fail "the desktop was $before before the program and $after after it"
for pid in $after; do
    for fd in 1 2; do
        target=$(readlink "/proc/$pid/fd/$fd")
        [ "$target" = /dev/null ] || fail "the desktop $pid writes its output $fd to $target"
    done
done
echo "desktop_test: one desktop, $after, held and writing nowhere"
