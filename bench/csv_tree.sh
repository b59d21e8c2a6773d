#!/usr/bin/env bash
# Writes the CSV report of a whole tree (`kdl -A -f -r c,h DIR`), reads it back
# with Python's csv module, and compares its "Files" row and file Total row
# with the text run of the same tree. Usage: bench/csv_tree.sh [path/to/kdl] [DIR]
set -u
here=$(cd "$(dirname "$0")" && pwd)
kdl=$(realpath "${1:-$here/../build/kdl}")
tree=$(realpath "${2:-/tmp/kdl-bench/linux-source-6.1}")
work=$(mktemp -d /tmp/kdl-bench/csv.XXXXXX)
trap '[ "${KDL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$work"' EXIT
cp "$kdl" "$work/kdl"
ln -s "$tree" "$work/tree"
cd "$work" || exit 1
/usr/bin/time -f "csv run: %e s, %M KiB, status %x" ./kdl -A -f -r c,h tree >tree.csv
/usr/bin/time -f "text run: %e s, %M KiB, status %x" ./kdl -r c,h tree >tree.txt
python3 - <<'PY'
import csv, re
rows = list(csv.reader(open("tree.csv", newline="", errors="surrogateescape"),
                       skipinitialspace=True))
header = next(r for r in rows if r[:2] == ["Type", "Name"])
bad = [r for r in rows if r[:1] in (["f()"], ["File"], [""]) and len(r) > 2
       and len(r) != len(header)]
files = next(r for r in rows if r[:1] == ["Files"])[1]
total = next(r for r in rows if r[:2] == ["File", "Total"])
text = open("tree.txt", errors="replace").read()
text_files = re.search(r"Project Analysis For (\d+) Files", text).group(1)
loc = re.search(r"Files ~~\n\n  LOC (\d+) +eLOC (\d+) +lLOC (\d+) +Comment (\d+) +Lines +(\d+)",
                text).groups()
print("rows %d, rows not as wide as the header %d" % (len(rows), len(bad)))
print("function rows %d, quoted file names %d" % (
    sum(r[:1] == ["f()"] for r in rows),
    sum(r[:1] == ["File"] and "," in r[1] for r in rows)))
print("Files row %s, text run %s files" % (files, text_files))
same = [total[4], total[5], total[6], total[7], total[9]] == list(loc)
print("file Total LOC/eLOC/lLOC/comments/lines %s the text run" % ("match" if same else "differ from"))
raise SystemExit(0 if not bad and files == text_files and same else 1)
PY
