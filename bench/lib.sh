# Sourced by the benchmarks: each figure is printed with its target and a verdict, and the script
# ends with status 1 if any figure missed its target.
#   judge FIGURE VALUE UNIT CMP TARGET   CMP: "<=" (at most) or ">=" (at least)
#   report FIGURE VALUE UNIT             a figure shown with no target (memory, a reference)
#   ratio A B                            A / B to two decimals, for judge and report
#   judged                               ends the script with the verdicts' status
#   bench_prepare [TARGET...]            installs, builds and starts the benchmarks' Wine prefix
#   bench_catalogue FOLDER RECORDS AUTHORS   FOLDER/varno.mdb, a generated catalogue
# Each figure is also one line "figure<TAB>FIGURE<TAB>VALUE UNIT<TAB>TARGET<TAB>VERDICT", which
# bench/all.sh gathers into one table.
bench_missed=0

# Installs what the benchmarks need, builds them (only the TARGETs, when named), and starts the
# benchmarks' own Wine prefix with the null graphics driver.
bench_prepare() {
    bash scripts/install-deps.sh
    bash scripts/build.sh "$@" >/dev/null
    source scripts/wine-prefix.sh
    wine_prefix_start build/wineprefix-bench null
}

# FOLDER/varno.mdb as a link to a generated catalogue of RECORDS records and AUTHORS authors,
# built once into build/bench/templates and shared by every benchmark that asks for the same one.
bench_catalogue() {
    mkdir -p "$1"
    ln -sf "$PWD/$(bash demo/generated.sh build/bench/templates "$2" "$3")" "$1/varno.mdb"
}

# A decimal number, such as a measurement prints, with or without an exponent; anything else
# (empty, "nan", text) is none.
is_number() {
    [[ $1 =~ ^-?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][-+]?[0-9]+)?$ ]]
}

# A value that is not a number is a lost measurement: it misses any target.
judge() {
    local figure=$1 value=$2 unit=$3 cmp=$4 target=$5 verdict
    if is_number "$value" && awk -v v="$value" -v t="$target" -v c="$cmp" \
        'BEGIN { exit !((c == "<=" && v + 0 <= t + 0) || (c == ">=" && v + 0 >= t + 0)) }'; then
        verdict=ok
    else
        verdict=MISSED
        bench_missed=1
    fi
    printf 'figure\t%s\t%s %s\t%s %s %s\t%s\n' "$figure" "$value" "$unit" "$cmp" "$target" \
        "$unit" "$verdict"
}

report() {
    printf 'figure\t%s\t%s %s\t-\t-\n' "$1" "$2" "$3"
}

# "none" unless both are numbers and B is not zero, so that judge refuses it.
ratio() {
    if is_number "$1" && is_number "$2" && awk -v b="$2" 'BEGIN { exit !(b + 0 != 0) }'; then
        awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
    else
        printf none
    fi
}

judged() {
    exit "$bench_missed"
}
