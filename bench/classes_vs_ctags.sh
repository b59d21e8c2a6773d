#!/usr/bin/env bash
# Class analysis over two large real trees, and class counts beside those of ctags.
#
# Usage: bench/classes_vs_ctags.sh [path/to/kdl] [timeout seconds]
#   path/to/kdl  default: build/kdl relative to the repository root
#   timeout      default: 600, the limit for each whole-tree run
#
# Corpora (Debian packages, installed when missing and running as root):
#   openjdk-17-source  its src.zip; java.base (about 3,100 files) is unpacked into
#                      $KDL_BENCH_DIR/jdk
#   libboost1.81-dev   a set of header directories of /usr/include/boost, copied into
#                      $KDL_BENCH_DIR/boost
# kdl runs from a private copy whose kdl.cfg adds "hpp" to the source extensions.
#
# First it runs "kdl -f -o -n -c -r <ext> <dir>" over each tree under a timeout and checks that the
# run ended on its own, that the report is complete (the File Summary counts every file found)
# and that the exit status fits the notice total of the report (the total; above 255 either 255
# or the total modulo 256); it prints the wall time. A run stopped by the limit of nested classes
# is reported with its file; every file of that tree is then run alone to list the files that
# reach the limit, and the other files are run together from a -F list.
# Then it runs kdl and ctags on a handful of single files and prints their class counts: kdl's
# class and interface begin markers of a "-f -o -n" run (without -f no function ever closes, so
# every class after the first function body would count as a class inside a function), kdl's
# class and interface records (Project Class and Interface Analysis of the same run), and the
# tags of "ctags -x --c++-kinds=c" or "--java-kinds=ci".
# Exits 1 when a tool or corpus is missing or a whole-tree run failed (a stop at the
# nested-class limit is reported, not counted as a failure), else 0.
set -u

# shellcheck source=bench/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case "${1:-}" in
-h | --help)
	sed -n '2,28s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
	exit 0
	;;
esac

KDL=$(bench_kdl_path "${1:-}")
LIMIT=${2:-600}

JDK_DIR=$KDL_BENCH_DIR/jdk
BOOST_DIR=$KDL_BENCH_DIR/boost
BOOST_PARTS="container smart_ptr optional variant2 intrusive move core type_traits"

if [ ! -x "$KDL" ]; then
	bench_log "no kdl binary at $KDL (build it first)"
	exit 1
fi
if ! bench_optional_tool ctags universal-ctags; then
	bench_log "ctags is not installed (apt-get install universal-ctags)"
	exit 1
fi
bench_optional_tool unzip unzip || {
	bench_log "unzip is not installed"
	exit 1
}
for pkg in openjdk-17-source libboost1.81-dev; do
	dpkg -s "$pkg" >/dev/null 2>&1 || bench_apt_install "$pkg" || exit 1
done

# The JDK sources of java.base.
if [ ! -d "$JDK_DIR/java.base/java/lang" ]; then
	zip=
	for z in /usr/lib/jvm/java-17-openjdk-*/lib/src.zip /usr/lib/jvm/openjdk-17/lib/src.zip; do
		[ -f "$z" ] && zip=$z && break
	done
	if [ -z "$zip" ]; then
		bench_log "no src.zip of openjdk-17-source found"
		exit 1
	fi
	mkdir -p "$JDK_DIR" && unzip -q -o "$zip" 'java.base/*' -d "$JDK_DIR" || exit 1
fi
# The Boost header set.
if [ ! -d "$BOOST_DIR/core" ]; then
	mkdir -p "$BOOST_DIR" || exit 1
	for part in $BOOST_PARTS; do
		cp -r "/usr/include/boost/$part" "$BOOST_DIR/" || exit 1
	done
fi

