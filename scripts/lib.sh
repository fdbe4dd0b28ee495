# Sourced by the scripts that run the wizard or its tools in a Wine prefix of their own.

# catalogue_settings FOLDER: points the settings of the exported Wine prefix at the catalogue in
# FOLDER (a Windows path), read through the host's SQLite ODBC driver in place of the Jet driver
# that a Windows machine has.
catalogue_settings() {
    wine reg add 'HKCU\Software\Varno\2.0' /v DataPath /t REG_SZ /d "$1" /f >/dev/null
    wine reg add 'HKCU\Software\Varno\2.0' /v CatalogueDriver /t REG_SZ /d SQLite3 /f >/dev/null
}

# display_prefix PREFIX FOLDER: starts PREFIX with Wine's X11 driver, points its settings at the
# catalogue in the host FOLDER, and stops the preparing server: the Wine processes of a program
# that shows windows must start with the display it runs on. Needs scripts/wine-prefix.sh sourced.
display_prefix() {
    wine_prefix_start "$1" x11
    catalogue_settings "$(winepath -w "$2")"
    wineserver -k </dev/null >/dev/null 2>&1 || true
}

# wait_for_window NAME: prints the id of the first visible X window whose name holds NAME, within
# 20 seconds; fails when none appears.
wait_for_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# wait_for_exit PID: waits up to 10 seconds for the process to end; fails when it still runs.
wait_for_exit() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}

# end_wine_session: ends every Wine process of the exported prefix while the X display is still
# there, so that none of them reports the display going away ("X connection to :N broken").
end_wine_session() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    sleep 0.5
}
