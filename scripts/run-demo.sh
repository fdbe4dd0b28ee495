#!/usr/bin/env bash
# Builds the wizard and starts it on a fresh copy of the demo catalogue, in a Wine prefix of its
# own (build/wineprefix-demo): the user's own Wine prefix and settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh varno-unify

data=$PWD/build/demo
bash demo/build.sh "$data/varno.mdb"

source scripts/wine-prefix.sh
source scripts/lib.sh
display_prefix build/wineprefix-demo "$data"
echo "Demo catalogue: $data/varno.mdb"
if [ -n "${DISPLAY:-}" ]; then
    wine build/bin/varno-unify.exe
else
    # No display: run it on a virtual one and keep a picture of what it shows.
    shot=$PWD/build/demo/screenshot.png
    echo "No display: the wizard runs under Xvfb for 20 seconds; its picture goes to $shot"
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        source scripts/lib.sh
        wine build/bin/varno-unify.exe & wizard=$!
        sleep 8
        import -window root "$1"
        sleep 12
        kill $wizard 2>/dev/null || true
        end_wine_session' _ "$shot"
fi
