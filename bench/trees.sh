#!/usr/bin/env bash
# Time kdl against pmccabe, complexity and cloc on whole source trees, walked by kdl itself:
# the Linux 6.1 kernel's fs/ directory, the whole kernel tree, and the OpenJDK 17 library sources.
#
# Usage: bench/trees.sh [path/to/kdl] [runs] [big-runs]
#   path/to/kdl  default: build/kdl relative to the repository root
#   runs         timed runs per tool on linux/fs and the JDK (default 3)
#   big-runs     timed runs per tool on the whole kernel tree (default 1)
#
# Environment: KDL_TREES picks the corpora (default "fs linux jdk"); KDL_JDK_TREE is the unpacked
# JDK sources (default $KDL_BENCH_DIR/jdk, unpacked from openjdk-17-source's src.zip when missing);
# KDL_TREES_TIMEOUT limits one run in seconds (default 3600). A missing tool or corpus shows as
# n/a or is skipped with a note; the script still exits 0.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() {
	sed -n '2,14s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
}

case "${1:-}" in
-h | --help)
	usage
	exit 0
	;;
esac

KDL=$(bench_kdl_path "${1:-}")
RUNS=${2:-3}
BIG_RUNS=${3:-1}
for n in "$RUNS" "$BIG_RUNS"; do
	case "$n" in
	'' | *[!0-9]* | 0)
		bench_log "runs must be positive integers, got '$n'"
		usage >&2
		exit 2
		;;
	esac
done
TREES=${KDL_TREES:-fs linux jdk}
TIMEOUT=${KDL_TREES_TIMEOUT:-3600}

bench_need_tools || {
	bench_log "cannot run without $TIME_BIN"
	exit 1
}

mkdir -p "$KDL_BENCH_DIR"
WORK=$(mktemp -d "$KDL_BENCH_DIR/trees.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT

# --- corpora -------------------------------------------------------------------------------
HAVE_LINUX=0 HAVE_JDK=0
case " $TREES " in *" fs "* | *" linux "*)
	if bench_ensure_corpus; then HAVE_LINUX=1; else bench_log "kernel corpus not available at $KDL_KERNEL_TREE"; fi
	;;
esac
case " $TREES " in *" jdk "*)
	if jdk_ensure; then HAVE_JDK=1; else bench_log "JDK sources not available at $KDL_JDK_TREE"; fi
	;;
esac

# Every tool runs with RUNDIR as its working directory and gets relative names (linux/..., jdk/...)
# through symlinks to the trees: kdl reads an argument that starts with '/' as a switch.
RUNDIR=$WORK/kdl-home
mkdir -p "$RUNDIR"
[ "$HAVE_LINUX" = 1 ] && ln -s "$KDL_KERNEL_TREE" "$RUNDIR/linux"
[ "$HAVE_JDK" = 1 ] && ln -s "$KDL_JDK_TREE" "$RUNDIR/jdk"
cd "$RUNDIR" || exit 1

KDL_OK=0
if [ -x "$KDL" ] && [ -f "$KDL" ]; then
	cp "$KDL" "$RUNDIR/kdl"
	KDL_OK=1
fi
HAVE_PMCCABE=0 HAVE_COMPLEXITY=0 HAVE_CLOC=0
bench_optional_tool pmccabe pmccabe && HAVE_PMCCABE=1
bench_optional_tool complexity complexity && HAVE_COMPLEXITY=1
bench_optional_tool cloc cloc && HAVE_CLOC=1

echo "date:       $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine:    $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(uname -sr)"
echo "load:       $(cut -d ' ' -f 1-3 /proc/loadavg) (1, 5, 15 min load average at start)"
echo "runs:       $RUNS timed runs per tool (linux/fs, jdk), $BIG_RUNS on the whole kernel tree; median wall, median peak RSS"
if [ "$KDL_OK" = 1 ]; then
	echo "kdl:        $KDL (run as a copy in $RUNDIR, cwd = that directory)"
else
	echo "kdl:        NOTE: no kdl binary at $KDL -- kdl rows show n/a (build it with 'make' first)"
fi
if [ "$HAVE_PMCCABE" = 1 ]; then
	echo "pmccabe:    $(pmccabe -V 2>&1 | head -n 1 | sed 's/^@(#) *//'); default mode, files from find via xargs"
