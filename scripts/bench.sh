#!/usr/bin/env bash
# Builds Featherly in Release (build-release/), runs every benchmark and prints one table:
# each of our figures beside its reference measured in the same run, the ratio, the goal and
# PASS or FAIL. Figures are medians of interleaved repetitions, since the machine may be busy.
#   scripts/bench.sh              the table (a few minutes)
#   scripts/bench.sh --three      three runs in a row, each table with the load average beside
#                                 it, then one line per row: its figure and result in each run
#   scripts/bench.sh --dataset    also the clean build of the data set on two cores and the
#                                 rebuild after one changed species line of each kind of
#                                 source (about ten minutes more)
#   scripts/bench.sh --package    also builds the Debian packages with scripts/package.sh
#                                 (minutes more); without it the package rows read the .deb
#                                 package.sh last left in build-package/, if there is one
# Environment: RUNS (repetitions, default 7, at least 5), DATASET_RUNS (repetitions of the data
# set rows, default 5, at least 5), JOBS (build jobs, default 6).
#
# Whole processes (start-up, featherly-query, sqlite3) are timed here, each run beside a run
# of its reference, from bash's own clock (EPOCHREALTIME, so no clock process is started
# inside the timed span), rather than with hyperfine: hyperfine runs all of one command's
# repetitions before the next command's, so a build starting or ending on a shared machine
# moves one side of a ratio and not the other. Three repeats of fifteen start-ups each on the
# shared 15-core machine (load 9 to 12) gave ratios of 1.49, 1.53 and 1.77 run by hyperfine,
# and 1.59, 1.65 and 1.57 interleaved.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build-release
RUNS=${RUNS:-7}
JOBS=${JOBS:-6}
[ "$RUNS" -ge 5 ] || RUNS=5
DATASET_RUNS=${DATASET_RUNS:-5}
[ "$DATASET_RUNS" -ge 5 ] || DATASET_RUNS=5
DATASET=0
PACKAGE=0
THREE=0
for arg in "$@"; do
  case $arg in
    --dataset) DATASET=1 ;;
    --package) PACKAGE=1 ;;
    --three) THREE=1 ;;
    *) echo "usage: $0 [--three] [--dataset] [--package]" >&2; exit 2 ;;
  esac
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ -z "${BENCH_BUILT:-}" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build "$BUILD" -j"$JOBS" >/dev/null
fi
for t in browse_table_bench shell_select_bench featherly_bare_qt web_engine_bench \
         search_rankedmatches_bench; do
  [ -x "$BUILD/bench/$t" ] || { echo "$t was not built (is libbenchmark-dev installed?)" >&2; exit 1; }
done

# results ROWS: each row of a rows file judged, "label|ours|reference|ratio|goal|result" a line.
results() {
  awk -F'|' '
    function show(v, u) {
      if (v == "-") return "-"
      if (u == "us") return v >= 1e6 ? sprintf("%.2f s", v/1e6) : v >= 1000 ? sprintf("%.2f ms", v/1000) : sprintf("%.1f us", v)
      return sprintf("%d %s", v, u) }
    {
      f = $1; r = $2; u = $3; kind = $4; g = $5; label = $6; ratio = "-"; res = "PASS"
      if (f == "") { res = "FAIL"; goal = "(no figure)"; f = "-" }
      else if (kind == "info") { goal = g == "0" ? "(reported)" : g; res = "-" }
      else if (kind == "ratio") { ratio = sprintf("%.2f", f / r); goal = "<= " g "x"; if (f > g * r) res = "FAIL" }
      else if (kind == "under") { goal = "< " show(g, u); if (f >= g) res = "FAIL"; if (r != "-" && r > 0) ratio = sprintf("%.2f", f / r) }
      else if (kind == "memory") { ratio = sprintf("%.2f", f / r); goal = sprintf("<= 1.2x + %d KiB", g); if (f > 1.2 * r + g) res = "FAIL" }
      else { goal = "(reported)"; res = "-" }
      printf "%s|%s|%s|%s|%s|%s\n", label, show(f, u), show(r, u), ratio, goal, res
    }' "$1"
}

