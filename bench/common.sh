# shellcheck shell=bash
# shellcheck disable=SC2034  # REPO_ROOT and the BENCH_* results are read by the sourcing scripts
# Shared helpers for the Kodalin benchmark scripts. Source this file; do not run it.
#
# Environment knobs:
#   KDL_BENCH_DIR     where the corpus is unpacked        (default /tmp/kdl-bench)
#   KDL_KERNEL_TAR    kernel source tarball               (default /usr/src/linux-source-6.1.tar.xz)
#   KDL_KERNEL_PKG    Debian package that ships it        (default linux-source-6.1)
#   KDL_KERNEL_TREE   an already unpacked tree to use     (default $KDL_BENCH_DIR/linux-source-6.1)
#   KDL_JDK_TREE      the unpacked OpenJDK 17 sources     (default $KDL_BENCH_DIR/jdk)

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_ROOT=$(cd "$BENCH_ROOT/.." && pwd)

KDL_BENCH_DIR=${KDL_BENCH_DIR:-/tmp/kdl-bench}
KDL_KERNEL_PKG=${KDL_KERNEL_PKG:-linux-source-6.1}
KDL_KERNEL_TAR=${KDL_KERNEL_TAR:-/usr/src/$KDL_KERNEL_PKG.tar.xz}
KDL_KERNEL_TREE=${KDL_KERNEL_TREE:-$KDL_BENCH_DIR/$KDL_KERNEL_PKG}
KDL_JDK_TREE=${KDL_JDK_TREE:-$KDL_BENCH_DIR/jdk}

TIME_BIN=${TIME_BIN:-/usr/bin/time}

