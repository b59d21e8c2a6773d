#!/usr/bin/env bash
# Compare the parameter counts kdl gives the functions of a kernel directory with the
# signatures ctags reads for the same functions.
#
# Usage: bench/params_vs_ctags.sh [path/to/kdl] [directory under the kernel tree] [shown]
#   path/to/kdl  default: build/kdl relative to the repository root
#   directory    default: fs (the Linux 6.1 fs/ tree, about 1,900 .c/.h files)
#   shown        default: 20, how many disagreements to list
#
# kdl runs as "kdl -f -c -r c,h linux/<directory>" from a scratch directory holding a symlink
# "linux" to the kernel tree; each function is taken from its per-file block: the file from the
# "File:" line, the name from the "Function:" line, the count from the "Param" field of the
# complexity line that follows. ctags runs as
# "ctags -f - --sort=no --excmd=number --fields=+S --kinds-C=f --kinds-C++=f" over the same
# files (the .h files are C++ to ctags, as they are to kdl); its count is the number of
# comma-separated entries of the signature outside nested brackets, with "()" and "(void)"
# counted as none (so "...", a place for more arguments, is one entry, as it is one more comma to
# kdl). A function is found by both when the same file holds the same name; the k-th function of
# a name in a file is paired with the k-th of the other tool. The script prints the counts, the
# share of paired functions whose parameter counts agree, the disagreements by kind and the first
# few of them. Exits 0 unless a tool or the corpus is missing.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case "${1:-}" in
-h | --help)
	sed -n '2,21s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
	exit 0
	;;
esac

KDL=$(bench_kdl_path "${1:-}")
SUBDIR=${2:-fs}
SHOWN=${3:-20}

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
if [ ! -d "$KDL_KERNEL_TREE/$SUBDIR" ]; then
	bench_log "no directory $SUBDIR in $KDL_KERNEL_TREE"
	exit 1
fi

mkdir -p "$KDL_BENCH_DIR"
WORK=$(mktemp -d "$KDL_BENCH_DIR/params.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT

RUNDIR=$WORK/kdl-home
mkdir -p "$RUNDIR"
ln -s "$KDL_KERNEL_TREE" "$RUNDIR/linux"
cp "$KDL" "$RUNDIR/kdl"
cd "$RUNDIR" || exit 1
DIR=linux/$SUBDIR

./kdl -f -c -r c,h "$DIR" </dev/null >"$WORK/kdl.out" 2>"$WORK/kdl.err"
KDL_RC=$?

# kdl: "file<TAB>name<TAB>params", one line per function, in file order, the file relative to
# the kernel tree (kdl names it by its full path). A wrapped name continues on lines indented by
# 12 blanks.
awk -v tree="$KDL_KERNEL_TREE/" '
	function flush() { if (have) print file "\t" name "\t" params; have = 0; name = ""; params = "" }
	/~~ Project Analysis For / { exit }
	/^  File: / {
		flush(); file = substr($0, 9)
		if (index(file, tree) == 1) file = substr(file, length(tree) + 1)
		sub(/^linux\//, "", file)
		next
	}
	/^  Function: / { flush(); have = 1; name = substr($0, 13); wrapping = 1; next }
	have && wrapping && /^            [^ ]/ { name = name substr($0, 13); next }
	have && /^  Complexity   Param / { params = $3; wrapping = 0; next }
	{ wrapping = 0 }
	END { flush() }
' "$WORK/kdl.out" | awk -F '\t' '$3 != ""' >"$WORK/kdl.tsv"

# ctags: the same three columns (the count from the signature) and the line and signature.
find "$DIR" -xtype f \( -name '*.c' -o -name '*.h' \) | LC_ALL=C sort >"$WORK/files"
ctags -f - --sort=no --excmd=number --fields=+S --kinds-C=f --kinds-C++=f -L "$WORK/files" \
	2>"$WORK/ctags.err" | awk -F '\t' '
	function count(sig,    body, depth, i, c, n) {
		body = substr(sig, 2, length(sig) - 2)
		gsub(/^[ \t]+|[ \t]+$/, "", body)
		if (body == "" || body == "void") return 0
		n = 1; depth = 0
		for (i = 1; i <= length(body); i++) {
			c = substr(body, i, 1)
			if (c == "(" || c == "[" || c == "<" || c == "{") depth++
			else if (c == ")" || c == "]" || c == ">" || c == "}") depth--
			else if (c == "," && depth == 0) n++
		}
		return n
	}
	{
		sig = ""
		for (i = 4; i <= NF; i++) if ($i ~ /^signature:/) sig = substr($i, 11)
		if (sig == "") next
		line = $3; sub(/;".*/, "", line)
		file = $2; sub(/^linux\//, "", file)
		print file "\t" $1 "\t" count(sig) "\t" line "\t" sig
	}
' >"$WORK/ctags.tsv"

# Pair the k-th function of a name in a file with the k-th of the other tool.
awk -F '\t' -v shown="$SHOWN" -v out="$WORK" '
	FNR == 1 { side++ }
	side == 1 { k = $1 SUBSEP $2; n = ++kn[k]; kdl[k, n] = $3; kdl_total++; next }
	side == 2 {
		k = $1 SUBSEP $2; n = ++cn[k]; ctags_total++
		if (!((k, n) in kdl)) next
		both++
		if (kdl[k, n] == $3) { agree++; next }
		if (kdl[k, n] < $3) fewer++; else more++
		if ($5 ~ /\.\.\./) varargs++
		if (listed < shown) {
			printf "  %s:%s  %s  kdl %s, ctags %s  %s\n", $1, $4, $2, kdl[k, n], $3, substr($5, 1, 70) > (out "/listed")
			listed++
		}
	}
	END {
		printf "%-44s %7d\n", "functions found by kdl", kdl_total
		printf "%-44s %7d\n", "functions with a signature found by ctags", ctags_total
		printf "%-44s %7d\n", "found by both (same file and name)", both
		printf "%-44s %7d  (%.1f %%)\n", "parameter counts agree", agree, both ? 100 * agree / both : 0
		printf "%-44s %7d\n", "kdl counts fewer than ctags", fewer
		printf "%-44s %7d\n", "kdl counts more than ctags", more
		printf "%-44s %7d\n", "disagreements with \"...\" in the signature", varargs
	}
' "$WORK/kdl.tsv" "$WORK/ctags.tsv" >"$WORK/summary"

echo "tree:    $KDL_KERNEL_TREE/$SUBDIR, passed as $DIR ($(wc -l <"$WORK/files") .c/.h files)"
echo "kdl:     $KDL -f -c -r c,h $DIR (exit status $KDL_RC)"
echo "ctags:   $(ctags --version | head -n 1)"
echo
cat "$WORK/summary"
echo
echo "first disagreements (file:line  name  counts  ctags signature):"
if [ -s "$WORK/listed" ]; then cat "$WORK/listed"; else echo "  none"; fi
exit 0
