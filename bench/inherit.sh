#!/usr/bin/env bash
# The inheritance tree on real trees and on a long synthetic chain.
#
# Usage: bench/inherit.sh [path/to/kdl] [runs]
#   path/to/kdl  default: build/kdl relative to the repository root
#   runs         default: 5 timed runs per row (after one untimed warm-up run)
#
# Corpora (Debian packages, installed when missing and running as root):
#   openjdk-17-source  java.base of its src.zip, unpacked to $KDL_BENCH_DIR/jdk/java.base
#                      (KDL_JDK_BASE overrides); walked with "-r java"
#   libboost1.81-dev   /usr/include/boost (KDL_BOOST_TREE overrides); walked with "-r hpp"
# For each corpus it times "kdl -o -r EXT DIR" and "kdl -o -i -r EXT DIR" (the same run with the
# tree) and prints the tree's class count. With valgrind installed it also counts the
# instructions of both runs (callgrind; independent of the machine's load), which is the figure
# to compare; KDL_INHERIT_CALLGRIND=0 skips it.
# Then it writes a chain of 100,000 classes, each deriving from the one before, once base first
# and once derived first (every class but the first then starts as a lost child), and times
# "-Tp" (the tree walked silently), "-Ti" (the tree printed: two blanks of indent a level, about
# 10 GB for the chain, written to /dev/null) and "-i" (with the class reports, whose re-sort by
# name scatters the chain). Exits 1 when kdl is missing, else 0.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case "${1:-}" in
-h | --help)
	sed -n '2,20s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
	exit 0
	;;
esac

KDL=$(bench_kdl_path "${1:-}")
RUNS=${2:-5}
JDK_BASE=${KDL_JDK_BASE:-$KDL_BENCH_DIR/jdk/java.base}
BOOST_TREE=${KDL_BOOST_TREE:-/usr/include/boost}
CHAIN_LENGTH=100000

if [ ! -x "$KDL" ]; then
	bench_log "no kdl binary at $KDL (build it first)"
	exit 1
fi
bench_need_tools || exit 1

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kdl-inherit.XXXXXX") || exit 1
trap 'rm -rf "$SCRATCH"' EXIT
# A private copy, so that the kdl.cfg it creates beside itself is its own.
cp "$KDL" "$SCRATCH/kdl"
KDL=$SCRATCH/kdl

ensure_jdk_base() {
	[ -d "$JDK_BASE" ] && return 0
	local zip
	zip=$(find /usr/lib/jvm/ -path '*17*/lib/src.zip' 2>/dev/null | head -n 1)
	if [ -z "$zip" ]; then
		bench_apt_install openjdk-17-source || return 1
		zip=$(find /usr/lib/jvm/ -path '*17*/lib/src.zip' 2>/dev/null | head -n 1)
		[ -n "$zip" ] || return 1
	fi
	bench_optional_tool unzip unzip || return 1
	mkdir -p "$(dirname "$JDK_BASE")" && unzip -q -o "$zip" 'java.base/*' -d "$(dirname "$JDK_BASE")"
	[ -d "$JDK_BASE" ]
}

ensure_boost() {
	[ -d "$BOOST_TREE" ] && return 0
	bench_apt_install libboost1.81-dev || return 1
	[ -d "$BOOST_TREE" ]
}

# instructions ARGS...: the instruction count of one kdl run under callgrind, or n/a.
instructions() {
	if [ "${KDL_INHERIT_CALLGRIND:-1}" = 0 ] || ! command -v valgrind >/dev/null 2>&1; then
		echo n/a
		return
	fi
	valgrind --tool=callgrind --callgrind-out-file=/dev/null "$KDL" "$@" 2>&1 >/dev/null |
		awk '/Collected :/ { print $NF; found = 1 } END { if (!found) print "n/a" }'
}

# tree_classes ARGS...: "Total Classes" of the tree a run prints.
tree_classes() {
	"$KDL" "$@" 2>/dev/null | awk -F: '/^  Total Classes        :/ { gsub(/ /, "", $2); print $2 }'
}

corpus_rows() {
	local name=$1 ext=$2 dir=$3
	local base base_instr instr
	printf '\n%s: %s (-r %s), tree of %s classes\n' "$name" "$dir" "$ext" \
		"$(tree_classes -o -i -r "$ext" "$dir")"
	bench_header
	bench_run "$RUNS" "$KDL" -o -r "$ext" "$dir"
	base=$BENCH_WALL
	bench_row "kdl -o -r $ext" "$BENCH_WALL" "$BENCH_RSS" "$base"
	bench_run "$RUNS" "$KDL" -o -i -r "$ext" "$dir"
	bench_row "kdl -o -i -r $ext" "$BENCH_WALL" "$BENCH_RSS" "$base"
	base_instr=$(instructions -o -r "$ext" "$dir")
	instr=$(instructions -o -i -r "$ext" "$dir")
	printf 'instructions: %s without -i, %s with -i' "$base_instr" "$instr"
	if [ "$base_instr" != n/a ] && [ "$instr" != n/a ]; then
		awk -v a="$base_instr" -v b="$instr" 'BEGIN { printf " (%+.1f%%)", (b - a) * 100 / a }'
	fi
	printf '\n'
}

cd "$SCRATCH" || exit 1
if ensure_jdk_base; then
	corpus_rows "JDK java.base" java "$JDK_BASE"
else
	bench_log "JDK java.base not available; skipped"
fi
if ensure_boost; then
	corpus_rows "Boost headers" hpp "$BOOST_TREE"
else
	bench_log "Boost headers not available; skipped"
fi

awk -v n="$CHAIN_LENGTH" 'BEGIN {
	print "class C0 {};" > "chain.cpp"
	for (i = 1; i < n; i++) printf "class C%d : public C%d {};\n", i, i - 1 > "chain.cpp"
	for (i = n - 1; i > 0; i--) printf "class C%d : public C%d {};\n", i, i - 1 > "reverse.cpp"
	print "class C0 {};" > "reverse.cpp"
}'
for file in chain.cpp reverse.cpp; do
	printf '\nChain of %d classes, %s (%s)\n' "$CHAIN_LENGTH" "$file" \
		"$([ "$file" = chain.cpp ] && echo "base first" || echo "derived first")"
	bench_header
	bench_run "$RUNS" "$KDL" -Tp "$file"
	base=$BENCH_WALL
	bench_row "kdl -Tp (silent walk)" "$BENCH_WALL" "$BENCH_RSS" "$base"
	bench_run "$RUNS" "$KDL" -Ti "$file"
	bench_row "kdl -Ti (tree to /dev/null)" "$BENCH_WALL" "$BENCH_RSS" "$base"
	bench_run "$RUNS" "$KDL" -i "$file"
	bench_row "kdl -i" "$BENCH_WALL" "$BENCH_RSS" "$base"
done
exit 0
