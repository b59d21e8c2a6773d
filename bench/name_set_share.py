#!/usr/bin/env python3
"""The macro name set's share of one `perf record` of a kdl run.

usage: name_set_share.py PERF_DATA [-v]

Counted as the name set's:
  - every sample in a function of the set (NameSet, MacroIndex), or whose
    innermost source line (inlined code included) lies in the set's own
    files: name_set.cc, name_set.h, macro_index.h;
  - the calling thread's other samples from the first sample of another
    thread (the pre-pass starts) to the first sample in analyse_file_lines
    (the analysis starts), waiting left out: during the pre-pass that thread
    files the listed names (its copies, compares and fresh memory).
Not counted: the C library calls the set makes on the other threads (the
memcmp of a name found in the table), which perf cannot tell from the
analysis's own calls. The kdl binary must carry debug information (-g) for
the source lines.
"""
import collections
import re
import subprocess
import sys

OWN_FILES = ("name_set.cc", "name_set.h", "macro_index.h")
OWN_FUNCTIONS = ("kdl::NameSet::", "kdl::MacroIndex::")
WAITING = ("futex", "finish_task_switch", "schedule")


def samples(data):
    """(thread, time, symbol, source file) of each sample."""
    out = subprocess.run(["perf", "script", "-i", data, "-F", "tid,time,ip,sym,srcline"],
                         capture_output=True, text=True, check=True).stdout
    rows = []
    current = None
    for line in out.splitlines():
        header = re.match(r"\s*(\d+)\s+(\d+\.\d+):\s+\S+\s*(.*)", line)
        if header:
            current = [int(header.group(1)), float(header.group(2)), header.group(3), ""]
            rows.append(current)
        elif current is not None and not current[3] and line.strip():
            current[3] = line.split()[0].split(":")[0]
    return rows


def main():
    rows = samples(sys.argv[1])
    if not rows:
        sys.exit("no samples")
    calling = min(r[0] for r in rows)
    others = [t for tid, t, _, _ in rows if tid != calling]
    prepass_start = min(others) if others else float("inf")
    analysis_start = min((t for _, t, sym, _ in rows if "analyse_file_lines" in sym),
                         default=float("inf"))
    parts = collections.Counter()
    for tid, t, sym, source in rows:
        thread = "calling thread" if tid == calling else "other threads"
        if source in OWN_FILES or sym.startswith(OWN_FUNCTIONS):
            parts["the set's code, %s" % thread] += 1
        elif (tid == calling and prepass_start <= t < analysis_start
              and not any(w in sym for w in WAITING)):
            parts["calling thread in the pre-pass: " + sym[:48]] += 1
    share = sum(parts.values())
    print("samples %d, name set %d = %.2f %%" % (len(rows), share, 100.0 * share / len(rows)))
    if "-v" in sys.argv[2:]:
        for part, count in parts.most_common(12):
            print("  %5.2f %%  %s" % (100.0 * count / len(rows), part))


if __name__ == "__main__":
    main()
