#!/usr/bin/env bash
# Compare the functions kdl finds in one kernel C file with those ctags finds.
#
# Usage: bench/functions_vs_ctags.sh [path/to/kdl] [file under the kernel tree]
#   path/to/kdl  default: build/kdl relative to the repository root
#   file         default: fs/dcache.c (any C file of the Linux 6.1 tree, relative to its root)
#
# kdl runs as "kdl -f linux/<file>" from a scratch directory holding a symlink "linux" to the
# kernel tree; the names are taken from its per-file "Function:" lines (the project report that
# repeats them is cut off). ctags runs as "ctags -x --c-kinds=f" on the same file. Both name
# lists are compared as multisets: the script prints the counts and every name found by one side
# only, the ctags-only names with their line, the kdl-only names with the first line of the file
# that holds the name before a '('. Exits 0 unless a tool or the corpus is missing.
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
SRC=${2:-fs/dcache.c}

if [ ! -x "$KDL" ]; then
	bench_log "no kdl binary at $KDL (build it first)"
	exit 1
fi
if ! bench_optional_tool ctags universal-ctags; then
	bench_log "ctags is not installed (apt-get install universal-ctags)"
	exit 1
fi
bench_ensure_corpus || {
	bench_log "kernel corpus not available at $KDL_KERNEL_TREE"
	exit 1
}
if [ ! -f "$KDL_KERNEL_TREE/$SRC" ]; then
	bench_log "no file $SRC in $KDL_KERNEL_TREE"
	exit 1
fi

mkdir -p "$KDL_BENCH_DIR"
WORK=$(mktemp -d "$KDL_BENCH_DIR/ctags.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT

RUNDIR=$WORK/kdl-home
mkdir -p "$RUNDIR"
ln -s "$KDL_KERNEL_TREE" "$RUNDIR/linux"
cp "$KDL" "$RUNDIR/kdl"
cd "$RUNDIR" || exit 1
FILE=linux/$SRC

./kdl -f "$FILE" </dev/null >"$WORK/kdl.out" 2>&1
KDL_RC=$?

# Per-file "Function:" lines up to the project banner; a wrapped name continues on lines
# indented by 12 blanks.
# An empty name (a function whose name was rejected down to nothing) shows as "(empty)".
awk '
	function flush() { if (have) print (name == "" ? "(empty)" : name); have = 0; name = "" }
	/~~ Project Analysis For / { exit }
	/^  Function: / { flush(); have = 1; name = substr($0, 13); next }
	have && /^            [^ ]/ { name = name substr($0, 13); next }
	{ flush() }
	END { flush() }
' "$WORK/kdl.out" | LC_ALL=C sort >"$WORK/kdl.names"

ctags -x --c-kinds=f "$FILE" 2>"$WORK/ctags.err" >"$WORK/ctags.out"
awk '{ print $1 }' "$WORK/ctags.out" | LC_ALL=C sort >"$WORK/ctags.names"

LC_ALL=C comm -23 "$WORK/kdl.names" "$WORK/ctags.names" >"$WORK/kdl.only"
LC_ALL=C comm -13 "$WORK/kdl.names" "$WORK/ctags.names" >"$WORK/ctags.only"
LC_ALL=C comm -12 "$WORK/kdl.names" "$WORK/ctags.names" >"$WORK/both"

echo "file:    $KDL_KERNEL_TREE/$SRC ($(wc -l <"$FILE") lines), passed as $FILE"
echo "kdl:     $KDL -f (exit status $KDL_RC)"
echo "ctags:   $(ctags --version | head -n 1) -x --c-kinds=f"
echo
printf '%-34s %6d\n' "functions found by kdl" "$(wc -l <"$WORK/kdl.names")"
printf '%-34s %6d\n' "functions found by ctags" "$(wc -l <"$WORK/ctags.names")"
printf '%-34s %6d\n' "found by both" "$(wc -l <"$WORK/both")"
printf '%-34s %6d\n' "found by kdl only" "$(wc -l <"$WORK/kdl.only")"
printf '%-34s %6d\n' "found by ctags only" "$(wc -l <"$WORK/ctags.only")"

echo
echo "kdl only (name, first line of the file holding 'name(' or 'name ('):"
while IFS= read -r name; do
	[ -n "$name" ] || continue
	hit=$(grep -n -m 1 -F -e "$name(" -e "$name (" "$FILE" | cut -c 1-100)
	printf '  %-32s %s\n' "$name" "${hit:-(not followed by a parenthesis in the file)}"
done <"$WORK/kdl.only"

echo
echo "ctags only (name, line, text):"
while IFS= read -r name; do
	[ -n "$name" ] || continue
	awk -v n="$name" '$1 == n { t = $0; sub(/^[^ ]+ +function +/, "", t); print "  " n "  " t; exit }' \
		"$WORK/ctags.out" | cut -c 1-120
done <"$WORK/ctags.only"
exit 0
