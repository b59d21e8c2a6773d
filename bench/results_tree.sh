#!/usr/bin/env bash
# The cost of --json and --sarif on a whole tree: CPU time (user + sys, which
# does not depend on the load of a shared machine) of `kdl -n -r c,h .` with
# and without the two documents, run alternately; then the report of the two
# runs compared (run date masked) and both documents parsed with Python's
# json module (bench/results_parse.py) and their notice counts compared.
#
# Usage: bench/results_tree.sh [path/to/kdl] [tree] [runs]
# The documents of the whole kernel take about 14 GB and the reports 7 GB
# each: KDL_RESULTS_OUT names the directory for them (default /tmp).
set -u
here=$(cd "$(dirname "$0")" && pwd)
kdl=$(realpath "${1:-$here/../build/kdl}")
tree=${2:-/tmp/kdl-bench/linux-source-6.1}
runs=${3:-2}
options=(-n -r c,h .)
out=$(mktemp -d "${KDL_RESULTS_OUT:-/tmp}/kdl-results.XXXXXX")
trap 'rm -rf "$out"' EXIT
cd "$tree" || exit 1

# Runs a command with its standard output into file $1 and prints
# "user sys peak-MiB".
cpu() {
  local to=$1
  shift
  /usr/bin/time -q -f "%U %S %M" -o "$out/time" "$@" >"$to"
  awk '{printf "%6.2f %6.2f %5d", $1, $2, $3 / 1024}' "$out/time"
}

echo "kdl ${options[*]} in $tree"
echo "run            user    sys  peak MiB"
for i in $(seq "$runs"); do
  rm -f "$out"/*.txt "$out"/k.*
  echo "report only   $(cpu "$out/base.txt" "$kdl" "${options[@]}")"
  echo "with both     $(cpu "$out/with.txt" "$kdl" --json="$out/k.json" --sarif="$out/k.sarif" "${options[@]}")"
done
ls -l "$out"
mask() { sed -E 's/(Run Date(<\/B>)?: ).{24}/\1/' "$1"; }
if cmp -s <(mask "$out/base.txt") <(mask "$out/with.txt"); then
  echo "the reports are the same"
else
  echo "THE REPORTS DIFFER"
fi
rm -f "$out/base.txt" "$out/with.txt"
python3 "$here/results_parse.py" "$out/k.json" "$out/k.sarif"