else
	echo "pmccabe:    NOTE: not installed -- rows show n/a"
fi
if [ "$HAVE_COMPLEXITY" = 1 ]; then
	echo "complexity: $(complexity --version 2>&1 | head -n 1); --threshold=0 --histogram, file list on stdin (one process)"
else
	echo "complexity: NOTE: not installed -- rows show n/a"
fi
if [ "$HAVE_CLOC" = 1 ]; then
	echo "cloc:       $(cloc --version 2>/dev/null); --quiet --processes=0 --include-ext=EXT DIR (single process)"
else
	echo "cloc:       NOTE: not installed -- rows show n/a"
fi

# --- running -------------------------------------------------------------------------------
# tree_run RUNS STDIN CMD [ARGS...]
# Like bench_run, but without a warm-up run of its own (each corpus is read once beforehand, so
# the page cache is hot for every tool) and with stdin taken from STDIN. Each run is limited to
# $TIMEOUT seconds. Sets BENCH_WALL, BENCH_RSS (KiB) and BENCH_RC (last non-zero exit status).
tree_run() {
	local runs=$1 in=$2
	shift 2
	local err=${BENCH_ERR:-/dev/null}
	local tf walls rsss i t0 t1 rc line e m
	tf=$(mktemp) || return 1
	walls=() rsss=()
	BENCH_RC=0
	for ((i = 1; i <= runs; i++)); do
		t0=$(bench_now)
		"$TIME_BIN" -o "$tf" -f '%e %M' timeout "$TIMEOUT" "$@" <"$in" >/dev/null 2>>"$err"
		rc=$?
		t1=$(bench_now)
		[ "$rc" -ne 0 ] && BENCH_RC=$rc
		line=$(tail -n 1 "$tf")
		e=${line%% *}
		m=${line##* }
		if [ -n "$t0" ] && [ -n "$t1" ]; then
			walls+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f\n", b - a }')")
		else
			walls+=("$e")
		fi
		rsss+=("$m")
		[ "${BENCH_VERBOSE:-0}" = 1 ] && bench_log "  run $i: wall ${walls[-1]} s (time: $e s), rss $m KiB, rc $rc"
	done
	rm -f "$tf"
	BENCH_WALL=$(printf '%s\n' "${walls[@]}" | bench_median)
	BENCH_RSS=$(printf '%s\n' "${rsss[@]}" | bench_median)
	return 0
}

declare -A WALL RSS RC
NAMES=()
record() { # record NAME  (after tree_run)
	NAMES+=("$1")
	WALL[$1]=$BENCH_WALL
	RSS[$1]=$BENCH_RSS
	RC[$1]=$BENCH_RC
}
skip() { # skip NAME [WHY]
	NAMES+=("$1")
	WALL[$1]=n/a
	RSS[$1]=n/a
	RC[$1]=${2:--}
}

# kdl_probe OUT ARGS...: one run of kdl with ARGS, its report summarised into OUT (kdl's file
# count, and any "not available" line). Returns 0 if the report is usable.
kdl_probe() {
	local out=$1
	shift
	local rc
	./kdl "$@" </dev/null 2>"$out.err" | awk '
		/Project Analysis For [0-9]+ Files/ { for (i = 1; i <= NF; i++) if ($i == "For") files = $(i + 1) }
		tolower($0) ~ /not (yet )?(available|implemented|supported)/ && !na { na = $0 }
		END { print "files " (files == "" ? "?" : files); if (na != "") print "na " na }' >"$out"
	rc=${PIPESTATUS[0]}
	echo "rc $rc" >>"$out"
	[ "$rc" -eq 0 ] && ! grep -q '^na ' "$out"
}