mkdir -p "$KDL_BENCH_DIR"
WORK=$(mktemp -d "$KDL_BENCH_DIR/classes.XXXXXX") || exit 1
# shellcheck disable=SC2317  # called through trap
cleanup() { [ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$WORK"; }
trap cleanup EXIT
# kdl reads (or writes) kdl.cfg and kdl_macro.cfg next to itself: run a private copy.
cp "$KDL" "$WORK/kdl"
echo "Allowable source code extensions : c,cc,cpp,cxx,C,CC,h,hh,H,hxx,hpp,java,jav" >"$WORK/kdl.cfg"

# nested_limit_files EXT PARENT DIR: runs every file of PARENT/DIR alone and counts those that
# stop at the nested-class limit.
nested_limit_files() {
	local ext=$1 parent=$2 dir=$3 n=0 total=0 f list=$WORK/limit.files
	: >"$list"
	while IFS= read -r f; do
		total=$((total + 1))
		if (cd "$parent" && timeout 60 "$WORK/kdl" -o "$f") </dev/null 2>&1 |
			grep -q 'Max Nested Classes Reached'; then
			n=$((n + 1))
			echo "$f" >>"$list"
		fi
	done < <(cd "$parent" && find "$dir" -type f -name "*.$ext" | LC_ALL=C sort)
	echo "           run alone: $n of $total files stop at the nested-class limit:"
	sed 's/^/             /' "$list"
	# The same tree without those files, from a file list.
	local rest=$WORK/rest.lst out=$WORK/rest.out t0 t1 rc
	(cd "$parent" && find "$dir" -type f -name "*.$ext" | LC_ALL=C sort | grep -vxF -f "$list") >"$rest"
	t0=$(bench_now)
	(cd "$parent" && timeout "$LIMIT" "$WORK/kdl" -f -o -n -c -F "$rest") </dev/null >"$out" 2>&1
	rc=$?
	t1=$(bench_now)
	printf '           the other %d files (-F list): %s s, exit %d, File Summary counts %d, %d notices\n' \
		"$(wc -l <"$rest")" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')" "$rc" \
		"$(awk '/Total File Count/ { v = $NF } END { print v + 0 }' "$out")" \
		"$(awk '/Total Quality Notices$/ { v = $1 } END { print v + 0 }' "$out")"
	awk '/~~ Project Namespace\/Package/ { exit }
		/^  Total (Classes|Nested Classes|Interfaces|Nested Interfaces) [.]*:/ {
			sub(/^ +/, ""); gsub(/ {2,}/, " "); print "           " $0 }' "$out"
}

# tree_run NAME EXT PARENT DIR: kdl over PARENT/DIR (found with -r EXT), from PARENT.
FAILED=0
tree_run() {
	local name=$1 ext=$2 parent=$3 dir=$4
	local out=$WORK/$name.out err=$WORK/$name.err files t0 t1 rc wall counted notices want
	files=$(find "$parent/$dir" -type f -name "*.$ext" | wc -l)
	t0=$(bench_now)
	(cd "$parent" && timeout "$LIMIT" "$WORK/kdl" -f -o -n -c -r "$ext" "$dir") </dev/null >"$out" 2>"$err"
	rc=$?
	t1=$(bench_now)
	wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
	counted=$(awk '/Total File Count/ { v = $NF } END { print v + 0 }' "$out")
	notices=$(awk '/Total Quality Notices$/ { v = $1 } END { print v + 0 }' "$out")
	want=$((notices % 256))
	printf '%-8s %6d files  %8s s  %9d report lines  %7d notices  exit %3d' \
		"$name" "$files" "$wall" "$(wc -l <"$out")" "$notices" "$rc"
	if [ "$rc" -eq 124 ]; then
		echo "  TIMEOUT after $LIMIT s"
		FAILED=1
	elif grep -q 'Max Nested Classes Reached' "$out"; then
		echo "  STOPPED at the nested-class limit in $(grep '^  File: ' "$out" | tail -n 1 | cut -c 9-)"
		nested_limit_files "$ext" "$parent" "$dir"
	elif [ "$rc" -ne "$notices" ] && { [ "$notices" -le 255 ] || { [ "$rc" -ne 255 ] && [ "$rc" -ne "$want" ]; }; }; then
		echo "  FAILED (exit status does not fit the notice total)"
		FAILED=1
	elif [ "$counted" -ne "$files" ] || ! tail -n 2 "$out" | grep -q '^  ____'; then
		echo "  INCOMPLETE report (File Summary counts $counted)"
		FAILED=1
	else
		echo "  ok"
	fi
	[ -s "$err" ] && sed 's/^/    stderr: /' "$err" | head -n 5
	awk '/~~ Project Namespace\/Package/ { exit }
		/^  Total (Classes|Nested Classes|Interfaces|Nested Interfaces) [.]*:/ {
			sub(/^ +/, ""); gsub(/ {2,}/, " "); print "           " $0 }' "$out"
}

echo "kdl:   $KDL"
echo "ctags: $(ctags --version | head -n 1)"
echo
echo "Whole trees: kdl -f -o -n -c -r <ext> <dir>, limit $LIMIT s"
tree_run java java "$JDK_DIR" java.base
tree_run boost hpp "$KDL_BENCH_DIR" boost

# file_counts FILE LANG: one comparison row.
file_counts() {
	local file=$1 lang=$2 out=$WORK/one.out markers records tags kinds
	(cd "$(dirname "$file")" && "$WORK/kdl" -f -o -n "$(basename "$file")") </dev/null >"$out" 2>&1
	markers=$(awk '/~~ Project Analysis For/ { exit }
		/^  -+ (Nested )?(Class|Interface) Begin Line: [0-9]+ -+$/ { n++ } END { print n + 0 }' "$out")
	records=$(awk '/~~ Project Namespace\/Package/ { exit }
		/^  Total (Classes|Interfaces) [.]*:/ { n += $4 } END { print n + 0 }' "$out")
	if [ "$lang" = java ]; then kinds=--java-kinds=ci; else kinds=--c++-kinds=c; fi
	tags=$(ctags -x --language-force="$lang" "$kinds" "$file" 2>/dev/null | wc -l)
	printf '  %-52s %8d %8d %8d\n' "${file#"$KDL_BENCH_DIR"/}" "$markers" "$records" "$tags"
}

echo
echo "Single files: classes and interfaces"
printf '  %-52s %8s %8s %8s\n' "file" "kdl keyw" "kdl recs" "ctags"
U=$JDK_DIR/java.base/java/util
for f in ArrayList.java HashMap.java Collections.java Spliterator.java concurrent/ConcurrentHashMap.java; do
	file_counts "$U/$f" java
done
for f in optional/optional.hpp smart_ptr/shared_ptr.hpp container/vector.hpp core/noncopyable.hpp \
	intrusive/list.hpp; do
	file_counts "$BOOST_DIR/$f" c++
done
exit "$FAILED"
