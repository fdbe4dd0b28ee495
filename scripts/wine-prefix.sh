# Sourced by the build scripts: a private 32-bit Wine prefix for a build tree.
#   wine_prefix_start PREFIX null|x11
# exports the Wine settings for PREFIX, starts a persistent wineserver (so that every test does not
# start its own), stops it when the calling script exits, and prepares the prefix. Called for
# several prefixes, it stops every one of them at the end, and the last one is the exported one:
#   null: the null graphics driver, for tests without a display (windows work, nothing is drawn)
#   x11:  Wine's X11 driver, for a real window (under Xvfb or on a desktop)
# The user's own ~/.wine is never touched.

wine_prefix_start() {
    local prefix driver graphics reg
    prefix=$(realpath -m "$1")
    driver=$2
    case $driver in
        null) graphics='"Graphics"="null"' ;;
        x11) graphics='"Graphics"=-' ;;
        *) echo "wine_prefix_start: unknown driver '$driver' (null or x11)" >&2; return 2 ;;
    esac
    # Wine's ANSI code page follows the locale (this gives 1252); unixODBC needs a UTF-8 locale.
    export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all LC_ALL=C.UTF-8
    mkdir -p "$prefix"
    wineserver -p </dev/null >/dev/null 2>&1 || true
    # Never `wineserver -w` with a persistent server: it would wait for ever.
    wine_prefixes+=("$prefix")
    trap wine_prefixes_stop EXIT
    if [ ! -d "$prefix/drive_c" ]; then
        wineboot -i </dev/null >/dev/null 2>&1
    fi
    wine wineboot </dev/null >/dev/null 2>&1

    # Debian's Wine brings no fonts into a prefix: "MS Sans Serif" must be Wine's bitmap font.
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp -u /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"

    reg=$(mktemp --suffix=.reg)
    cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
$graphics
REG
    wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" </dev/null >/dev/null 2>&1
    rm -f "$reg"
    # The desktop process started above took the graphics driver the prefix had before: a fresh
    # prefix's first desktop would be X11's, without a display, and no window of the session could
    # be shown. A new server starts everything again with the driver just set.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1 || true
    wine wineboot </dev/null >/dev/null 2>&1
    if [ "$driver" = null ]; then
        wine_desktop_start
    fi
}

# The desktop of a prefix without a display (a prefix for X11 is stopped after its preparation,
# and its programs start their desktop on the display they run on).
# The desktop process (explorer.exe /desktop) is started by the first program that needs the
# desktop and inherits that program's standard error; it ends a second after the desktop's last
# other user. Started by a test, it would hold CTest's pipe of that test open for as long as other
# tests keep the desktop in use, and CTest would wait for the pipe until the test timed out. So the
# session's desktop is started here, writing nowhere, and held for the whole session by a console
# process that waits for ever on a pipe of its own (wineserver -k ends it).
wine_desktop_start() {
    local fifo fd
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # Opened here, before the name goes, so that the console always finds its pipe.
    exec {fd}<>"$fifo"
    rm -f "$fifo"
    wine cmd /k <&"$fd" >/dev/null 2>&1 &
    exec {fd}<&-
    # With no arguments, rundll32 opens its hidden window and ends: the desktop is started now.
    wine rundll32 </dev/null >/dev/null 2>&1
}

wine_prefixes=()
wine_prefixes_stop() {
    local prefix
    for prefix in "${wine_prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1 || true
    done
}
