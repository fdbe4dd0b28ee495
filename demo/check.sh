#!/usr/bin/env bash
# Checks the demo and generated catalogues for the properties the wizard's
# manual tests rely on. Prints nothing but failures; exits non-zero on any.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
q() { sqlite3 -bail "$1" "$2"; }

demo="$work/demo.mdb"
"$here/build.sh" "$demo"
[[ "$(q "$demo" 'PRAGMA integrity_check')" == ok ]] || fail "demo integrity"

# A copy with every auxiliary value folded (case, accents, blanks,
# punctuation): crude, but enough to show that each table really holds
# groups of look-alike values.
folded="$work/folded.mdb"
cp "$demo" "$folded"
{
    echo "CREATE TABLE pliegue (tab TEXT, id INTEGER, k TEXT);"
    echo "INSERT INTO pliegue SELECT 'Autores', IdAutor, a FROM Autores
          UNION ALL SELECT 'Editoriales', IdEditorial, Editorial FROM Editoriales
          UNION ALL SELECT 'Descriptores', IdDescriptor, cDescriptor FROM Descriptores
          UNION ALL SELECT 'Aplicaciones', IdAplicacion, Aplicacion FROM Aplicaciones
          UNION ALL SELECT 'Ubicaciones', IdUbicacion, Ubicacion FROM Ubicaciones
          UNION ALL SELECT 'Procedencias', IdProcedencia, Procedencia FROM Procedencias;"
    for pair in á:a é:e í:i ó:o ú:u ñ:n ü:u ë:e ö:o Á:a É:e Í:i Ó:o Ú:u Ñ:n \
                Č:c č:c Ł:l ł:l ř:r .: ,: -: '[:' ']:' ' :'; do
        echo "UPDATE pliegue SET k = replace(k, '${pair%%:*}', '${pair#*:}');"
    done
    echo "UPDATE pliegue SET k = lower(k);"
} | sqlite3 -bail "$folded"

# table|key|value|references (table.column, space separated)
tables=(
    "Autores|IdAutor|a|Fondos.IdAutor Fondos_Autores.IdAutor"
    "Editoriales|IdEditorial|Editorial|Fondos.IdEditorial"
    "Descriptores|IdDescriptor|cDescriptor|Fondos_Descriptores.IdDescriptor"
    "Aplicaciones|IdAplicacion|Aplicacion|Fondos_Aplicaciones.IdAplicacion"
    "Ubicaciones|IdUbicacion|Ubicacion|Ejemplares.IdUbicacion"
    "Procedencias|IdProcedencia|Procedencia|Ejemplares.IdProcedencia"
)
for t in "${tables[@]}"; do
    IFS='|' read -r tab key val refs <<<"$t"
    used=""
    for r in $refs; do
        used="${used:+$used UNION }SELECT ${r#*.} FROM ${r%.*}"
    done
    grouped="SELECT id AS $key FROM pliegue WHERE tab = '$tab' AND k IN
             (SELECT k FROM pliegue WHERE tab = '$tab' GROUP BY k HAVING count(*) > 1)"
    groups=$(q "$folded" "SELECT count(*) FROM (SELECT 1 FROM pliegue WHERE tab = '$tab'
                          AND k IS NOT NULL GROUP BY k HAVING count(*) > 1)")
    (( groups >= 3 )) || fail "$tab: only $groups groups of look-alike values"
    (( $(q "$demo" "SELECT count(*) FROM $tab") >= 25 )) || fail "$tab: too few values"
    unused=$(q "$folded" "SELECT group_concat($key) FROM ($grouped) WHERE $key NOT IN ($used)")
    [[ -z "$unused" ]] || fail "$tab: duplicate variants never referenced: $unused"
done