print_table() { # print_table CORPUS BASE_ROW
	local corpus=$1 base=$2 name wall rss rc w r ratio
	local basewall=${WALL[$base]:-n/a}
	printf '%-40s %10s %9s %16s %6s\n' "tool ($corpus)" "median s" "peak MiB" "ratio to -f -c" "exit"
	printf '%-40s %10s %9s %16s %6s\n' "----------------------------------------" "----------" "---------" "----------------" "------"
	for name in "${NAMES[@]}"; do
		case "$name" in "$corpus|"*) ;; *) continue ;; esac
		wall=${WALL[$name]} rss=${RSS[$name]} rc=${RC[$name]}
		if [ "$wall" = n/a ]; then w=n/a; else w=$(awk -v x="$wall" 'BEGIN { printf "%.3f", x }'); fi
		if [ "$rss" = n/a ]; then r=n/a; else r=$(awk -v x="$rss" 'BEGIN { printf "%.1f", x / 1024 }'); fi
		if [ "$wall" = n/a ] || [ "$basewall" = n/a ]; then
			ratio=n/a
		else
			ratio=$(awk -v a="$wall" -v b="$basewall" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "n/a" }')
		fi
		printf '%-40s %10s %9s %16s %6s\n' "${name#*|}" "$w" "$r" "$ratio" "$rc"
	done
}

# pmccabe_crashers LIST: prints the files of LIST on which pmccabe dies from a signal. Runs
# pmccabe over batches of 500 files, then file by file over the batches that crashed.
pmccabe_crashers() {
	# shellcheck disable=SC2016  # expanded by the inner shell
	xargs -d '\n' -a "$1" -n 500 sh -c 'pmccabe "$@" >/dev/null 2>&1; [ $? -ge 128 ] && printf "%s\n" "$@"; exit 0' sh |
		while IFS= read -r f; do
			pmccabe "$f" >/dev/null 2>&1
			[ $? -ge 128 ] && printf '%s\n' "$f"
		done
}

