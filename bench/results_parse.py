#!/usr/bin/env python3
"""Parses a kdl --json document or --sarif log of any size with Python's json
module, in bounded memory, and prints the counts of its arrays.

The documents keep each entry of their long arrays on a line of its own. Each
such line is parsed by json (JSONDecoder.raw_decode); what joins them must be
exactly one "," between entries and the closing "]" after the last. The rest
of the document, with the long arrays left empty, is parsed by json.loads as
a whole, so every byte of the file goes through the json module.

The JSON document's notices, files and functions must be as many as its
totals say. Usage: results_parse.py FILE [FILE...]   (exit status 1 when one
does not parse or does not add up)
"""
import json
import re
import sys

decoder = json.JSONDecoder()


def parse(path):
    skeleton = []  # the document without the entries of its long arrays
    counts = {}    # entries per long array, by name
    in_array = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if in_array and not line.startswith("]"):
                entry, end = decoder.raw_decode(line)
                if not isinstance(entry, dict):
                    raise ValueError("line %d: an entry that is not an object" % number)
                counts[name] += 1
                rest = line[end:]
                if rest == ",":
                    continue
                if not rest.startswith("]"):
                    raise ValueError("line %d: %r after an entry" % (number, rest[:20]))
                line = rest
            in_array = line.endswith("[")
            if in_array:
                name = re.search(r'"(\w+)":\[$', line).group(1)
                counts[name] = 0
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
            print("%s: SARIF %s, %d rules, %d results" %
                  (path, document["version"], counts.get("rules", 0), counts.get("results", 0)))
            continue
        totals = document["totals"]
        print("%s: JSON, %d files, %d functions, %d notices" %
              (path, counts.get("files", 0), counts.get("functions", 0), counts.get("notices", 0)))
        for name in ("files", "functions", "notices"):
            if counts.get(name, 0) != totals[name]:
                print("%s: %d %s, the totals say %d" % (path, counts.get(name, 0), name, totals[name]))
                failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
