#!/usr/bin/env bash
# Wall and processor time of kdl on one thread against several: Linux fs/ and the whole kernel,
# `kdl -f -c -o -r c,h` (and the default run), each thread count run alternately so that a
# change in the machine's load touches both alike.
#
# Usage: bench/threads.sh [path/to/kdl] [runs] [big-runs]
#   path/to/kdl  default: build/kdl relative to the repository root
#   runs         timed runs per thread count on fs/ (default 5)
#   big-runs     timed runs per thread count on the whole kernel (default 3)
#
# Environment: KDL_THREAD_COUNTS (default "1 2"), KDL_TREES (default "fs linux"),
# KDL_THREAD_SETS (option sets separated by ';', default "-f -c -o;" -- the empty set is the
# default run). Prints, per tree, option set and thread count: the median wall seconds, the median
# user+sys seconds and the largest peak resident set.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

KDL=$(bench_kdl_path "${1:-}")
RUNS=${2:-5}
BIG_RUNS=${3:-3}
COUNTS=${KDL_THREAD_COUNTS:-1 2}
TREES=${KDL_TREES:-fs linux}
IFS=';' read -r -a SETS <<<"${KDL_THREAD_SETS:--f -c -o;}"

bench_need_tools || exit 1
bench_ensure_corpus || exit 1
WORK=$(mktemp -d) || exit 1
trap 'rm -rf "$WORK"' EXIT
cp "$KDL" "$WORK/kdl"

# One run: wall seconds (microsecond clock), user+sys seconds and peak KiB, appended to FILE.
timed_run() {
	local file=$1 threads=$2
	shift 2
	local t0 t1 line
	t0=$(bench_now)
	(cd "$WORK" && KDL_THREADS=$threads "$TIME_BIN" -o "$WORK/time" -f '%U %S %M' ./kdl "$@" >/dev/null 2>&1)
	t1=$(bench_now)
	line=$(tail -n 1 "$WORK/time")
	awk -v a="$t0" -v b="$t1" -v l="$line" 'BEGIN { split(l, f, " "); printf "%.6f %.2f %d\n", b - a, f[1] + f[2], f[3] }' >>"$file"
}

printf '%-7s %-10s %-8s %14s %16s %14s\n' tree options threads "median wall s" "median CPU s" "peak RSS MiB"
for tree in $TREES; do
	case $tree in
	fs) dir=$KDL_KERNEL_TREE/fs runs=$RUNS ;;
	linux) dir=$KDL_KERNEL_TREE runs=$BIG_RUNS ;;
	*) bench_log "unknown tree: $tree"; continue ;;
	esac
	for set in "${SETS[@]}"; do
		for n in $COUNTS; do rm -f "$WORK/runs.$n"; done
		# shellcheck disable=SC2086  # an option set is a list of words
		(cd "$WORK" && ./kdl $set -r c,h "$dir" >/dev/null 2>&1)  # fills the page cache
		for ((i = 1; i <= runs; i++)); do
			for n in $COUNTS; do
				# shellcheck disable=SC2086
				timed_run "$WORK/runs.$n" "$n" $set -r c,h "$dir"
			done
		done
		for n in $COUNTS; do
			wall=$(cut -d' ' -f1 "$WORK/runs.$n" | bench_median)
			cpu=$(cut -d' ' -f2 "$WORK/runs.$n" | bench_median)
			rss=$(cut -d' ' -f3 "$WORK/runs.$n" | sort -n | tail -n 1)
			printf '%-7s %-10s %-8s %14.3f %16.2f %14.1f\n' "$tree" "${set:-default}" "$n" "$wall" "$cpu" \
				"$(awk -v r="$rss" 'BEGIN { print r / 1024 }')"
		done
	done
done
