#!/usr/bin/env python3
"""Reads the CSV report of a run over the examples (and two fixtures whose
names hold commas) back with Python's csv module and checks it against the
text report of the same files.

Usage: read_back.py path/to/kdl source_dir
"""
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

kdl, source_dir = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
try:
    for folder in ("examples", os.path.join("tests", "csv")):
        for name in os.listdir(os.path.join(source_dir, folder)):
            if not name.endswith((".c", ".h", ".cpp", ".java")):
                continue
            shutil.copy(os.path.join(source_dir, folder, name), work)
    shutil.copy(kdl, os.path.join(work, "kdl"))
    files = sorted(n for n in os.listdir(work) if n != "kdl")

    def run(*options):
        done = subprocess.run(["./kdl", *options, *files], cwd=work, capture_output=True,
                              text=True, env=dict(os.environ, TZ="UTC"))
        return done.stdout

    csv_text = run("-A", "-f", "-Tf", "-To", "-Ts")
    text = run("-f", "-o")
finally:
    shutil.rmtree(work)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


rows = list(csv.reader(csv_text.splitlines(), skipinitialspace=True))

# File and function rows: as many fields as the run's header row.
# They stand between the header and the project lists ("Count" rows).
header = next(r for r in rows if r[:2] == ["Type", "Name"] and "File Date" in r)
run_rows = rows[rows.index(header) + 1:next(i for i, r in enumerate(rows) if r[:1] == ["Count"])]
totals = ("Total", "Average", "Maximum", "Minimum")
file_rows = [r for r in run_rows if r[:1] in (["f()"], ["File"]) and r[1] not in totals]
total_rows = [r for r in run_rows if r[:1] in ([""], ["File"]) and r[1] in totals]
for r in file_rows + total_rows:
    check(len(r) == len(header), "row with %d fields, header %d: %r" % (len(r), len(header), r))

# Project lists: after "Count,N" the header row, then N entity rows and the
# four analysis rows, all as wide as their header.
lists = {}
for i, r in enumerate(rows):
    if r and r[0] == "Count":
        title = rows[i - 2][0]
        list_header = rows[i + 1]
        body = []
        for row in rows[i + 2:]:
            if not row:
                break
            check(len(row) == len(list_header), "%s row %r" % (title, row))
            body.append(row)
        entities = [row for row in body if row[1] not in totals]
        check(len(entities) == int(r[1]), "%s counts %s, lists %d" % (title, r[1], len(entities)))
        lists[title] = (list_header, body)

# The totals agree with the text report of the same files.
files_row = next(r for r in rows if r and r[0] == "Files")
text_files = re.search(r"Project Analysis For (\d+) Files", text).group(1)
check(files_row[1] == text_files, "Files %s, text %s" % (files_row[1], text_files))
file_count = sum(1 for r in file_rows if r[0] == "File")
check(str(file_count) == files_row[1], "%d file rows, Files %s" % (file_count, files_row[1]))

summary = re.search(r"~~ Total Project Summary ~~\n\n  LOC (\d+) +eLOC (\d+) +lLOC (\d+) +"
                    r"Comment (\d+) +Lines +(\d+)", text).groups()
project = rows[rows.index(["Project", "Total", "LOC", "eLOC", "lLOC", "Comment",
                           "Comment/eLOC", "Lines"]) + 1]
check(len(project) == 8, "project row %r" % project)
check(project[2:5] + project[5:6] + project[7:8] == list(summary),
      "project row %r, text %r" % (project, summary))
file_total = next(r for r in total_rows if r[0] == "File" and r[1] == "Total")
check(file_total[4:7] + file_total[7:8] + file_total[9:10] == list(summary),
      "file Total row %r, text %r" % (file_total, summary))

functions_header, functions = lists["Project Function Metrics"]
text_count = re.search(r"Total Functions \.+: +(\d+)", text).group(1)
check(str(len(functions) - 4) == text_count, "functions %d, text %s" % (len(functions) - 4,
                                                                          text_count))
function_total = next(r for r in functions if r[1] == "Total")
text_loc = re.search(r"~~ Project Functional Analysis ~~\n\n.*\n.*Total LOC \.+: +(\d+)",
                     text).group(1)
check(function_total[2] == text_loc, "function LOC %s, text %s" % (function_total[2], text_loc))

# Names with commas survive as one field.
names = {r[1] for r in functions}
check("Vec::operator," in names, "operator, lost: %r" % sorted(names))
check("  Function: Vec::operator,\n" in text, "text report lacks operator,")
check(any(r[0] == "File" and r[1] == "odd,name.c" for r in file_rows), "odd,name.c lost")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("%d CSV rows read back" % len(rows))
