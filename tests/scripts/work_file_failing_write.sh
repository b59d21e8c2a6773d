#!/usr/bin/env bash
# A -w run whose new work file cannot be written whole (the file size limit
# is reached) leaves the last-work file "workfile.dat" byte-identical and
# puts no half-written work file under its final name: when the write fails
# the run says so and ends with status 255; when the limit kills the process
# the old snapshot is still whole.
set -u
kdl=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ln -s "$kdl" kdl

# Forty sources with long names make a work file of about 3 KB.
for i in $(seq 1 40); do
  printf 'int f%d;\n' "$i" >"source_file_with_a_rather_long_name_number_$i.c"
done
printf 'Kodalin Work File\nDO NOT EDIT - This is a Generated File\n5.50\n1598356800\nold.c 1 2 3 4 5 6 7 8 9\n' >workfile.dat
cp workfile.dat saved.dat
./kdl -y >/dev/null  # creates kdl.cfg before any limit is set

failed=0
check() {
  if ! cmp -s workfile.dat saved.dat; then
    echo "$1: workfile.dat changed"
    failed=1
  fi
  local final
  final=$(ls | grep -E '^kd[0-9]{6,}\.[0-9]{2}$')
  if [ -n "$final" ]; then
    echo "$1: a work file stands under its final name: $final"
    failed=1
  fi
}

# The limit is reported as a failed write (SIGXFSZ ignored).
(ulimit -f 2 && trap '' XFSZ && exec ./kdl -w ./*.c) >/dev/null 2>errors.txt
status=$?
check "failed write"
if [ "$status" != 255 ]; then
  echo "failed write: exit status $status, expected 255"
  failed=1
fi
if ! grep -q "was not saved: File too large" errors.txt; then
  echo "failed write: no message on standard error:"
  cat errors.txt
  failed=1
fi
if compgen -G '*.tmp*' >/dev/null; then
  echo "failed write: temporary files left: $(ls ./*.tmp*)"
  failed=1
fi

# The limit ends the process (SIGXFSZ by default).
{ (ulimit -f 2 && exec ./kdl -w ./*.c) >/dev/null 2>&1; } 2>/dev/null
check "killed run"

exit $failed
