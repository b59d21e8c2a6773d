#!/usr/bin/env bash
# Sanity checks of the function and class analysis over the OpenJDK 17 java.base sources.
#
# Usage: bench/jdk_checks.sh [path/to/kdl] [module]
#   path/to/kdl  default: build/kdl relative to the repository root
#   module       default: java.base (a directory of the unpacked JDK sources)
#
# Runs "kdl -f -c -o -r java jdk/<module>" from a scratch directory holding a symlink "jdk" to
# the JDK sources (common.sh: KDL_JDK_TREE, unpacked from openjdk-17-source when missing) and
# reads its per-file blocks: the function names (wrapped names joined), and every LOC line of a
# function, class or file. It prints the number of functions, the functions whose last name part
# is a statement keyword (if, for, while, switch, catch, do, else, try, return: never a method
# name in Java) and the LOC lines whose lLOC is negative, listing the first few of each.
# Exits 0 unless kdl or the corpus is missing.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case "${1:-}" in
-h | --help)
	sed -n '2,13s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
	exit 0
	;;
esac

KDL=$(bench_kdl_path "${1:-}")
MODULE=${2:-java.base}

if [ ! -x "$KDL" ]; then
	bench_log "no kdl binary at $KDL (build it first)"
	exit 1
fi
jdk_ensure || {
	bench_log "JDK sources not available at $KDL_JDK_TREE"
	exit 1
}
if [ ! -d "$KDL_JDK_TREE/$MODULE" ]; then
	bench_log "no module $MODULE in $KDL_JDK_TREE"
	exit 1
fi

mkdir -p "$KDL_BENCH_DIR"
WORK=$(mktemp -d "$KDL_BENCH_DIR/jdkchecks.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT

RUNDIR=$WORK/kdl-home
mkdir -p "$RUNDIR"
ln -s "$KDL_JDK_TREE" "$RUNDIR/jdk"
cp "$KDL" "$RUNDIR/kdl"
cd "$RUNDIR" || exit 1
DIR=jdk/$MODULE

./kdl -f -c -o -r java "$DIR" </dev/null >"$WORK/kdl.out" 2>"$WORK/kdl.err"
KDL_RC=$?

# Function names of the per-file blocks, a wrapped name continuing on lines indented by 12.
awk '
	function flush() { if (have) print name; have = 0 }
	/~~ Project Analysis For / { exit }
	/^  File: / { flush(); file = substr($0, 9); next }
	/^  Function: / { flush(); have = 1; name = substr($0, 13); next }
	have && /^            [^ ]/ { name = name substr($0, 13); next }
	{ flush() }
' "$WORK/kdl.out" >"$WORK/names"
grep -E '(^|[.:])(if|for|while|switch|catch|do|else|try|return)$' "$WORK/names" >"$WORK/keyword.names"
grep -nE '^  LOC .* lLOC +-[0-9]' "$WORK/kdl.out" >"$WORK/negative"

echo "module:  $KDL_JDK_TREE/$MODULE, passed as $DIR"
echo "kdl:     $KDL -f -c -o -r java $DIR (exit status $KDL_RC)"
echo "files:   $(grep -c '^  File: ' "$WORK/kdl.out")"
echo
printf '%-44s %7d\n' "functions" "$(wc -l <"$WORK/names")"
printf '%-44s %7d\n' "functions named like a statement keyword" "$(wc -l <"$WORK/keyword.names")"
printf '%-44s %7d\n' "LOC lines with a negative lLOC" "$(wc -l <"$WORK/negative")"
if [ -s "$WORK/keyword.names" ]; then
	echo
	echo "functions named like a statement keyword (first 10):"
	head -n 10 "$WORK/keyword.names" | sed 's/^/  /'
fi
if [ -s "$WORK/negative" ]; then
	echo
	echo "negative lLOC (report line: LOC line, first 10):"
	head -n 10 "$WORK/negative" | sed 's/^/  /'
fi
exit 0
