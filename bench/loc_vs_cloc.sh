#!/usr/bin/env bash
# Time kdl against cloc and pmccabe on the .c/.h files of the Linux 6.1 kernel's fs/ directory.
#
# Usage: bench/loc_vs_cloc.sh [path/to/kdl] [runs]
#   path/to/kdl  default: build/kdl relative to the repository root
#   runs         timed runs per tool (default 5); each tool also gets one untimed warm-up run
#
# Rows: cat (reading cost), kdl default run, kdl -f -c, cloc (single process), pmccabe.
# Columns: median wall seconds, median peak RSS (MiB), wall ratio to the kdl default run.
# A missing kdl binary, or a kdl report that is not available yet, shows as "n/a"; the script
# still times the other tools and exits 0.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() {
	sed -n '2,11s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
}

case "${1:-}" in
-h | --help)
	usage
	exit 0
	;;
esac

KDL=$(bench_kdl_path "${1:-}")
RUNS=${2:-5}
case "$RUNS" in
'' | *[!0-9]* | 0)
	bench_log "runs must be a positive integer, got '$RUNS'"
	usage >&2
	exit 2
	;;
esac

bench_need_tools || {
	bench_log "cannot run without $TIME_BIN"
	exit 1
}
bench_ensure_corpus || {
	bench_log "kernel corpus not available at $KDL_KERNEL_TREE"
	exit 1
}

