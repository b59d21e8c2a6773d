#!/usr/bin/env bash
# The man page renders without a warning and says what -h says: every line
# of the help text (apart from the report header and the centred titles)
# stands in the rendered page.
set -u
kdl=$(realpath "$1")
man_page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! groff -man -Tutf8 -ww -z "$man_page" 2>"$work/warnings" || [ -s "$work/warnings" ]; then
  echo "groff warns about $man_page:"
  cat "$work/warnings"
  exit 1
fi
groff -man -Tutf8 -rLL=200n -P-cbou "$man_page" | sed -E 's/^ +//; s/ +$//' >"$work/rendered"

cd "$work"
PATH=$(dirname "$kdl"):$PATH
kdl -h </dev/null >"$work/help"
status=$?
if [ "$status" != 1 ]; then
  echo "kdl -h exited with $status, expected 1"
  exit 1
fi

tail -n +6 "$work/help" | sed -E 's/^ +//; s/ +$//' |
  grep -Evx -e '' -e 'KDL Help Text' -e 'KDL Configuration' -e 'File Names and Wild Cards' \
    -e 'Source File Requirements' -e 'Run Time Switch Options' -e '-{72}' >"$work/expected"
if grep -Fxv -f "$work/rendered" "$work/expected" >"$work/missing"; then
  echo "help lines missing from the man page:"
  cat "$work/missing"
  exit 1
fi
