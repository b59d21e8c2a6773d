#!/usr/bin/env bash
# Side-by-side speed table: kdl on one thread and on all threads, an older kdl build, pmccabe,
# complexity, cloc and the read-and-count floor, over Linux fs/ and the whole kernel tree.
#
# Usage: bench/speed.sh [path/to/kdl] [runs] [big-runs]
#   path/to/kdl  default: build/kdl relative to the repository root
#   runs         timed runs of every row on linux/fs (default 5)
#   big-runs     timed runs of every row on the whole kernel tree (default 3)
#
# Environment:
#   KDL_BASE       an older kdl binary: its rows are added, and the last column gives each
#                  one-thread kdl row's time over the older build's time for the same options
#   KDL_TREES      corpora, default "fs linux"
#   KDL_SPEED_PEERS=0  leaves out pmccabe, complexity and cloc
# The runs are interleaved: round r runs every row once before round r + 1 starts, so a change
# of machine load touches every row alike (cloc runs once on the whole kernel, where it takes
# minutes); the table shows medians. The files are read once
# first, so the page cache is hot for every tool. scc is not in Debian and not measured.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

KDL=${1:-$REPO_ROOT/build/kdl}
case "$KDL" in /*) ;; *) KDL=$PWD/$KDL ;; esac
RUNS=${2:-5}
BIG_RUNS=${3:-3}
TREES=${KDL_TREES:-fs linux}
PEERS=${KDL_SPEED_PEERS:-1}
BASE=${KDL_BASE:-}
[ -n "$BASE" ] && case "$BASE" in /*) ;; *) BASE=$PWD/$BASE ;; esac

bench_need_tools || exit 1
bench_ensure_corpus || {
	bench_log "kernel corpus not available at $KDL_KERNEL_TREE"
	exit 1
}
[ -x "$KDL" ] || {
	bench_log "no kdl binary at $KDL (build it with 'make')"
	exit 1
}

WORK=$(mktemp -d "$KDL_BENCH_DIR/speed.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT
ln -s "$KDL_KERNEL_TREE" "$WORK/linux"
mkdir -p "$WORK/new" "$WORK/base"
cp "$KDL" "$WORK/new/kdl"
[ -n "$BASE" ] && cp "$BASE" "$WORK/base/kdl"
cc -O2 -o "$WORK/read_count" "$BENCH_ROOT/read_count.c" || exit 1
cd "$WORK" || exit 1

have() { [ "$PEERS" = 1 ] && bench_optional_tool "$1" "$2"; }

echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), load $(cut -d ' ' -f 1-3 /proc/loadavg) at start"
echo "kdl:     $KDL"
[ -n "$BASE" ] && echo "base:    $BASE"
echo "runs:    $RUNS on fs/, $BIG_RUNS on the whole tree, interleaved; median wall s, median peak RSS MiB"

# The crash list of pmccabe (it dies from a signal on a few kernel files, and xargs stops at
# the first crash) is found once per corpus and kept beside the corpus.
pmccabe_crashers() {
	local list=$1 out=$2
	if [ -f "$out" ]; then return; fi
	# shellcheck disable=SC2016  # expanded by the inner shell
	xargs -d '\n' -a "$list" -n 500 sh -c 'pmccabe "$@" >/dev/null 2>&1; [ $? -ge 128 ] && printf "%s\n" "$@"; exit 0' sh |
		while IFS= read -r f; do
			pmccabe "$f" >/dev/null 2>&1
			[ $? -ge 128 ] && printf '%s\n' "$f"
		done >"$out.tmp"
	mv "$out.tmp" "$out"
}

# one_run NAME CMD...: one timed run of a row, appended to its lists of walls and peaks.
declare -A WALLS PEAKS
one_run() {
	local name=$1 tf t0 t1 line
	shift
	tf=$WORK/time.out
	t0=$(bench_now)
	"$TIME_BIN" -o "$tf" -f '%M' "$@" >/dev/null 2>>"$WORK/stderr.log"
	t1=$(bench_now)
	line=$(tail -n 1 "$tf")
	WALLS[$name]+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }') "
	PEAKS[$name]+="$line "
}

median_of() { printf '%s\n' $1 | bench_median; }

bench_corpus() {
	local corpus=$1 dir=$2 runs=$3 list names=() order=() r name
	list=$WORK/$corpus.files
	find "$dir/" -xtype f \( -name '*.c' -o -name '*.h' \) | LC_ALL=C sort >"$list"
	xargs -d '\n' -a "$list" cat >/dev/null 2>&1
	echo
	echo "=== $corpus: $(wc -l <"$list") .c/.h files, $(xargs -d '\n' -a "$list" cat | wc -c) bytes ==="
	declare -gA CMD BASE_ROW
	CMD=() BASE_ROW=()
	add_row() { order+=("$1"); CMD[$1]=$2; }
	add_row "read and count line ends (floor)" "./read_count <$list"
	for opts in "" "-f -c" "-f -c -o"; do
		add_row "kdl ${opts:+$opts }(1 thread)" "env KDL_THREADS=1 new/kdl $opts -r c,h $dir"
		add_row "kdl ${opts:+$opts }(all threads)" "new/kdl $opts -r c,h $dir"
		if [ -n "$BASE" ]; then
			add_row "base kdl${opts:+ $opts}" "base/kdl $opts -r c,h $dir"
			BASE_ROW["kdl ${opts:+$opts }(1 thread)"]="base kdl${opts:+ $opts}"
		fi
	done
	if have pmccabe pmccabe; then
		pmccabe_crashers "$list" "$KDL_BENCH_DIR/pmccabe-crashers.$corpus"
		grep -vxF -f "$KDL_BENCH_DIR/pmccabe-crashers.$corpus" "$list" >"$list.pmccabe"
		add_row "pmccabe ($(wc -l <"$KDL_BENCH_DIR/pmccabe-crashers.$corpus") crashing files left out)" \
			"xargs -d '\n' -a $list.pmccabe pmccabe"
	fi
	have complexity complexity && add_row "complexity --threshold=0 --histogram" \
		"complexity --threshold=0 --histogram <$list"
	have cloc cloc && add_row "cloc --processes=0 (one process)" \
		"cloc --quiet --processes=0 --include-ext=c,h $dir/"
	for ((r = 1; r <= runs; r++)); do
		for name in "${order[@]}"; do
			# cloc takes minutes on the whole kernel: one run there.
			[ "$corpus" = linux ] && [ "$r" -gt 1 ] && case "$name" in cloc*) continue ;; esac
			one_run "$corpus|$name" sh -c "${CMD[$name]}"
		done
	done
	local wall peak ratio base
	printf '%-48s %10s %9s %10s\n' "row ($corpus)" "median s" "peak MiB" "this/base"
	for name in "${order[@]}"; do
		wall=$(median_of "${WALLS[$corpus|$name]}")
		peak=$(median_of "${PEAKS[$corpus|$name]}")
		ratio=""
		base=${BASE_ROW[$name]:-}
		if [ -n "$base" ]; then
			ratio=$(awk -v a="$wall" -v b="$(median_of "${WALLS[$corpus|$base]}")" 'BEGIN { printf "%.2fx", a / b }')
		fi
		printf '%-48s %10.3f %9.1f %10s\n' "$name" "$wall" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$ratio"
	done
}

for t in $TREES; do
	case $t in
	fs) bench_corpus fs linux/fs "$RUNS" ;;
	linux) bench_corpus linux linux "$BIG_RUNS" ;;
	*) echo "unknown corpus '$t' (known: fs linux)" ;;
	esac
done
echo
echo "load at end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "scc: not in Debian's archive, so not measured here."