mkdir -p "$KDL_BENCH_DIR"
WORK=$(mktemp -d "$KDL_BENCH_DIR/run.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT

# --- run directory and file list ---------------------------------------------------------
# Every tool runs with RUNDIR as its working directory and gets the same relative file names
# (linux/fs/...), through a symlink to the kernel tree. Relative names matter for kdl: it reads
# an argument that starts with '/' as a switch ("Invalid Switch"), so absolute paths cannot be
# passed to it.
RUNDIR=$WORK/kdl-home
mkdir -p "$RUNDIR"
ln -s "$KDL_KERNEL_TREE" "$RUNDIR/linux"
cd "$RUNDIR" || exit 1
LIST=$WORK/files.txt
find linux/fs -type f \( -name '*.c' -o -name '*.h' \) | LC_ALL=C sort >"$LIST"
mapfile -t FILES <"$LIST"
NFILES=${#FILES[@]}
NBYTES=$(cat "${FILES[@]}" | wc -c)
if [ "$NFILES" -eq 0 ]; then
	bench_log "no .c/.h files found under $KDL_KERNEL_TREE/fs"
	exit 1
fi

echo "corpus:  $KDL_KERNEL_TREE/fs (passed to every tool as linux/fs/... from $RUNDIR)"
echo "files:   $NFILES .c/.h files, $NBYTES bytes (about $(awk -v b="$NBYTES" 'BEGIN { printf "%.1f", b / 1048576 }') MiB)"
echo "runs:    $RUNS timed runs per tool (plus 1 warm-up), median reported"
echo "machine: $(nproc) cores, $(uname -sr)"

# --- kdl setup: a private copy so kdl.cfg is found/created beside the binary ---------------
KDL_OK=0
if [ -x "$KDL" ] && [ -f "$KDL" ]; then
	cp "$KDL" "$RUNDIR/kdl"
	KDL_OK=1
	echo "kdl:     $KDL (run as a copy in $RUNDIR, cwd = that directory)"
else
	echo "kdl:     NOTE: no kdl binary at $KDL -- kdl rows show n/a (build it with 'make' first)"
fi

CLOC_ARGS=(--list-file="$LIST" --quiet --processes=0)
PMCCABE_ARGS=()
HAVE_CLOC=0 HAVE_PMCCABE=0
if bench_optional_tool cloc cloc; then
	HAVE_CLOC=1
	echo "cloc:    $(cloc --version 2>/dev/null) with ${CLOC_ARGS[*]/#--list-file=*/--list-file=FILE} (single process; default language filters and duplicate-file check)"
else
	echo "cloc:    NOTE: not installed -- row shows n/a"
fi
if bench_optional_tool pmccabe pmccabe; then
	HAVE_PMCCABE=1
	echo "pmccabe: $(pmccabe -V 2>&1 | head -n 1 | sed 's/^@(#) *//') default mode (per-function complexity, statements, lines) over the same files"
else
	echo "pmccabe: NOTE: not installed -- row shows n/a"
fi
echo

# kdl_probe NAME ARGS...: one run with output captured; returns 0 if the report is usable.
kdl_probe() {
	local name=$1
	shift
	local out=$WORK/probe-$name.out rc
	./kdl "$@" "${FILES[@]}" </dev/null >"$out" 2>&1
	rc=$?
	if [ "$rc" -ne 0 ]; then
		echo "note: kdl${*:+ $*} exited with status $rc: $(grep -v -m 2 '^[[:space:]]*$' "$out" | sed 's/^[[:space:]]*//' | paste -sd ' ')"
		return 1
	fi
	if grep -qiE 'not (yet )?(available|implemented|supported)' "$out"; then
		echo "note: kdl${*:+ $*} says: $(grep -iE -m1 'not (yet )?(available|implemented|supported)' "$out")"
		return 1
	fi
	return 0
}

declare -A WALL RSS
NAMES=()

record() { # record NAME  (after bench_run)
	NAMES+=("$1")
	if [ "$BENCH_RC" -eq 0 ]; then
		WALL[$1]=$BENCH_WALL
		RSS[$1]=$BENCH_RSS
	else
		echo "note: '$1' exited with status $BENCH_RC; shown as n/a (see stderr below)"
		[ -s "${BENCH_ERR:-}" ] && sed -n '1,3s/^/  /p' "$BENCH_ERR"
		WALL[$1]=n/a
		RSS[$1]=n/a
	fi
}
skip() { # skip NAME
	NAMES+=("$1")
	WALL[$1]=n/a
	RSS[$1]=n/a
}

echo "timing cat ..."
BENCH_ERR=$WORK/cat.err bench_run "$RUNS" cat "${FILES[@]}"
BENCH_ERR=$WORK/cat.err record "cat (read baseline)"

ROW_KDL="kdl <files>"
ROW_KDL_FC="kdl -f -c <files>"
if [ "$KDL_OK" = 1 ]; then
	echo "timing kdl ..."
	if kdl_probe default; then
		echo "kdl default output (summary part):"
		if grep -q 'Project Analysis' "$WORK/probe-default.out"; then
			sed -n '/Project Analysis/,$p' "$WORK/probe-default.out" | grep -v '^[[:space:]]*$' | head -n 12 | sed 's/^/  | /'
		else
			tail -n 12 "$WORK/probe-default.out" | sed 's/^/  | /'
		fi
		BENCH_ERR=$WORK/kdl.err bench_run "$RUNS" ./kdl "${FILES[@]}" </dev/null
		BENCH_ERR=$WORK/kdl.err record "$ROW_KDL"
	else
		skip "$ROW_KDL"
	fi
	[ -f "$RUNDIR/kdl.cfg" ] && echo "(kdl.cfg present beside the kdl copy)"
	echo "timing kdl -f -c ..."
	if kdl_probe fc -f -c; then
		BENCH_ERR=$WORK/kdl-fc.err bench_run "$RUNS" ./kdl -f -c "${FILES[@]}" </dev/null
		BENCH_ERR=$WORK/kdl-fc.err record "$ROW_KDL_FC"
	else
		skip "$ROW_KDL_FC"
	fi
else
	skip "$ROW_KDL"
	skip "$ROW_KDL_FC"
fi

if [ "$HAVE_CLOC" = 1 ]; then
	echo "timing cloc ..."
	cloc "${CLOC_ARGS[@]}" >"$WORK/cloc.out" 2>&1
	echo "cloc summary:"
	grep -E '^(Language|C |C/C\+\+|SUM)' "$WORK/cloc.out" | sed 's/^/  | /'
	BENCH_ERR=$WORK/cloc.err bench_run "$RUNS" cloc "${CLOC_ARGS[@]}"
	BENCH_ERR=$WORK/cloc.err record "cloc --processes=0"
else
	skip "cloc --processes=0"
fi

if [ "$HAVE_PMCCABE" = 1 ]; then
	echo "timing pmccabe ..."
	pmccabe "${PMCCABE_ARGS[@]}" "${FILES[@]}" >"$WORK/pmccabe.out" 2>"$WORK/pmccabe.probe.err"
	rc=$?
	echo "pmccabe: $(wc -l <"$WORK/pmccabe.out") function lines, $(grep -cE ', line [0-9]+:' "$WORK/pmccabe.probe.err") parse complaints on stderr, exit status $rc"
	BENCH_ERR=$WORK/pmccabe.err bench_run "$RUNS" pmccabe "${PMCCABE_ARGS[@]}" "${FILES[@]}"
	BENCH_ERR=$WORK/pmccabe.err record "pmccabe"
else
	skip "pmccabe"
fi

echo
BASE=${WALL[$ROW_KDL]}
bench_header
for name in "${NAMES[@]}"; do
	bench_row "$name" "${WALL[$name]}" "${RSS[$name]}" "$BASE"
done
if [ "$BASE" = n/a ]; then
	echo
	echo "note: no usable kdl default run, so the ratio column is n/a."
fi
exit 0
