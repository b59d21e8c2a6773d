#!/usr/bin/env bash
# compare_outputs.sh: runs two kdl commands over real trees with the same options and compares
# their reports byte for byte (standard output, standard error and exit status).
#
#   bench/compare_outputs.sh [-t "TREES"] [-s "SET;SET;..."] [-w] A B
#
# A and B are each a kdl binary, optionally preceded by VAR=value words that are set for its
# runs, e.g. an older build against this one:
#   bench/compare_outputs.sh /tmp/old/kdl build/kdl
# or one thread against the default:
#   bench/compare_outputs.sh "KDL_THREADS=1 build/kdl" build/kdl
#
#   -t TREES  space-separated corpora (default "fs jdk boost"):
#             fs     Linux fs/            -r c,h
#             linux  the whole kernel     -r c,h
#             jdk    the JDK's java.base  -r java
#             boost  /usr/include/boost   -r hpp,h,ipp
#             DIR:EXT any other directory, walked with -r EXT (e.g. /tmp/cases:c,h,java)
#   -s SETS   option sets separated by ';' (default: the five below; "" is the default run)
#   -w        also the wider sets below (listings, notice lists, -d display, sorting, keys)
#
# Each binary is copied into its own scratch directory, so that each finds or creates a default
# kdl.cfg beside itself; both run from one directory holding the corpus links, so file names in
# the reports are the same. The clock is frozen with faketime (file times are not faked), so the
# run date is the same on both sides and nothing is masked.
# Exit status: 0 when every report is identical, 1 on a difference, 2 on a usage or setup error.
# KDL_BENCH_KEEP=1 keeps the scratch directory (the differing outputs are kept in any case).

set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

TREES="fs jdk boost"
SETS=";-f -c -o -n;-H -f -c -o;-A -f -Ta;-v -a -e"
WIDE_SETS="-n -Ns;-f -c -n -k2;-m -n;-o -n -i;-Ta;-f -n -Nv;-H -n -m -v;-d;-H -d;-A -f -c -o -n"
wide=0
while getopts "t:s:w" opt; do
	case $opt in
	t) TREES=$OPTARG ;;
	s) SETS=$OPTARG ;;
	w) wide=1 ;;
	*) exit 2 ;;
	esac
done
shift $((OPTIND - 1))
if [ $# -ne 2 ]; then
	echo "usage: $0 [-t TREES] [-s SETS] [-w] A B" >&2
	exit 2
fi
[ "$wide" = 1 ] && SETS="$SETS;$WIDE_SETS"
if ! command -v faketime >/dev/null 2>&1; then
	bench_apt_install faketime >/dev/null || exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kdl-compare.XXXXXX") || exit 2
keep=${KDL_BENCH_KEEP:-0}
cleanup() { [ "$keep" = 1 ] || rm -rf "$scratch"; }
trap cleanup EXIT

# setup_side NAME SPEC: the side's environment words into ENV_<NAME>, its binary copied.
setup_side() {
	local name=$1 option_set=$2 words bin
	read -r -a words <<<"$option_set"
	bin=${words[-1]}
	unset 'words[-1]'
	if [ ! -x "$bin" ]; then
		echo "not an executable: $bin" >&2
		exit 2
	fi
	mkdir -p "$scratch/$name"
	cp "$bin" "$scratch/$name/kdl" || exit 2
	eval "ENV_$name=(\"\${words[@]}\")"
}
setup_side a "$1"
setup_side b "$2"

# tree_args TREE: the walk arguments of a corpus, its link made in the scratch directory.
tree_args() {
	case $1 in
	fs)
		bench_ensure_corpus || return 1
		ln -sfn "$KDL_KERNEL_TREE" "$scratch/linux"
		echo "-r c,h linux/fs"
		;;
	linux)
		bench_ensure_corpus || return 1
		ln -sfn "$KDL_KERNEL_TREE" "$scratch/linux"
		echo "-r c,h linux"
		;;
	jdk)
		jdk_ensure || return 1
		ln -sfn "$KDL_JDK_TREE" "$scratch/jdk"
		echo "-r java jdk/java.base"
		;;
	boost)
		[ -d /usr/include/boost ] || bench_apt_install libboost1.81-dev >/dev/null || return 1
		ln -sfn /usr/include/boost "$scratch/boost"
		echo "-r hpp,h,ipp boost"
		;;
	*:*)
		local dir=${1%:*}
		[ -d "$dir" ] || return 1
		ln -sfn "$(cd "$dir" && pwd)" "$scratch/tree"
		echo "-r ${1##*:} tree"
		;;
	*)
		echo "unknown tree: $1" >&2
		return 1
		;;
	esac
}

# run_side NAME OUT ARGS...: one run from the scratch directory; OUT.out, OUT.err, OUT.rc.
run_side() {
	local name=$1 out=$2
	shift 2
	local -n env_words="ENV_$name"
	(cd "$scratch" && env "${env_words[@]}" NO_FAKE_STAT=1 faketime -f '2026-01-02 03:04:05' \
		"$scratch/$name/kdl" "$@" </dev/null >"$out.out" 2>"$out.err")
	echo $? >"$out.rc"
}

status=0
IFS=';' read -r -a sets <<<"$SETS"
for tree in $TREES; do
	walk=$(tree_args "$tree") || {
		echo "skipped $tree: corpus not available" >&2
		status=2
		continue
	}
	for set in "${sets[@]}"; do
		# shellcheck disable=SC2086  # the option set and the walk are lists of words
		run_side a "$scratch/a.run" $set $walk
		# shellcheck disable=SC2086
		run_side b "$scratch/b.run" $set $walk
		label="$tree: kdl $set $walk"
		same=1
		for part in out err rc; do
			if ! cmp -s "$scratch/a.run.$part" "$scratch/b.run.$part"; then
				same=0
				kept=$(mktemp -d "${TMPDIR:-/tmp}/kdl-compare-diff.XXXXXX")
				for side in a b; do
					for p in out err rc; do cp "$scratch/$side.run.$p" "$kept/$side.$p"; done
				done
				echo "DIFFERENT $label ($part differs; both outputs kept in $kept)"
				cmp "$scratch/a.run.$part" "$scratch/b.run.$part" | head -n 1
				break
			fi
		done
		if [ "$same" = 1 ]; then
			printf 'same      %s (%s bytes, status %s)\n' "$label" \
				"$(stat -c %s "$scratch/a.run.out")" "$(cat "$scratch/a.run.rc")"
		else
			status=1
		fi
	done
done
exit $status
