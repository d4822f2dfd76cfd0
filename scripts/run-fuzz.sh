#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while and prints one summary line each.
#   run-fuzz.sh BUILD_DIR [SECONDS]      (configured with -DJOHNSON_FUZZ=ON; SECONDS per target)
# Each target starts from its seeds in fuzz/corpus/<target>/ and from what earlier runs found in
# BUILD_DIR/corpus/<target>/, where new inputs go. Findings (crashes, hangs, leaks, running out of
# memory) go to BUILD_DIR/findings/<target>/; the full output to BUILD_DIR/logs/<target>.log.
# Exits non-zero when any target has a finding, naming the input that reproduces it.
set -euo pipefail

[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 BUILD_DIR [SECONDS]" >&2; exit 2; }
build=$(realpath "$1")
seconds=${2:-120}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "run-fuzz: SECONDS must be a whole number above 0" >&2; exit 2; }
seeds=$(realpath "$(dirname "$0")/../fuzz/corpus")

targets=("$build"/fuzz/fuzz_*)
[ -x "${targets[0]}" ] || { echo "run-fuzz: no targets in $build/fuzz (configure with -DJOHNSON_FUZZ=ON)" >&2; exit 2; }

# The value of one of libFuzzer's final "stat::NAME: VALUE" lines, or "?" when it is missing.
final_stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1 | grep . || echo "?"; }

# Temporary files of the targets (the reader's target writes its file there for every input):
# in memory when /dev/shm is there, and gone afterwards even when a target crashed.
scratch=$(mktemp -d /dev/shm/johnson-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for program in "${targets[@]}"; do
  name=$(basename "$program")
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seed_dirs=()
  [ -d "$seeds/$name" ] && seed_dirs+=("$seeds/$name")

  # -timeout: one input taking 10 s is a hang. The outer timeout only guards against libFuzzer
  # itself not stopping.
  started=$SECONDS
  set +e
  TMPDIR="$scratch" timeout -k 10 $((seconds + 120)) "$program" "$corpus" "${seed_dirs[@]}" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1
  code=$?
  set -e
  elapsed=$((SECONDS - started))

  mapfile -t written < <(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log")
  printf '%s: %s executions in %s s (%s/s), corpus %s inputs, findings %d\n' "$name" \
    "$(final_stat number_of_executed_units "$log")" "$elapsed" \
    "$(final_stat average_exec_per_sec "$log")" "$(find "$corpus" -type f | wc -l)" \
    "${#written[@]}"
  if [ "$code" -ne 0 ] || [ "${#written[@]}" -gt 0 ]; then
    status=1
    # The lines that say what broke: our own check's message and the sanitizer's summary.
    grep -E 'broken promise|^SUMMARY|ERROR: libFuzzer|==ERROR' "$log" | head -n 5 | sed 's/^/  /' || true
    for input in "${written[@]}"; do
      echo "  reproducer: $input   (run: $program $input)"
    done
    [ "${#written[@]}" -gt 0 ] || echo "  $name stopped with code $code and wrote no input; see $log"
  fi
done
exit "$status"
