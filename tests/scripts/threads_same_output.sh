#!/usr/bin/env bash
# The report of a run on several threads is byte for byte the report of the
# same run on one thread: standard output, standard error, exit status and
# every file the run writes. Runs the arguments of each end-to-end case (not
# those that script their own command), the examples and the cross-file
# fixtures (also with --json and --sarif documents) with KDL_THREADS=1, 2 and
# more threads than files, the clock frozen.
#   threads_same_output.sh KDL REPO_ROOT
set -u
kdl=$(realpath "$1")
root=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
SETS=(";-f -c -o -n;-H -f -c -o;-A -f -Ta;-v -a -e;-A -f -c -o -n;-n -Tn;-f -c -n -k2;-Ta -i -o")
IFS=';' read -r -a sets <<<"${SETS[0]}"
failures=0

# run_in DIR THREADS OUT ARGS...: one run in a fresh copy of DIR; OUT.out,
# OUT.err, OUT.rc and OUT.files (the files the run left, with their sums).
run_in() {
  local source=$1 threads=$2 out=$3
  shift 3
  local work="$scratch/work"
  rm -rf "$work" && mkdir -p "$work" && cp -a "$source"/. "$work"/ && cp "$kdl" "$work/kdl"
  (cd "$work" && timeout 60 env -u ZUZIDOD -u KDLDEBUG -u KDLCLASSMF TZ=UTC KDL_THREADS="$threads" \
    NO_FAKE_STAT=1 faketime -f '2026-01-02 03:04:05' ./kdl "$@" </dev/null >"$out.out" 2>"$out.err")
  echo $? >"$out.rc"
  (cd "$work" && find . -type f ! -name kdl -print0 | sort -z | xargs -0 md5sum) >"$out.files"
}

# compare LABEL DIR ARGS...: one thread against two and against many.
compare() {
  local label=$1 source=$2
  shift 2
  run_in "$source" 1 "$scratch/one" "$@"
  for threads in 2 64; do
    run_in "$source" "$threads" "$scratch/many" "$@"
    for part in out err rc files; do
      if ! cmp -s "$scratch/one.$part" "$scratch/many.$part"; then
        echo "DIFFERENT with KDL_THREADS=$threads ($part): $label: kdl $*"
        diff "$scratch/one.$part" "$scratch/many.$part" | head -n 20
        failures=$((failures + 1))
        break
      fi
    done
  done
}

for case_dir in "$root"/tests/e2e/cases/*/; do
  [ -f "$case_dir/command" ] && continue
  prepared="$scratch/case"
  rm -rf "$prepared" && mkdir -p "$prepared" && cp -a "$case_dir"/. "$prepared"/
  rm -rf "$prepared/expected" "$prepared/expected_stderr" "$prepared/expected_files" \
    "$prepared/status" "$prepared/args" "$prepared/clock"
  cp "$kdl" "$prepared/kdl"  # some setups run the program
  if [ -f "$case_dir/setup" ]; then (cd "$prepared" && bash "$case_dir/setup") || exit 1; fi
  find "$prepared" \( -type f -o -type l \) -exec env TZ=UTC touch -h -d '2020-01-02 03:04:05' {} +
  # The arguments are split and their wild cards expanded in the case's
  # directory, as the end-to-end runner does.
  line=$(cat "$case_dir/args" 2>/dev/null || true)
  # shellcheck disable=SC2206
  args=($(cd "$prepared" && printf '%s\n' $line))
  compare "case $(basename "$case_dir")" "$prepared" "${args[@]}"
done

for fixture in examples tests/threads/cross; do
  prepared="$scratch/fixture"
  rm -rf "$prepared" && mkdir -p "$prepared" && cp -a "$root/$fixture"/. "$prepared"/
  find "$prepared" -type f -exec env TZ=UTC touch -d '2020-01-02 03:04:05' {} +
  for set in "${sets[@]}"; do
    # shellcheck disable=SC2086  # an option set is a list of words
    compare "$fixture" "$prepared" $set -r c,h,cpp,java .
  done
  compare "$fixture, work file" "$prepared" -w -r c,h,cpp,java .
  compare "$fixture, documents" "$prepared" --json=metrics.json --sarif=notices.sarif -f -c -o -n \
    -r c,h,cpp,java .
done

# More functions than the project reports format in one block, and than the
# function list sorts on one thread; their names repeat and their lengths
# vary, so equal names and equal values are ordered by their ties.
prepared="$scratch/many_functions"
rm -rf "$prepared" && mkdir -p "$prepared"
for part in 1 2 3 4 5 6 7 8; do
  awk -v part="$part" 'BEGIN {
    for (i = 0; i < 9000; i++) {
      n = (i * 7919 + part * 31) % 6000
      printf "int fn_%d_with_a_long_shared_prefix_%d(int a)\n{\n", n % 97, n
      for (k = 0; k < n % 5; k++) print "  a++;"
      print "  return a;\n}\n"
    }
  }' >"$prepared/part$part.c"
done
for set in "-f -c" "-f -c -k2" "-Tf -TL" "-H -f" "-A -f -Ta"; do
  # shellcheck disable=SC2086  # an option set is a list of words
  compare "many functions" "$prepared" $set -r c .
done

# A class nested too deep ends the run in the middle of the list.
prepared="$scratch/fixture"
rm -rf "$prepared" && cp -a "$root/tests/threads/nesting" "$prepared"
compare "nesting" "$prepared" -o -n a.cpp b.cpp c.cpp

if [ "$failures" -ne 0 ]; then
  echo "$failures runs differ"
  exit 1
fi
echo "every run matched its one-thread run"