# Three runs in a row of everything below (built once), each printing its table and the load
# average; then each row's figure, ratio and result in the three runs, side by side.
if [ "$THREE" = 1 ]; then
  THREE_DIR=$(mktemp -d)
  trap 'rm -rf "$THREE_DIR"' EXIT
  args=()
  [ "$DATASET" = 0 ] || args+=(--dataset)
  for k in 1 2 3; do
    echo "=== Run $k of 3, $(date -u '+%F %R') UTC"
    # The packages are built once, by the first run; the others read what it left.
    extra=()
    [ "$PACKAGE" = 0 ] || [ "$k" != 1 ] || extra+=(--package)
    BENCH_BUILT=1 BENCH_ROWS_OUT=$THREE_DIR/rows$k "$ROOT/scripts/bench.sh" "${args[@]}" "${extra[@]}"
    echo
  done
  echo "=== Three runs in a row: ours (ratio) result, in runs 1, 2 and 3"
  for k in 1 2 3; do results "$THREE_DIR/rows$k" >"$THREE_DIR/judged$k"; done
  awk -F'|' '
    FNR == 1 { run++ }
    { key = $1; if (run == 1) order[++n] = key
      goal[key] = $5; cell[key, run] = sprintf("%s (%s) %s", $2, $4, $6)
      if ($6 == "FAIL") failed[key] = 1 }
    END {
      printf "%-46s %-30s %-30s %-30s %s\n", "row", "run 1", "run 2", "run 3", "goal"
      for (i = 1; i <= n; i++) {
        key = order[i]
        printf "%-46s %-30s %-30s %-30s %s\n", key, cell[key, 1], cell[key, 2], cell[key, 3], goal[key]
        if (key in failed) fails++
      }
      printf "\n%d row(s) missed their goal in at least one of the three runs.\n", fails
    }' "$THREE_DIR/judged1" "$THREE_DIR/judged2" "$THREE_DIR/judged3"
  echo "Cores: $(nproc); load average (1, 5, 15 min) at the end: $(cut -d' ' -f1-3 /proc/loadavg)."
  exit 0
fi

export FEATHERLY_PROGRAM_DIR=$BUILD/bin QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME=$BUILD/bench-home/data XDG_CONFIG_HOME=$BUILD/bench-home/config
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
ROWS=$TMP/rows   # figure|reference|unit|goal kind|goal value|label

# row LABEL FIGURE REFERENCE UNIT KIND GOAL: KIND "ratio" (figure/reference <= GOAL),
# "under" (figure < GOAL; a reference other than "-" is shown with the ratio) or "memory" (figure <= 1.2 x reference + GOAL KiB).
row() { printf '%s|%s|%s|%s|%s|%s\n' "$2" "$3" "$4" "$5" "$6" "$1" >>"$ROWS"; }

