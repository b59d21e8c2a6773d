#!/usr/bin/env bash
# Runs one end-to-end case: the real kdl binary on the case's fixture files,
# its standard output compared with the hand-written `expected` file.
#
# A case directory holds: `args` (one line of arguments), fixture sources,
# `expected` (standard output), optional `status` (exit status, default 0),
# optional `expected_stderr` (standard error; unchecked when absent),
# optional `kdl.cfg`, optional `expected_files/<name>` (files the run writes),
# optional `setup` (a bash script run in the work directory first, for inputs
# too large or too odd to keep in the repository), optional `clock` (a date:
# the run sees that time, frozen, through faketime), optional `command` (a bash
# script run instead of `./kdl <args>`, for runs that need redirections, a
# PATH or several calls).
# The program is copied into the work directory, so that the kdl.cfg found
# beside it is the case's own. A run may take at most 60 seconds, and a
# sanitized program must find nothing.
# The run date is the only text masked: "Run Date: <DATE>".
set -u
kdl=$(realpath "$1")
case_dir=$(realpath "$2")
work=$(mktemp -d)
# A program built with sanitizers writes any finding to a file here, which
# fails the case whatever the run printed or returned. (AddressSanitizer is
# told not to insist on loading first: faketime is preloaded before it.)
findings=$(mktemp -d)
trap 'rm -rf "$work" "$findings"' EXIT
export ASAN_OPTIONS="log_path=$findings/asan:verify_asan_link_order=0"
export UBSAN_OPTIONS="log_path=$findings/ubsan:print_stacktrace=1"

cp -a "$case_dir"/. "$work"/
rm -rf "$work/expected" "$work/expected_stderr" "$work/expected_files" "$work/status" \
  "$work/args" "$work/setup" "$work/command" "$work/clock"
cp "$kdl" "$work/kdl"
# faketime preloads its library, which a sanitizer build must be told to accept.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
if [ -f "$case_dir/setup" ]; then (cd "$work" && bash "$case_dir/setup") || exit 1; fi
find "$work" \( -type f -o -type l \) -exec env TZ=UTC touch -h -d '2020-01-02 03:04:05' {} +

args=$(cat "$case_dir/args" 2>/dev/null || true)
want_status=$(cat "$case_dir/status" 2>/dev/null || echo 0)
clock=()
if [ -f "$case_dir/clock" ]; then clock=(env NO_FAKE_STAT=1 faketime -f "$(cat "$case_dir/clock")"); fi

mask_date() {
  sed -E 's/(Run Date(<\/B>)?: ).{24}/\1<DATE>/'
}

cd "$work"
if [ -f "$case_dir/command" ]; then
  run=(bash "$case_dir/command")
else
  # shellcheck disable=SC2206
  run=(./kdl $args)
fi
timeout 60 env -u ZUZIDOD -u KDLDEBUG -u KDLCLASSMF TZ=UTC "${clock[@]}" "${run[@]}" </dev/null >"$work/.stdout" 2>"$work/.stderr"
got_status=$?

failed=0
if ! diff -u <(mask_date <"$case_dir/expected") <(mask_date <"$work/.stdout") >"$work/.diff"; then
  echo "standard output differs (expected vs. actual):"
  cat "$work/.diff"
  failed=1
fi
if [ -f "$case_dir/expected_stderr" ] && ! diff -u "$case_dir/expected_stderr" "$work/.stderr" >"$work/.diff"; then
  echo "standard error differs (expected vs. actual):"
  cat "$work/.diff"
  failed=1
fi
if [ -n "$(ls -A "$findings")" ]; then
  echo "sanitizer findings:"
  cat "$findings"/*
  failed=1
fi
if [ "$got_status" != "$want_status" ]; then
  echo "exit status $got_status, expected $want_status"
  failed=1
fi
if [ -d "$case_dir/expected_files" ]; then
  while IFS= read -r -d '' want; do
    name=${want#"$case_dir/expected_files/"}
    if ! diff -u <(mask_date <"$want") <(mask_date <"$work/$name" 2>/dev/null); then
      echo "file $name differs"
      failed=1
    fi
  done < <(find "$case_dir/expected_files" -type f -print0)
fi
exit $failed
