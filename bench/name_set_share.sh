#!/usr/bin/env bash
# name_set_share.sh: the macro name set's share of the whole kernel's default run
# (`kdl -r c,h`), from `perf record` samples (cpu-clock, 2,000 Hz) of each of RUNS runs of each
# build, the builds run in turn. The builds need debug information; a Release build with it:
#   cmake -S . -B /tmp/build-prof -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g
#   cmake --build /tmp/build-prof --target kdl
#
#   bench/name_set_share.sh RUNS KDL [KDL...]
#
# What counts as the set's is told in name_set_share.py.
set -u
# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

RUNS=${1:?usage: name_set_share.sh RUNS KDL [KDL...]}
shift
[ $# -ge 1 ] || {
	bench_log "usage: name_set_share.sh RUNS KDL [KDL...]"
	exit 1
}
bench_optional_tool perf linux-perf || {
	bench_log "perf is needed (Debian package linux-perf)"
	exit 1
}
bench_ensure_corpus || exit 1
KDLS=()
for kdl in "$@"; do KDLS+=("$(bench_kdl_path "$kdl")"); done
DATA=$(mktemp "$KDL_BENCH_DIR/name_set.XXXXXX") || exit 1
SHARES=$(mktemp "$KDL_BENCH_DIR/name_set.XXXXXX") || exit 1
trap 'rm -f "$DATA" "$SHARES"' EXIT
cd "$KDL_KERNEL_TREE" || exit 1

echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d ' ' -f 1-3 /proc/loadavg)"
for ((run = 1; run <= RUNS; run++)); do
	for kdl in "${KDLS[@]}"; do
		perf record -q -e cpu-clock -F 2000 -o "$DATA" "$kdl" -r c,h . >/dev/null 2>&1 || exit 1
		share=$(python3 "$BENCH_ROOT/name_set_share.py" "$DATA") || exit 1
		printf '%s  run %d: %s\n' "$kdl" "$run" "$share"
		printf '%s %s\n' "$kdl" "${share##*= }" >>"$SHARES"
	done
done
awk '{ sum[$1] += $2; n[$1]++ } END { for (k in sum) printf "%s  mean of %d runs: %.2f %%\n", k, n[k], sum[k] / n[k] }' "$SHARES"
