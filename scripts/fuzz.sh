#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and both sanitizers (build/fuzz) and fuzzes each one,
# starting from its corpus, for a number of seconds:
#   scripts/fuzz.sh                         every target for 60 s
#   scripts/fuzz.sh --seconds 4             the short smoke scripts/test.sh runs
#   scripts/fuzz.sh --seconds 600 layout    chosen targets (layout catalogue records protected
#                                           screen driver)
# The corpus of each target grows in build/fuzz/corpus/<target>, seeded from fuzz/seeds/ and the
# authored files in assets/. A crash, a hang (10 s on one input) or a sanitizer report leaves the
# input in build/fuzz/crashes/ and makes the script fail. One line per target: the inputs run,
# the seconds and the corpus size.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        -h|--help) sed -n 2,11p "$0"; exit 0 ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(layout catalogue records protected screen driver)

jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DTESSERA_FUZZ=ON >/dev/null
cmake --build build/fuzz --target fuzzers -j "$jobs" >/dev/null

out=build/fuzz
mkdir -p "$out/crashes"

# Seeds: the committed ones, then the authored files as each reader gets them (the record reader
# and the layout reader take a leading byte: the reader to use, the difficulty).
seed() {  # seed TARGET NAME PREFIX-BYTE FILE
    local dir="$out/corpus/$1"
    mkdir -p "$dir"
    { [ -z "$3" ] || printf "\\x$3"; cat "$4"; } > "$dir/asset-$2"
}
seed_all() {
    local t
    for t in layout catalogue records protected screen driver; do
        mkdir -p "$out/corpus/$t"
        [ ! -d "fuzz/seeds/$t" ] || cp -n fuzz/seeds/"$t"/* "$out/corpus/$t/"
    done
    for n in 1 2 3 10 50 100 500 1000 1550; do
        seed layout "layout-$n" "$(printf '%02x' $((n % 24)))" "assets/LevelConfigs/$n.json"
    done
    # Ten records, not the whole catalogue: a mutation of a 600 KB text costs a hundred small ones.
    { head -n 11 assets/Level.json | sed '$ s/,$//'; echo ']'; } > "$out/corpus/catalogue/asset-Level-10"
    seed records skins 00 assets/skins.json
    seed records themes 01 assets/themes.json
    seed records daily 02 assets/daily.json
    seed records playerdata 03 assets/playerdata.json
    printf '\x04\x01-12' > "$out/corpus/records/asset-value-int"
    printf '\x04\x00True' > "$out/corpus/records/asset-value-bool"
    printf '\x04\x023.25' > "$out/corpus/records/asset-value-float"
    printf '\x05{"Items":[{"id":"0","unlockType":0,"isUnlock":true}]}' > "$out/corpus/records/asset-unlock"
    seed records ads 06 assets/ads.json
    seed records scene 07 assets/scene.json
    for f in assets/ui/*.json; do seed screen "ui-$(basename "$f" .json)" "" "$f"; done
}
seed_all

failed=0
printf '%-10s %12s %8s %8s\n' target inputs seconds corpus
for t in "${targets[@]}"; do
    dict=fuzz/json.dict
    [ "$t" != driver ] || dict=fuzz/driver.dict
    log="$out/$t.log"
    status=0
    "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict="$dict" -artifact_prefix="$out/crashes/$t-" -print_final_stats=1 \
        "$out/corpus/$t" > "$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf '%-10s %12s %8s %8s\n' "$t" "${runs:-?}" "$seconds" "$(ls "$out/corpus/$t" | wc -l)"
    if [ "$status" -ne 0 ]; then
        failed=1
        echo "fuzz_$t failed (exit $status); its report:" >&2
        grep -a -E "ERROR|runtime error|SUMMARY|Test unit written|deadly signal|timeout" "$log" | head -20 >&2 || true
    fi
done
exit "$failed"