(( $(q "$demo" "SELECT (SELECT count(*) FROM Autores WHERE a IS NULL)
                     + (SELECT count(*) FROM Editoriales WHERE Editorial IS NULL)
                     + (SELECT count(*) FROM Procedencias WHERE Procedencia IS NULL)") == 3 )) \
    || fail "expected NULL values in Autores, Editoriales and Procedencias"
(( $(q "$demo" "SELECT max(length(a)) FROM Autores") > 250 )) || fail "no value longer than 250"
if q "$demo" "SELECT a FROM Autores WHERE a IS NOT NULL" | iconv -f UTF-8 -t CP1252 >/dev/null 2>&1; then
    fail "no author name outside Windows-1252"
fi
(( $(q "$folded" "SELECT count(DISTINCT fa.IdAutor) FROM Fondos_Autores fa
                  JOIN pliegue p ON p.tab = 'Autores' AND p.id = fa.IdAutor
                  WHERE fa.IdFondo = 1 AND p.k = 'garciamarquezgabriel'") == 2 )) \
    || fail "record 1 should link two spellings of the same author"

# Every ISBN carries a correct check digit (ISBN-10 or ISBN-13).
isbn_bad="
    WITH d AS (SELECT IdFondo, replace(ISBN, '-', '') AS s FROM Fondos WHERE ISBN IS NOT NULL),
         p AS (SELECT d.IdFondo, d.s, j.key + 1 AS i, substr(d.s, j.key + 1, 1) AS c
               FROM d, json_each('[0,0,0,0,0,0,0,0,0,0,0,0,0]') j WHERE j.key < length(d.s))
    SELECT count(*) FROM (
        SELECT IdFondo, s,
               sum(CASE WHEN length(s) = 10 THEN (11 - i) * (CASE c WHEN 'X' THEN 10 ELSE c END)
                        ELSE (CASE i % 2 WHEN 1 THEN 1 ELSE 3 END) * c END) AS total
        FROM p GROUP BY IdFondo)
    WHERE NOT ((length(s) = 10 AND total % 11 = 0) OR (length(s) = 13 AND total % 10 = 0))"
(( $(q "$demo" "$isbn_bad") == 0 )) || fail "demo: ISBNs with a wrong check digit"

# Generator: exact proportions, no reference outside its table, identical
# output for identical sizes, and no overwriting.
gen1="$work/g1.mdb" gen2="$work/g2.mdb"
"$here/generate.sh" "$gen1" 10000 3000
"$here/generate.sh" "$gen2" 10000 3000
cmp -s "$gen1" "$gen2" || fail "generator output differs between runs"
counts=$(q "$gen1" "SELECT (SELECT count(*) FROM Fondos), (SELECT count(*) FROM Autores),
    (SELECT count(*) FROM Fondos_Autores), (SELECT count(*) FROM Ejemplares),
    (SELECT count(*) FROM Descriptores), (SELECT count(*) FROM Fondos_Descriptores),
    (SELECT count(*) FROM Editoriales), (SELECT count(*) FROM Aplicaciones),
    (SELECT count(*) FROM Ubicaciones), (SELECT count(*) FROM Procedencias)")
[[ "$counts" == "10000|3000|20000|15000|1500|20000|2000|50|200|30" ]] || fail "generator counts: $counts"
dangling=$(q "$gen1" "SELECT
    (SELECT count(*) FROM Fondos WHERE IdAutor NOT IN (SELECT IdAutor FROM Autores)
                                    OR IdEditorial NOT IN (SELECT IdEditorial FROM Editoriales))
  + (SELECT count(*) FROM Fondos_Autores WHERE IdAutor NOT IN (SELECT IdAutor FROM Autores)
                                            OR IdFondo NOT IN (SELECT IdFondo FROM Fondos))
  + (SELECT count(*) FROM Fondos_Descriptores WHERE IdDescriptor NOT IN (SELECT IdDescriptor FROM Descriptores))
  + (SELECT count(*) FROM Fondos_Aplicaciones WHERE IdAplicacion NOT IN (SELECT IdAplicacion FROM Aplicaciones))
  + (SELECT count(*) FROM Ejemplares WHERE IdUbicacion NOT IN (SELECT IdUbicacion FROM Ubicaciones)
                                        OR IdProcedencia NOT IN (SELECT IdProcedencia FROM Procedencias)
                                        OR IdFondo NOT IN (SELECT IdFondo FROM Fondos))")
(( dangling == 0 )) || fail "generator: $dangling dangling references"
(( $(q "$gen1" "$isbn_bad") == 0 )) || fail "generator: ISBNs with a wrong check digit"
(( $(q "$gen1" "SELECT count(*) FROM sqlite_schema WHERE type = 'index'") == 11 )) \
    || fail "generator: indexes missing"
before=$(md5sum <"$gen1")
if "$here/generate.sh" "$gen1" 10 10 2>/dev/null; then fail "generator overwrote an existing file"; fi
[[ "$(md5sum <"$gen1")" == "$before" ]] || fail "generator touched an existing file"

(( fails == 0 )) || { echo "$fails check(s) failed" >&2; exit 1; }
