#!/usr/bin/env bash
# Runs every benchmark program of a build and prints what they measure, then a summary table of
# the figures they report.
#   run-benchmarks.sh BUILD_DIR      (configured with -DJOHNSON_BENCH=ON)
# The Google Benchmark programs run with repetitions and print aggregates; the programs that
# measure windows on screen (start-up, the calculation run) run under a virtual X server of their
# own. Programs not built yet are skipped.
#
# A program reports a figure with one line of this form, which the table at the end collects:
#   FIGURE <what> | ours <x> ms | baseline <y> ms | ratio <r> (median of paired ratios,
#   p10..p90 <a>..<b>) | target <= <t> | met|NOT MET
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
bench_dir="$build/bench"
[ -d "$bench_dir" ] || { echo "run-benchmarks: no $bench_dir (configure with -DJOHNSON_BENCH=ON)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ran=0

# Runs a program, its output shown and kept for the summary.
run() {
  local name=$1
  shift
  echo "=== $name"
  "$@" 2>&1 | tee -a "$log" || {
    echo "run-benchmarks: $name failed" >&2
    status=1
  }
  ran=$((ran + 1))
}

on_x() {
  timeout -k 5 600 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
}

for program in "$bench_dir"/*; do
  if [ ! -f "$program" ] || [ ! -x "$program" ]; then continue; fi
  name=$(basename "$program")
  case "$name" in
    bare_window | bench_startup) continue ;;  # the start-up pair, below
    bench_calculation) run "$name" on_x "$program" --pairs 61 ;;
    bench_steps) run "$name" on_x "$program" --runs 21 ;;
    *) run "$name" "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true ;;
  esac
done

startup="$bench_dir/bench_startup"
if [ -x "$startup" ] && [ -x "$bench_dir/bare_window" ] && [ -x "$build/app/johnson" ]; then
  run bench_startup on_x "$startup" --runs 60 --johnson "$build/app/johnson" \
    --bare "$bench_dir/bare_window"
else
  echo "run-benchmarks: bench_startup, bare_window or app/johnson not built; start-up skipped" >&2
fi

# The web page's figures: the page (make web) in chromium, against the bridge built natively here.
web_native="$bench_dir/web/bench_web_native"
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ -x "$web_native" ] && [ -f "$repo/build/web/index.html" ] && [ -d "$repo/node_modules/puppeteer-core" ]; then
  run web_bench timeout -k 5 900 node "$repo/bench/web_bench.mjs" --native "$web_native" \
    --wasm "$repo/build/web-build/web/bench_web_wasm.cjs"
else
  echo "run-benchmarks: bench_web_native, build/web/index.html or node_modules missing; web figures skipped" >&2
fi

[ "$ran" -gt 0 ] || echo "run-benchmarks: no benchmark programs in $bench_dir" >&2

echo
echo "=== Summary: medians; ratio = median of paired ratios (p10..p90)"
if grep -q '^FIGURE ' "$log"; then
  grep '^FIGURE ' "$log" | sed -e 's/^FIGURE //' | awk -F' [|] ' '
    {
      ours = $2; sub(/^ours /, "", ours)
      base = $3; sub(/^baseline /, "", base)
      ratio = $4; sub(/^ratio /, "", ratio)
      target = $5; sub(/^target /, "", target)
      sub(/ \(median of paired ratios, p10\.\.p90 /, " (", ratio)
      row[NR, 1] = $1; row[NR, 2] = ours; row[NR, 3] = base
      row[NR, 4] = ratio; row[NR, 5] = target; row[NR, 6] = $6
    }
    END {
      split("figure|ours|baseline|ratio (p10..p90)|target|", head, "|")
      for (c = 1; c <= 6; c++) { row[0, c] = head[c]; width[c] = length(head[c]) }
      for (r = 1; r <= NR; r++)
        for (c = 1; c <= 6; c++) if (length(row[r, c]) > width[c]) width[c] = length(row[r, c])
      for (r = 0; r <= NR; r++) {
        line = ""
        for (c = 1; c <= 6; c++) line = line sprintf("%-" width[c] "s  ", row[r, c])
        sub(/ +$/, "", line)
        print line
      }
    }'
else
  echo "(no figures reported)"
fi
exit "$status"
