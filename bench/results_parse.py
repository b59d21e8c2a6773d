#!/usr/bin/env python3
"""Parses a kdl --json document or --sarif log of any size with Python's json
module, in bounded memory, and prints the counts of its arrays.

The documents keep each entry of their long arrays on a line of its own. Each
such line is parsed by json (JSONDecoder.raw_decode); what joins them must be
exactly one "," between entries and the closing "]" after the last. The rest
of the document, with the long arrays left empty, is parsed by json.loads as
a whole, so every byte of the file goes through the json module.

Usage: results_parse.py FILE [FILE...]   (exit status 1 when one does not parse)
"""
import json
import sys

decoder = json.JSONDecoder()


def parse(path):
    skeleton = []  # the document without the entries of its long arrays
    counts = []    # entries per long array, in document order
    in_array = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if in_array and not line.startswith("]"):
                entry, end = decoder.raw_decode(line)
                if not isinstance(entry, dict):
                    raise ValueError("line %d: an entry that is not an object" % number)
                counts[-1] += 1
                rest = line[end:]
                if rest == ",":
                    continue
                if not rest.startswith("]"):
                    raise ValueError("line %d: %r after an entry" % (number, rest[:20]))
                line = rest
            in_array = line.endswith("[")
            if in_array:
                counts.append(0)
            skeleton.append(line)
    document = json.loads("\n".join(skeleton))
    return document, counts


def main():
    failed = 0
    for path in sys.argv[1:]:
        try:
            document, counts = parse(path)
        except (ValueError, UnicodeDecodeError) as error:
            print("%s: does not parse: %s" % (path, error))
            failed = 1
            continue
        if "runs" in document:
            print("%s: SARIF %s, %d rules; entries per array %s" %
                  (path, document["version"], counts[0], counts))
        else:
            totals = document["totals"]
            print("%s: JSON, entries per array %s; totals: %d files, %d functions, %d notices" %
                  (path, counts, totals["files"], totals["functions"], totals["notices"]))
    return failed


if __name__ == "__main__":
    sys.exit(main())
