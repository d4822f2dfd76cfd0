#!/usr/bin/env bash
# Runs every benchmark program of a build and prints what they measure.
#   run-benchmarks.sh BUILD_DIR      (configured with -DJOHNSON_BENCH=ON)
# The Google Benchmark programs run with repetitions and print aggregates; the start-up
# benchmark runs under a virtual X server of its own. Programs not built yet are skipped.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
bench_dir="$build/bench"
[ -d "$bench_dir" ] || { echo "run-benchmarks: no $bench_dir (configure with -DJOHNSON_BENCH=ON)" >&2; exit 2; }

status=0
ran=0
for program in "$bench_dir"/*; do
  if [ ! -f "$program" ] || [ ! -x "$program" ]; then continue; fi
  name=$(basename "$program")
  case "$name" in
    bare_window | bench_startup) continue ;;  # the start-up pair, below
  esac
  echo "=== $name"
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || {
    echo "run-benchmarks: $name failed" >&2
    status=1
  }
  ran=$((ran + 1))
done

startup="$bench_dir/bench_startup"
if [ -x "$startup" ] && [ -x "$bench_dir/bare_window" ] && [ -x "$build/app/johnson" ]; then
  echo "=== bench_startup"
  timeout -k 5 600 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$startup" --runs 60 --johnson "$build/app/johnson" --bare "$bench_dir/bare_window" || {
    echo "run-benchmarks: bench_startup failed" >&2
    status=1
  }
  ran=$((ran + 1))
else
  echo "run-benchmarks: bench_startup, bare_window or app/johnson not built; start-up skipped" >&2
fi

[ "$ran" -gt 0 ] || echo "run-benchmarks: no benchmark programs in $bench_dir" >&2
exit "$status"
