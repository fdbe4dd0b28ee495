# Sourced by the test scripts: use_catalogue PREFIX FOLDER
# Points the settings of the Wine prefix at the catalogue in FOLDER (a host path), through the
# host's SQLite ODBC driver.
use_catalogue() {
    local folder="Z:${2//\//\\}"
    WINEPREFIX=$1 wine reg add 'HKCU\Software\Varno\2.0' /v DataPath /t REG_SZ /d "$folder" /f \
        >/dev/null 2>&1
    WINEPREFIX=$1 wine reg add 'HKCU\Software\Varno\2.0' /v CatalogueDriver /t REG_SZ \
        /d SQLite3 /f >/dev/null 2>&1
}
