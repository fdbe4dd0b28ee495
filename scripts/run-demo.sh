#!/usr/bin/env bash
# Builds the wizard and starts it on a fresh copy of the demo catalogue, in a Wine prefix of its
# own (build/wineprefix-demo): the user's own Wine prefix and settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

data=$PWD/build/demo
bash demo/build.sh "$data/varno.mdb"

source scripts/wine-prefix.sh
wine_prefix_start build/wineprefix-demo x11
# The settings the wizard reads: the catalogue's folder, and the host's SQLite ODBC driver in place
# of the Jet driver that a Windows machine has.
wine reg add 'HKCU\Software\Varno\2.0' /v DataPath /t REG_SZ /d "$(winepath -w "$data")" /f >/dev/null
wine reg add 'HKCU\Software\Varno\2.0' /v CatalogueDriver /t REG_SZ /d SQLite3 /f >/dev/null

echo "Demo catalogue: $data/varno.mdb"
echo "The wizard's window is not built yet: the run stops here, with the catalogue and the"
echo "settings prepared in build/wineprefix-demo."
