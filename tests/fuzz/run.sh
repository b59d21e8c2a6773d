#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time, two at a time,
# each from a copy of its seed corpus (the tree's corpus is left as it is)
# and with its dictionary (tests/fuzz/<target>.dict) when it has one.
# Fails when any target finds a crash, a sanitizer error, a leak or a hang;
# the input that found it is kept in the run directory, which is named.
# Usage: tests/fuzz/run.sh [build-fuzz] [seconds per target]
set -u
build=${1:-build-fuzz}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
run_dir=$(mktemp -d /tmp/kdl-fuzz-run.XXXXXX)

run_target() {
  local binary=$1 seconds=$2 corpus_dir=$3 run_dir=$4
  local name
  name=$(basename "$binary")
  mkdir -p "$run_dir/$name/corpus" "$run_dir/$name/findings"
  cp "$corpus_dir/${name%_fuzz}"/* "$run_dir/$name/corpus/" 2>/dev/null
  local dict=()
  [ -f "$corpus_dir/../${name%_fuzz}.dict" ] && dict=(-dict="$corpus_dir/../${name%_fuzz}.dict")
  if TMPDIR="$run_dir/$name" "$binary" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$run_dir/$name/findings/" \
    "$run_dir/$name/corpus" >"$run_dir/$name/log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run_dir/$name/log")
    echo "$name: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    echo "$name: FOUND a problem (log and input in $run_dir/$name)"
    tail -n 40 "$run_dir/$name/log"
    return 1
  fi
}
export -f run_target

targets=("$build"/*_fuzz)
if [ ! -x "${targets[0]}" ]; then
  echo "no fuzz targets in $build (run make fuzz first)" >&2
  exit 1
fi
if printf '%s\n' "${targets[@]}" |
  xargs -P 2 -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$here/corpus" "$run_dir"; then
  rm -rf "$run_dir"
else
  echo "fuzzing found problems; see $run_dir" >&2
  exit 1
fi