# bench_tree CORPUS DIR EXTS RUNS
bench_tree() {
	local corpus=$1 dir=$2 exts=$3 runs=$4
	local list=$WORK/$corpus.files names=() e nfiles nbytes p
	local tag=$corpus
	echo
	echo "=== $corpus: $dir (kdl -r $exts $dir) ==="
	for e in ${exts//,/ }; do
		[ ${#names[@]} -gt 0 ] && names+=(-o)
		names+=(-name "*.$e")
	done
	# -xtype f: regular files and symlinks to them, the set that kdl -r walks
	find "$dir/" -xtype f \( "${names[@]}" \) | LC_ALL=C sort >"$list"
	nfiles=$(wc -l <"$list")
	if [ "$nfiles" -eq 0 ]; then
		echo "note: no *.{$exts} files under $dir -- skipped"
		return
	fi
	# Read every file once so that all tools start with a hot page cache; time it as the floor.
	xargs -d '\n' -a "$list" cat >/dev/null 2>&1
	nbytes=$(xargs -d '\n' -a "$list" cat 2>/dev/null | wc -c)
	echo "files: $nfiles *.{$exts} files (find -xtype f), $nbytes bytes ($(awk -v b="$nbytes" 'BEGIN { printf "%.1f", b / 1048576 }') MiB)"
	BENCH_ERR=$WORK/$tag-cat.err tree_run "$runs" /dev/null xargs -d '\n' -a "$list" cat
	record "$tag|cat <files> (read floor)"

	local r_def="kdl -r $exts $dir" r_fc="kdl -f -c -r $exts $dir" r_fco="kdl -f -c -o -r $exts $dir"
	if [ "$KDL_OK" = 1 ]; then
		local args row
		for args in "" "-f -c" "-f -c -o"; do
			case "$args" in "") row=$r_def ;; "-f -c") row=$r_fc ;; *) row=$r_fco ;; esac
			p=$WORK/$tag-probe-${args// /}
			# shellcheck disable=SC2086  # split the options on purpose
			if kdl_probe "$p" $args -r "$exts" "$dir"; then
				echo "kdl${args:+ $args}: $(awk '$1 == "files" { print $2 }' "$p") files analysed"
				# shellcheck disable=SC2086
				BENCH_ERR=$WORK/$tag-kdl${args// /}.err tree_run "$runs" /dev/null ./kdl $args -r "$exts" "$dir"
				record "$tag|$row"
			else
				echo "note: kdl${args:+ $args} not usable here (exit $(awk '$1 == "rc" { print $2 }' "$p")): $(sed -n 's/^na *//p' "$p") $(grep -v -m 2 '^[[:space:]]*$' "$p.err" | paste -sd ' ')"
				skip "$tag|$row" "$(awk '$1 == "rc" { print $2 }' "$p")"
			fi
		done
	else
		skip "$tag|$r_def"
		skip "$tag|$r_fc"
		skip "$tag|$r_fco"
	fi

	case ",$exts," in
	*,c,* | *,h,*)
		if [ "$HAVE_PMCCABE" = 1 ]; then
			# pmccabe crashes on a few kernel files, and xargs stops at a crash: leave those
			# files out of pmccabe's list (and say which they are).
			local plist=$WORK/$tag-pmccabe.files crashed=$WORK/$tag-pmccabe.crashed prow="pmccabe <files> (xargs)"
			pmccabe_crashers "$list" >"$crashed" 2>/dev/null
			if [ -s "$crashed" ]; then
				grep -vxF -f "$crashed" "$list" >"$plist"
				prow="pmccabe <files> (xargs, $(wc -l <"$crashed") left out)"
				echo "pmccabe: dies from a signal on $(wc -l <"$crashed") files, left out of its list:"
				paste -sd ' ' "$crashed" | fold -s -w 96 | sed 's/^/  /'
			else
				cp "$list" "$plist"
			fi
			BENCH_ERR=$WORK/$tag-pmccabe.err tree_run "$runs" /dev/null xargs -d '\n' -a "$plist" pmccabe
			record "$tag|$prow"
			echo "pmccabe: $(grep -cE ', line [0-9]+:' "$WORK/$tag-pmccabe.err") parse complaints on stderr over $runs run(s)"
		else
			skip "$tag|pmccabe <files> (xargs)"
		fi
		if [ "$HAVE_COMPLEXITY" = 1 ]; then
			BENCH_ERR=$WORK/$tag-complexity.err tree_run "$runs" "$list" complexity --threshold=0 --histogram
			record "$tag|complexity --threshold=0 --histogram"
			complexity --threshold=0 --histogram <"$list" 2>/dev/null | grep -E '^(Scored procedure|Unscored)' | sed 's/^/complexity: /'
		else
			skip "$tag|complexity --threshold=0 --histogram"
		fi
		;;
	esac

	if [ "$HAVE_CLOC" = 1 ]; then
		BENCH_ERR=$WORK/$tag-cloc.err tree_run "$runs" /dev/null cloc --quiet --processes=0 --include-ext="$exts" "$dir/"
		record "$tag|cloc --quiet --include-ext=$exts"
	else
		skip "$tag|cloc --quiet --include-ext=$exts"
	fi

	if [ "$KDL_OK" = 1 ]; then
		# The notice run: its exit status is the notice count (255 when above 255).
		BENCH_ERR=$WORK/$tag-kdlnotice.err tree_run 1 /dev/null ./kdl -f -c -o -n -r "$exts" "$dir"
		record "$tag|kdl -f -c -o -n -r $exts $dir (1 run)"
	fi

	echo
	print_table "$tag" "$tag|$r_fc"
}

for t in $TREES; do
	case "$t" in
	fs)
		if [ "$HAVE_LINUX" = 1 ]; then bench_tree fs linux/fs c,h "$RUNS"; else echo "note: linux/fs skipped (no kernel tree)"; fi
		;;
	linux)
		if [ "$HAVE_LINUX" = 1 ]; then bench_tree linux linux c,h "$BIG_RUNS"; else echo "note: linux skipped (no kernel tree)"; fi
		;;
	jdk)
		if [ "$HAVE_JDK" = 1 ]; then bench_tree jdk jdk java "$RUNS"; else echo "note: jdk skipped (no JDK sources)"; fi
		;;
	*)
		echo "note: unknown corpus '$t' (known: fs linux jdk)"
		;;
	esac
done
echo
echo "load at end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "exit: the exit status of the last run that failed, else 0. kdl -n exits with its notice"
echo "count (255 when above 255); complexity exits 4 when a procedure scores above its default"
echo "'horrid' threshold; xargs exits 123 when pmccabe exits 1..125 in one of its batches;"
echo "124 is a run stopped by timeout after $TIMEOUT s (KDL_TREES_TIMEOUT)."
exit 0