# The kdl to measure: the first argument made absolute (scripts change
# directory), or the build's own binary when it is missing or empty.
bench_kdl_path() {
	case "${1:-}" in
	'') printf '%s\n' "$REPO_ROOT/build/kdl" ;;
	/*) printf '%s\n' "$1" ;;
	*) printf '%s\n' "$PWD/$1" ;;
	esac
}

bench_log() { printf '%s\n' "$*" >&2; }

bench_is_root() { [ "$(id -u)" -eq 0 ]; }

# bench_apt_install PKG...: install Debian packages when running as root.
# Returns non-zero (after printing the command to run) otherwise.
bench_apt_install() {
	if bench_is_root && command -v apt-get >/dev/null 2>&1; then
		bench_log "installing: $*"
		if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" >&2; then
			DEBIAN_FRONTEND=noninteractive apt-get update >&2 || return 1
			DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" >&2 || return 1
		fi
		return 0
	fi
	bench_log "missing: $*  -- install with: sudo apt-get update && sudo apt-get install $*"
	return 1
}

# bench_need_tools: make sure /usr/bin/time (mandatory) is present, installing it as root if needed.
bench_need_tools() {
	if [ ! -x "$TIME_BIN" ]; then
		bench_apt_install time || return 1
	fi
	[ -x "$TIME_BIN" ]
}

# bench_optional_tool CMD PKG: true if CMD is available, trying to install PKG as root.
bench_optional_tool() {
	command -v "$1" >/dev/null 2>&1 && return 0
	bench_apt_install "$2" >/dev/null 2>&1 || true
	command -v "$1" >/dev/null 2>&1
}

# bench_ensure_corpus: make sure $KDL_KERNEL_TREE exists (with its fs/ directory),
# unpacking $KDL_KERNEL_TAR and installing $KDL_KERNEL_PKG first when needed.
bench_ensure_corpus() {
	if [ -d "$KDL_KERNEL_TREE/fs" ]; then
		return 0
	fi
	if [ ! -f "$KDL_KERNEL_TAR" ]; then
		bench_log "kernel source tarball $KDL_KERNEL_TAR not found"
		if dpkg -s "$KDL_KERNEL_PKG" >/dev/null 2>&1; then
			# installed, but the tarball was removed: reinstall to get it back
			bench_apt_install --reinstall "$KDL_KERNEL_PKG" || return 1
		else
			bench_apt_install "$KDL_KERNEL_PKG" || return 1
		fi
		if [ ! -f "$KDL_KERNEL_TAR" ]; then
			bench_log "package $KDL_KERNEL_PKG installed but $KDL_KERNEL_TAR is still missing"
			return 1
		fi
	fi
	local parent tmp top
	parent=$(dirname "$KDL_KERNEL_TREE")
	mkdir -p "$parent" || return 1
	tmp=$(mktemp -d "$parent/.unpack.XXXXXX") || return 1
	bench_log "unpacking $KDL_KERNEL_TAR into $parent (takes ~10-60 s) ..."
	if ! tar -xJf "$KDL_KERNEL_TAR" -C "$tmp"; then
		rm -rf "$tmp"
		bench_log "unpacking failed"
		return 1
	fi
	# The tarball holds a single top-level directory (linux-source-6.1/).
	top=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
	if [ -z "$top" ] || [ ! -d "$top/fs" ]; then
		rm -rf "$tmp"
		bench_log "unexpected tarball layout in $KDL_KERNEL_TAR"
		return 1
	fi
	mv "$top" "$KDL_KERNEL_TREE" && rm -rf "$tmp"
	[ -d "$KDL_KERNEL_TREE/fs" ]
}

# bench_now: wall clock in seconds with microsecond resolution.
bench_now() {
	if [ -n "${EPOCHREALTIME:-}" ]; then
		printf '%s\n' "${EPOCHREALTIME/,/.}"
	else
		date +%s.%N
	fi
}

# bench_median: median of the numbers on stdin (mean of the two middle ones for an even count).
bench_median() {
	LC_ALL=C sort -g | awk '{ v[NR] = $1 }
		END {
			if (NR == 0) { print "nan"; exit }
			if (NR % 2) print v[(NR + 1) / 2]
			else printf "%.6f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2
		}'
}

# bench_run RUNS CMD [ARGS...]
# Runs CMD RUNS times (after one untimed warm-up run that fills the page cache) with stdout to
# /dev/null and stderr to $BENCH_ERR (default /dev/null), each run under
#   /usr/bin/time -f '%e %M'
# Sets:
#   BENCH_WALL  median wall seconds. Measured around each run with a microsecond clock
#               (the '%e' field only has 10 ms resolution, too coarse for the cheap rows);
#               '%e' is used as a fallback when the clock is unavailable.
#   BENCH_RSS   median peak resident set size in KiB ('%M').
#   BENCH_RC    0 if every run exited 0, else the last non-zero exit status.
# Also prints one line per run to stderr when BENCH_VERBOSE=1.
bench_run() {
	local runs=$1
	shift
	local err=${BENCH_ERR:-/dev/null}
	local tf walls rsss i t0 t1 rc line e m
	tf=$(mktemp) || return 1
	walls=() rsss=()
	BENCH_RC=0
	# warm-up
	"$@" >/dev/null 2>>"$err" || BENCH_RC=$?
	for ((i = 1; i <= runs; i++)); do
		t0=$(bench_now)
		"$TIME_BIN" -o "$tf" -f '%e %M' "$@" >/dev/null 2>>"$err"
		rc=$?
		t1=$(bench_now)
		[ "$rc" -ne 0 ] && BENCH_RC=$rc
		# On failure /usr/bin/time puts "Command exited with non-zero status N" first.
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

# bench_header: column titles for bench_row.
bench_header() {
	printf '%-34s %12s %14s %12s\n' "tool" "median wall s" "median RSS MiB" "ratio to kdl"
	printf '%-34s %12s %14s %12s\n' "----------------------------------" "------------" "--------------" "------------"
}

# bench_row NAME WALL_S RSS_KIB BASE_WALL_S
# Prints one comparison row: wall seconds, peak RSS in MiB and WALL_S / BASE_WALL_S.
# Pass "n/a" (or empty) for unknown values; the ratio is then "n/a" too.
bench_row() {
	local name=$1 wall=${2:-n/a} rss=${3:-n/a} base=${4:-n/a}
	local wall_s rss_s ratio_s
	if [ "$wall" = n/a ]; then wall_s=n/a; else wall_s=$(awk -v w="$wall" 'BEGIN { printf "%.3f", w }'); fi
	if [ "$rss" = n/a ]; then rss_s=n/a; else rss_s=$(awk -v r="$rss" 'BEGIN { printf "%.1f", r / 1024 }'); fi
	if [ "$wall" = n/a ] || [ "$base" = n/a ]; then
		ratio_s=n/a
	else
		ratio_s=$(awk -v w="$wall" -v b="$base" 'BEGIN { if (b > 0) printf "%.2fx", w / b; else print "n/a" }')
	fi
	printf '%-34s %12s %14s %12s\n' "$name" "$wall_s" "$rss_s" "$ratio_s"
}

# jdk_ensure: make sure $KDL_JDK_TREE holds the unpacked JDK sources, unpacking src.zip from
# openjdk-17-source (installed first as root when missing).
jdk_ensure() {
	if [ -d "$KDL_JDK_TREE/java.base/java/lang" ]; then
		return 0
	fi
	local zip=""
	find_zip() {
		zip=$(dpkg -L openjdk-17-source 2>/dev/null | grep -m 1 '/src\.zip$')
		if [ -z "$zip" ]; then
			zip=$(find /usr/lib/jvm/ -path '*17*/lib/src.zip' 2>/dev/null | head -n 1)
		fi
		[ -n "$zip" ] && [ -f "$zip" ]
	}
	if ! find_zip; then
		bench_apt_install openjdk-17-source >/dev/null || return 1
		find_zip || return 1
	fi
	command -v unzip >/dev/null 2>&1 || bench_apt_install unzip >/dev/null || return 1
	bench_log "unpacking $zip into $KDL_JDK_TREE ..."
	local tmp
	mkdir -p "$(dirname "$KDL_JDK_TREE")" || return 1
	tmp=$(mktemp -d "$(dirname "$KDL_JDK_TREE")/.jdk.XXXXXX") || return 1
	if ! unzip -q -o "$zip" -d "$tmp"; then
		rm -rf "$tmp"
		return 1
	fi
	rm -rf "$KDL_JDK_TREE" && mv "$tmp" "$KDL_JDK_TREE"
	[ -d "$KDL_JDK_TREE/java.base/java/lang" ]
}