median() { sort -g | awk '{a[NR]=$1} END {if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }

# Google Benchmark's medians of interleaved repetitions, "name|microseconds" a line.
gbench() {
  "$BUILD/bench/$1" --benchmark_repetitions="$RUNS" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.05 --benchmark_format=csv \
    2>/dev/null | awk -F, '
      $1 ~ /_median"$/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
        t = $3; u = $5; gsub(/"/, "", u)
        if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; else if (u == "s") t *= 1e6
        printf "%s|%.3f\n", name, t }'
}

LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
echo "Benchmarks on $(nproc) cores, $RUNS interleaved runs each..." >&2
gbench browse_table_bench >"$TMP/table"
gbench shell_select_bench >"$TMP/select"
us() { awk -F'|' -v n="$2" '$1 == n {print $2}' "$1"; }

row "region change (winstat.dat, 727 records)" "$(us "$TMP/table" region_change)" \
  "$(us "$TMP/table" region_change/floor)" us ratio 2
while IFS='|' read -r name t; do
  case $name in search/*/floor | */floor) continue ;; search/*) ;; *) continue ;; esac
  row "${name#search/}" "$t" "$(us "$TMP/table" "$name/floor")" us ratio 2
done < <(sort "$TMP/table")
row "songbird live counts + close matches" "$(us "$TMP/table" "live counts and close matches")" \
  - us under 5000
gbench search_rankedmatches_bench >"$TMP/ranked"
row "Best matches: songbirds, five marks" "$(us "$TMP/ranked" BM_BestMatchesSongbirdsFiveMarks)" \
  - us under 2000
for l in "start-up pictures" "By Song" "alphabetical range"; do
  row "list: $l" "$(us "$TMP/table" "list/$l")" "$(us "$TMP/table" "list/$l/floor")" us ratio 2
done
# Against the work a selection cannot do without: the species' records read, its picture
# decoded (with the map: its range read and the regions filled by a plain painter) and the
# window painted as it stands.
row "select a species" "$(us "$TMP/select" "select species")" \
  "$(us "$TMP/select" "select species/floor")" us ratio 2
row "select a species, range map drawn" "$(us "$TMP/select" "select species with range map")" \
  "$(us "$TMP/select" "select species with range map/floor")" us ratio 2
# Pressing Search: the group file loaded, the list filled and painted, against reading the
# same records and filling a plain list with as many rows.
for s in any "underparts yellow"; do
  row "Search click to list painted: Song.dat, $s" "$(us "$TMP/select" "search click/Song.dat/$s")" \
    "$(us "$TMP/select" "search click/Song.dat/$s/floor")" us ratio 2
done

# The web engine: each call in WebAssembly under Node.js beside the same call natively
# (web/engine/session_bench.cpp), with the goals of the phone app.
gbench web_engine_bench >"$TMP/engine"
node web/engine/node/bench.cjs "$BUILD/wasm/web/engine" "$BUILD/web/data" "$RUNS" >"$TMP/wasm"
row "web engine (Node.js): load the web data set" "$(us "$TMP/wasm" engine/load)" \
  "$(us "$TMP/engine" engine/load)" us under 200000
for call in "songbird search" "songbird live counts" "songbird close matches" \
            "songbird best matches"; do
  row "web engine (Node.js): $call" "$(us "$TMP/wasm" "engine/$call")" \
    "$(us "$TMP/engine" "engine/$call")" us under 5000
done
row "web engine module (featherly-engine.wasm + .js, KiB)" \
  "$(( ($(stat -c %s "$BUILD/wasm/web/engine/featherly-engine.wasm") + \
        $(stat -c %s "$BUILD/wasm/web/engine/featherly-engine.js") + 1023) / 1024 ))" - KiB info 0
row "web data set (manifest, KiB)" \
  "$(( $(grep -o '"bytes": [0-9]*' "$BUILD/web/data/manifest.json" | cut -d' ' -f2) / 1024 ))" \
  - KiB info 0
# The web app in headless Chromium with the CPU slowed 4x (web/app/tests/bench.mjs).
FEATHERLY_BUILD_DIR=$BUILD FEATHERLY_WEB_OUT=$BUILD/web/app/dist ./scripts/web.sh --build-only >/dev/null
(cd web/app && node tests/bench.mjs "$BUILD/web/app/dist" "$RUNS") >"$TMP/webapp"
row "web app (4x slower CPU): cached start to Identify" \
  "$(us "$TMP/webapp" "web app: cached start to identify ready")" - us under 1500000
row "web app (4x slower CPU): tap a mark to its count" \
  "$(us "$TMP/webapp" "web app: tap a mark to the updated count")" - us under 50000
row "web app (4x slower CPU): species page with map" \
  "$(us "$TMP/webapp" "web app: species page with its range map")" - us under 300000
row "web app: first visit, until it works offline (KiB)" \
  "$(( $(us "$TMP/webapp" "web app: first visit, sent until the app works offline (bytes)") / 1024 ))" - KiB info 0
row "web app: first visit, until all is offline (KiB)" \
  "$(( $(us "$TMP/webapp" "web app: first visit, sent until available offline (bytes)") / 1024 ))" - KiB info 0

# Start-up and memory: whole runs of the program and of the bare Qt program, alternated.
field() { tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }
# Each run is also timed whole, from exec (loading and linking the libraries included) to the
# exit right after the first paint.
for i in $(seq "$RUNS"); do
  t=${EPOCHREALTIME//[.,]/}
  FEATHERLY_STARTUP_REPORT=1 "$BUILD/bench/featherly_bare_qt" >>"$TMP/bare" 2>/dev/null
  echo $(( ${EPOCHREALTIME//[.,]/} - t )) >>"$TMP/bare-whole"
  t=${EPOCHREALTIME//[.,]/}
  FEATHERLY_NO_SPLASH=1 FEATHERLY_STARTUP_REPORT=1 "$BUILD/bin/featherly" >>"$TMP/ours" 2>/dev/null
  echo $(( ${EPOCHREALTIME//[.,]/} - t )) >>"$TMP/ours-whole"
  FEATHERLY_NO_SPLASH=1 FEATHERLY_STARTUP_REPORT=every-window "$BUILD/bin/featherly" \
    >>"$TMP/every" 2>/dev/null
done
m() { field "$2" <"$1" | median; }
row "start-up to the first paint" "$(awk "BEGIN{print $(m "$TMP/ours" startup_ms)*1000}")" \
  "$(awk "BEGIN{print $(m "$TMP/bare" startup_ms)*1000}")" us ratio 1.2
row "start-up, whole process (exec to exit after the first paint)" \
  "$(median <"$TMP/ours-whole")" "$(median <"$TMP/bare-whole")" us ratio 1.2
readk=$(awk "BEGIN{r=($(m "$TMP/ours" read_kb)-$(m "$TMP/bare" read_kb)); print (r>0?r:0)}")
row "memory after start-up (KiB; data read ${readk} KiB)" "$(m "$TMP/ours" rss_kb)" \
  "$(m "$TMP/bare" rss_kb)" KiB memory "$readk"
readk=$(awk "BEGIN{r=($(m "$TMP/every" after_read_kb)-$(m "$TMP/bare" read_kb)); print (r>0?r:0)}")
row "memory after every window (KiB; data read ${readk} KiB)" "$(m "$TMP/every" after_rss_kb)" \
  "$(m "$TMP/bare" rss_kb)" KiB memory "$readk"

# A long-time eBird user's log: a "My eBird Data" file of 100,000 lines, made here from the
# species of taxa.txt (deterministic, never committed; the places, dates and counts are made
# up), imported into a home of its own. Its figures are set beside a log of ten sightings
# and beside the same question put to SQLite directly.
BIGLOG_LINES=100000
awk -F'\t' -v lines="$BIGLOG_LINES" '
  $1 == "S" { code[n] = $2; sci[n] = $3; eng[n] = $4; n++ }
  END {
    print "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province," \
          "County,Location ID,Location,Latitude,Longitude,Date,Time,Protocol,Duration (Min)," \
          "All Obs Reported,Distance Traveled (km),Area Covered (ha),Number of Observers," \
          "Breeding Code,Observation Details,Checklist Comments,ML Catalog Numbers"
    split("CA-ON CA-QC CA-BC CA-AB CA-NS US-NY US-CA US-TX US-FL US-AZ US-MN US-WA", region, " ")
    for (i = 0; i < lines; i++) {
      k = int(i / 15); j = i % 15; s = (k * 37 + j * 53) % n
      printf "S%07d,%s,%s,%d,%d,%s,,L%d,\"Place %d, north end\",,,%04d-%02d-%02d,%02d:%02d AM," \
             "eBird - Traveling Count,%d,1,,,1,,,,\n", k, eng[s], sci[s], s, 1 + (i % 9),
             region[1 + k % 12], k % 900, k % 900, 1990 + k % 35, 1 + k % 12, 1 + k % 28,
             5 + k % 6, (k * 7) % 60, 30 + k % 90
    }
  }' "$BUILD/bin/taxa.txt" >"$TMP/MyEBirdData.csv"
query=$BUILD/bin/featherly-query
inhome() { local h=$1; shift; XDG_DATA_HOME=$h/data XDG_CONFIG_HOME=$h/config "$@"; }
wall() { local s=${EPOCHREALTIME//[.,]/}; "$@" >/dev/null 2>&1; echo $(( ${EPOCHREALTIME//[.,]/} - s )); }
for i in $(seq "$RUNS"); do
  rm -rf "$TMP/imported"
  inhome "$TMP/imported" /usr/bin/time -f '%e %M' -o "$TMP/time.out" \
    "$query" log import "$TMP/MyEBirdData.csv" >/dev/null 2>&1
  awk '{print $1 * 1e6 >> "'"$TMP/import-us"'"; print $2 >> "'"$TMP/import-kb"'"}' "$TMP/time.out"
done
BIG=$TMP/imported
[ "$(inhome "$BIG" "$query" log life | tail -n 1)" != "0 species" ] ||
  { echo "bench.sh: the 100,000-line import added nothing" >&2; exit 1; }
SMALL=$TMP/small
for d in 01 02 03 04 05 06 07 08 09 10; do
  inhome "$SMALL" "$query" log add "American Robin" --date "2024-05-$d" --place Garden >/dev/null
done
EMPTY=$TMP/empty
mkdir -p "$EMPTY"
db=$BIG/data/featherly/sightings.db
for i in $(seq "$RUNS"); do
  wall inhome "$BIG" "$query" log life >>"$TMP/life-big"
  wall sqlite3 -readonly "$db" \
    "SELECT code, scientific_name, english_name, min(date || time), count(*) FROM sighting
     GROUP BY code, scientific_name, english_name" >>"$TMP/life-sql"
  wall inhome "$BIG" "$query" log add Mallard --date 2024-06-01 --place Pond >>"$TMP/add-big"
  wall inhome "$SMALL" "$query" log add Mallard --date 2024-06-01 --place Pond >>"$TMP/add-small"
  inhome "$BIG" env FEATHERLY_NO_SPLASH=1 FEATHERLY_STARTUP_REPORT=1 "$BUILD/bin/featherly" \
    >>"$TMP/start-big" 2>/dev/null
  inhome "$EMPTY" env FEATHERLY_NO_SPLASH=1 FEATHERLY_STARTUP_REPORT=1 "$BUILD/bin/featherly" \
    >>"$TMP/start-empty" 2>/dev/null
done
row "log: import of 100,000 lines" "$(median <"$TMP/import-us")" - us info 0
row "log: import of 100,000 lines, peak memory (KiB)" "$(median <"$TMP/import-kb")" - KiB \
  under 51200
row "log life, 100,000 sightings (vs. sqlite3)" "$(median <"$TMP/life-big")" \
  "$(median <"$TMP/life-sql")" us ratio 2
row "log add, 100,000 sightings (vs. 10)" "$(median <"$TMP/add-big")" \
  "$(median <"$TMP/add-small")" us ratio 1.5
row "start-up, 100,000 sightings (vs. no log)" \
  "$(awk "BEGIN{print $(m "$TMP/start-big" startup_ms)*1000}")" \
  "$(awk "BEGIN{print $(m "$TMP/start-empty" startup_ms)*1000}")" us ratio 1.2

# featherly-query: its text commands beside reading their files with cat (both whole
# processes), and the map export beside a small Qt program drawing the same outlines into an
# image as wide and saving it as a PNG.
incat() { (cd "$BUILD/bin" && wall cat "$@"); }
for i in $(seq "$RUNS"); do
  wall "$query" groups >>"$TMP/q-groups"
  wall true >>"$TMP/q-true"
  wall "$query" search "Duck-Like Birds" >>"$TMP/q-search"
  incat alpha1.dat ducks.dat settings.cfg taxa.txt winstat.dat >>"$TMP/q-search-cat"
  wall "$query" show "Blue Jay" >>"$TMP/q-show"
  incat alpha1.dat DemoPic.dat Info.dat page.dat settings.cfg taxa.txt winstat.dat \
    >>"$TMP/q-show-cat"
  wall "$query" map "Blue Jay" --output "$TMP/map.png" >>"$TMP/q-map"
  wall "$BUILD/bench/featherly_map_reference" "$BUILD/bin/regions.map" "$TMP/reference.png" \
    >>"$TMP/q-map-ref"
done
[ -s "$TMP/map.png" ] && [ -s "$TMP/reference.png" ] ||
  { echo "bench.sh: featherly-query map or its reference drew nothing" >&2; exit 1; }
row "featherly-query groups (vs. an empty process)" "$(median <"$TMP/q-groups")" \
  "$(median <"$TMP/q-true")" us info 0
row "featherly-query search (vs. cat of its files)" "$(median <"$TMP/q-search")" \
  "$(median <"$TMP/q-search-cat")" us ratio 2
row "featherly-query show (vs. cat of its files)" "$(median <"$TMP/q-show")" \
  "$(median <"$TMP/q-show-cat")" us ratio 2
row "featherly-query map (vs. a small Qt program)" "$(median <"$TMP/q-map")" \
  "$(median <"$TMP/q-map-ref")" us ratio 2

# The printed guide's step of the data build: featherly-guide laying out every account into
# the PDF, in a copy of the program directory (hard links: it replaces the files it writes,
# never changes them in place).
for i in $(seq "$RUNS"); do
  rm -rf "$TMP/guide"
  cp -al "$BUILD/bin" "$TMP/guide" 2>/dev/null || cp -a "$BUILD/bin" "$TMP/guide"
  wall env QT_HASH_SEED=0 "$BUILD/tools/featherly-guide" "$ROOT/data" "$TMP/guide" >>"$TMP/guide-us"
done
[ -s "$TMP/guide/Featherly Field Guide.pdf" ] ||
  { echo "bench.sh: featherly-guide wrote no guide" >&2; exit 1; }
rm -rf "$TMP/guide"
row "printed guide: layout of every account (featherly-guide)" "$(median <"$TMP/guide-us")" - \
  us info 0

# The data set, in build-dataset/ on two cores: a clean build of every data file; a touch of
# every source, which changes no content; and for each kind of source one real change to one
# species' line, each timed as the rebuild it causes (only the steps that line feeds run).
# Each change is undone after its build, and by the EXIT trap if the script is stopped, so
# the source tree is left as it was (each undone change is built again, untimed).
if [ "$DATASET" = 1 ]; then
  DS=$ROOT/build-dataset
  rm -rf "$DS"
  cmake -S . -B "$DS" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build "$DS" -j"$JOBS" --target featherly-datac featherly-song featherly-paint \
    featherly-mapc featherly-guide >/dev/null
  build() { taskset -c 0,1 cmake --build "$DS" -j2 --target featherly_data featherly_help >/dev/null; }
  timed() { local s; s=$(date +%s.%N); build; awk "BEGIN{print ($(date +%s.%N)-$s)*1e6}"; }
  EDITED=
  undo() { if [ -n "$EDITED" ]; then cat "$TMP/edited.orig" >"$EDITED"; EDITED=; fi; }
  trap 'undo; rm -rf "$TMP"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  # change LABEL FILE SED-SCRIPT: the rebuild after SED-SCRIPT's one-line change of FILE.
  change() {
    cp "$2" "$TMP/edited.orig"
    EDITED=$2
    sed -i "$3" "$2"
    if cmp -s "$2" "$TMP/edited.orig"; then
      undo
      echo "bench.sh: the change of $2 no longer applies (scripts/bench.sh, data set rows)" >&2
      return
    fi
    timed >>"$TMP/ds-$1"
    undo
    build
  }
  for i in $(seq "$DATASET_RUNS"); do
    rm -rf "$DS/bin" "$DS/data/sources" "$DS/data/made" "$DS"/*.stamp
    timed >>"$TMP/ds-clean"
    find data \( -name '*.csv' -o -name '*.tsv' -o -name '*.txt' \) -exec touch {} +
    timed >>"$TMP/ds-touch"
    change species "$ROOT/data/species.csv" 's/^\(EMGO,.*\),2,,3$/\1,3,,3/'
    change songtxt "$ROOT/data/fieldmarks/Song.txt" \
      '/^VERD |/{s/| Belly=Gray |/| Belly=White |/;:a;n;ba}'
    change status "$ROOT/data/status/05-verdin-to-longspurs.txt" 's/^VERD  AZ: CP ;/VERD  AZ: FP ;/'
    change plumage "$ROOT/data/media/plumage.txt" 's/^\(EMGO AA .*\)legs=orange/\1legs=yellow/'
    change songs "$ROOT/data/media/songs.tsv" \
      's/^\(VERD\tWVERD\t(4\.0:120 gap:120 \)4\.0/\14.2/'
    change families "$ROOT/data/families.csv" 's/^Cardinalidae,Piranga,67,12,/Cardinalidae,Piranga,67,11,/'
  done
  dsrow() { row "$1" "$([ -s "$TMP/ds-$2" ] && median <"$TMP/ds-$2")" - us under "$3"; }
  dsrow "data set: clean build on 2 cores" clean 120000000
  dsrow "data set: every source touched, none changed" touch 2000000
  dsrow "data set: species.csv (a rarity)" species 10000000
  dsrow "data set: fieldmarks/Song.txt (a belly colour)" songtxt 10000000
  dsrow "data set: status/ (one region's status)" status 10000000
  dsrow "data set: media/plumage.txt (a leg colour)" plumage 10000000
  dsrow "data set: media/songs.tsv (one song's pattern)" songs 10000000
  dsrow "data set: families.csv (a genus's subfamily)" families 10000000
fi

# Size on disk: the program directory, and the two Debian packages: each .deb file, what it
# takes unpacked, and the Installed-Size its control file declares (dpkg-gencontrol's sum of
# the files, each link counted as one KiB).
inst=$(du -sk "$BUILD/bin" | cut -f1)
row "installed size (program directory, KiB)" "$inst" - KiB info 0
if [ "$PACKAGE" = 1 ]; then
  ./scripts/package.sh --no-system >"$TMP/package.log" 2>&1 || { cat "$TMP/package.log" >&2; exit 1; }
fi
deb=$(ls -t "$ROOT"/build-package/featherly_*.deb 2>/dev/null | head -n 1 || true)
if [ -n "$deb" ]; then
  note=$([ "$PACKAGE" = 1 ] && echo 0 || echo "(earlier .deb)")
  for pkg in "$deb" "${deb%/*}/featherly-data_$(dpkg-deb -f "$deb" Version)_all.deb"; do
    [ -f "$pkg" ] || continue
    name=$(dpkg-deb -f "$pkg" Package)
    row "$name: .deb file (KiB)" "$(( ($(stat -c %s "$pkg") + 1023) / 1024 ))" - KiB info "$note"
    dpkg-deb -x "$pkg" "$TMP/unpacked"
    row "$name: unpacked (KiB)" "$(du -sk "$TMP/unpacked" | cut -f1)" - KiB info "$note"
    rm -rf "$TMP/unpacked"
    row "$name: Installed-Size field (KiB)" "$(dpkg-deb -f "$pkg" Installed-Size)" - \
      KiB info "$note"
  done
else
  row "package size (.deb file, KiB)" - - KiB info "(not built)"
fi

echo
[ -z "${BENCH_ROWS_OUT:-}" ] || cp "$ROWS" "$BENCH_ROWS_OUT"
results "$ROWS" | awk -F'|' '
  BEGIN { printf "%-46s %12s %12s %7s %-18s %s\n", "row", "ours", "reference", "ratio", "goal", "result" }
  { printf "%-46s %12s %12s %7s %-18s %s\n", $1, $2, $3, $4, $5, $6; if ($6 == "FAIL") fails++ }
  END { printf "\n%d row(s) missed their goal.\n", fails }'
echo "Cores: $(nproc); runs per figure: $RUNS (medians, interleaved with their references)."
echo "Load average (1, 5, 15 min): $LOAD_BEFORE at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end."
[ "$DATASET" = 0 ] || echo "Data set rows: medians of $DATASET_RUNS builds each, on cores 0 and 1."
if [ "$PACKAGE" = 0 ]; then
  if [ -n "$deb" ]; then
    echo "Package rows: $deb as scripts/package.sh left it on $(date -r "$deb" '+%F %R'); --package builds it anew."
  else
    echo "Package rows: no .deb in build-package/; --package builds one with scripts/package.sh (minutes)."
  fi
fi
