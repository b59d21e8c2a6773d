#!/usr/bin/env bash
# The README's jq lines answer their questions on a JSON document of a small
# run (the LOC threshold lowered from 500 to 5 to fit the fixture).
set -u
kdl=$(realpath "$1")
readme=$(realpath "$2")
fixture=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$fixture" flow.c

"$kdl" -f -c -n --json=metrics.json flow.c >/dev/null
grep '^jq ' "$readme" | sed 's/> 500/> 5/' >queries
if [ "$(wc -l <queries)" != 4 ]; then
  echo "expected 4 jq lines in the README, found:"
  cat queries
  exit 1
fi
bash queries >got 2>&1
printf '%s\n' $'2\tflow.c:5\tsign' $'6\tflow.c' $'#22\t1' $'#27\t1' \
  'flow.c:9: Number of function return points exceed 1' >want
diff -u want got
