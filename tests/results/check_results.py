#!/usr/bin/env python3
"""Checks the JSON metrics document (--json) and the SARIF log (--sarif)
against the text report of the same run.

Every number of the JSON document must be the one the text report prints:
per file the Total File Summary, per function its closing block, per class,
interface and namespace its entry in the project reports, and the project
summary, file summary and quality profile. The notices of both documents must
be those of the single-line notice listing (-Tn -Nv), in its order, and as
many as the quality profile counts. The SARIF log must have the structure
code-scanning services read.

Usage: check_results.py path/to/kdl source_dir            (examples and fixtures)
       check_results.py path/to/kdl --tree DIR SUBDIR      (a real tree, e.g. Linux fs/ext4;
                                                            exits 77 when DIR is missing)
"""
import codecs
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def latin1_fallback(error):
    """Bytes that are not UTF-8 read as Latin-1, as the documents escape them."""
    return "".join(chr(b) for b in error.object[error.start:error.end]), error.end


codecs.register_error("latin1-fallback", latin1_fallback)


def text_of(data):
    return data.decode("utf-8", "latin1-fallback")


failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run_kdl(kdl, cwd, arguments):
    done = subprocess.run([kdl, *arguments], cwd=cwd, capture_output=True,
                          env=dict(os.environ, TZ="UTC"))
    return text_of(done.stdout), done.returncode


def unwrap(name, indent):
    return name.replace("\n" + " " * indent, "")


LOC = r"  LOC (\d+) +eLOC (\d+) +lLOC (\d+) +Comment (\d+) +Lines +(\d+)\n"
COMPLEXITY = r"  Complexity   Param (\d+) +Return (\d+) +Cyclo Vg (\d+) +Total +(\d+)\n"
COUNTS = r" +Publ (\d+) +Prot (\d+) +Private (\d+) +Total +(\d+)\n"


def loc_values(groups):
    return dict(zip(("loc", "eloc", "lloc", "comments", "lines"), map(int, groups)))


def complexity_values(groups):
    values = dict(zip(("parameters", "returns", "cyclomatic", "total"), map(int, groups)))
    values["interface"] = values["parameters"] + values["returns"]
    return values


def count_values(groups):
    return dict(zip(("public", "protected", "private", "total"), map(int, groups)))


def same(what, record, expected):
    for key, value in expected.items():
        got = record.get(key)
        if isinstance(value, dict):
            same("%s %s" % (what, key), got or {}, value)
        else:
            check(got == value, "%s: %s is %r, the text report says %r" % (what, key, got, value))


def check_files(doc, per_file_text):
    blocks = re.split(r"\n  File: ", per_file_text)[1:]
    check(len(blocks) == len(doc["files"]),
          "%d files in the text, %d in the JSON" % (len(blocks), len(doc["files"])))
    for block, record in zip(blocks, doc["files"]):
        name = unwrap(re.match(r"(.*(?:\n {8}\S.*)*)\n", block).group(1), 8)
        check(name == record["path"], "file %r in the text, %r in the JSON" % (name, record["path"]))
        summary = re.search(r"~~ Total File Summary ~~\n\n" + LOC, block)
        same("file " + name, record, loc_values(summary.groups()))


def check_functions(doc, per_file_text):
    pattern = re.compile(r"\n  Function: (.*(?:\n {12}\S.*)*)\n" + COMPLEXITY + LOC)
    closed = pattern.findall(per_file_text)
    check(len(closed) == len(doc["functions"]),
          "%d functions in the text, %d in the JSON" % (len(closed), len(doc["functions"])))
    for groups, record in zip(closed, doc["functions"]):
        name = unwrap(groups[0], 12)
        check(name == record["name"], "function %r in the text, %r in the JSON" %
              (name, record["name"]))
        expected = complexity_values(groups[1:5])
        expected.update(loc_values(groups[5:10]))
        same("function " + name, record, expected)
        check(record["last_line"] - record["first_line"] + 1 == record["lines"],
              "function %s: first and last line do not span its lines" % name)


def member_entries(section, title, indent):
    """The entries of a project class, interface or namespace report."""
    pattern = re.compile(r"\n  " + title + r": (.*(?:\n {%d}\S.*)*)\n" % indent +
                         r"(?:  Total Classses (\d+) +Total Functions (\d+) .*\n)?"
                         r"(?:  Inheritance: .*(?:\n {15}\S.*)*\n)?"
                         r"  Attributes" + COUNTS + r"  Methods   " + COUNTS + COMPLEXITY + LOC)
    entries = {}
    for groups in pattern.findall(section):
        expected = {"attributes": count_values(groups[3:7]), "methods": count_values(groups[7:11])}
        expected.update(complexity_values(groups[11:15]))
        expected.update(loc_values(groups[15:20]))
        if groups[1]:
            expected["classes"] = int(groups[1])
            expected["functions"] = int(groups[2])
        entries.setdefault(unwrap(groups[0], indent), []).append(expected)
    return entries


def report_section(text, title, end_marker):
    """The text from `title` to the next `end_marker` ("" without the title)."""
    start = text.find(title)
    if start < 0:
        return ""
    end = text.find(end_marker, start)
    return text[start:end if end >= 0 else len(text)]


def check_entities(doc, text):
    classes = report_section(text, "~~ Project Class Metrics ~~", "Analysis ~~")
    interfaces = report_section(text, "~~ Project Interface Metrics ~~", "Analysis ~~")
    namespaces = report_section(text, "~~ Project Namespace/Package Metrics ~~", "Analysis ~~")
    groups = [
        ([c for c in doc["classes"] if c["kind"] == "class" and not c["nested"]],
         member_entries(classes, "Class", 9)),
        ([c for c in doc["classes"] if c["kind"] == "class" and c["nested"]],
         member_entries(classes, "Nested Class", 16)),
        ([c for c in doc["classes"] if c["kind"] == "interface" and not c["nested"]],
         member_entries(interfaces, "Interface", 13)),
        ([c for c in doc["classes"] if c["kind"] == "interface" and c["nested"]],
         member_entries(interfaces, "Nested Interface", 19)),
        (doc["namespaces"], member_entries(namespaces, "Namespace/Package", 29)),
    ]
    for records, entries in groups:
        # The reports skip names that do not start like an identifier.
        shown = [r for r in records if re.match(r"[A-Za-z_~]", r["name"])]
        check(len(shown) == sum(len(e) for e in entries.values()),
              "%d entries in the text, %d in the JSON" %
              (sum(len(e) for e in entries.values()), len(shown)))
        for record in shown:
            candidates = entries.get(record["name"], [])
            check(candidates, "%s has no entry in the text report" % record["name"])
            if candidates:
                same(record["name"], record, candidates.pop(0))


def check_totals(doc, text):
    totals = doc["totals"]
    summary = re.search(r"~~ Total Project Summary ~~\n\n" + LOC, text)
    same("project", totals, loc_values(summary.groups()))
    files = re.search(r"Project Analysis For (\d+) Files", text).group(1)
    check(totals["files"] == int(files), "%s files in the text" % files)
    check(totals["files"] == len(doc["files"]), "totals.files and the file list differ")
    functions = re.search(r"Total Functions \.+: +(\d+)", text)
    if functions:
        check(totals["functions"] == int(functions.group(1)) == len(doc["functions"]),
              "functions: totals %d, text %s" % (totals["functions"], functions.group(1)))
    profile_text = report_section(text, "~~ Project Quality Profile ~~", "~~ Quality Notice Density ~~")
    profile = dict(re.findall(r"\n  (\d+) +(\d+) +\d+\.\d\d  ", profile_text))
    check({int(n): int(c) for n, c in profile.items()} ==
          {int(n): c for n, c in totals["notices_by_number"].items()},
          "notices by number differ from the quality profile")
    total = re.search(r"\n +(\d+) +100\.00  Total Quality Notices", profile_text)
    check(totals["notices"] == (int(total.group(1)) if total else 0),
          "notices: totals %d, profile %s" % (totals["notices"], total and total.group(1)))
    check(totals["notices"] == len(doc["notices"]), "the notice list is not the total")
    for key in ("loc", "eloc", "lloc", "comments", "blanks", "lines"):
        check(totals[key] == sum(f[key] for f in doc["files"]), "totals.%s is not the files' sum" % key)


def listing_notices(listing_text):
    """(file, line, number, text) of every -Tn -Nv line, in order."""
    return [(m[0], int(m[1]), int(m[2]), m[3]) for m in
            re.findall(r"(?m)^(.*)\((\d+)\) : Notice #\s*(\d+) - (.*)$", listing_text)]


def expected_uri(path, cwd):
    full = os.path.normpath(os.path.join(cwd, path))
    relative = os.path.relpath(full, cwd)
    quote = lambda p: "".join(c if re.match(r"[A-Za-z0-9._~/-]", c) else
                              "".join("%%%02X" % b for b in c.encode("utf-8", "surrogateescape"))
                              for c in p)
    if relative.startswith(".."):
        return "file://" + quote(full)
    return quote(relative)


def check_sarif(sarif, listing, cwd, name_bytes):
    check(sarif.get("version") == "2.1.0", "SARIF version %r" % sarif.get("version"))
    check("sarif" in sarif.get("$schema", ""), "SARIF $schema %r" % sarif.get("$schema"))
    check(len(sarif.get("runs", [])) == 1, "SARIF runs")
    run = sarif["runs"][0]
    driver = run["tool"]["driver"]
    check(driver["name"] == "kdl", "driver name %r" % driver["name"])
    ids = [r["id"] for r in driver["rules"]]
    check(ids == ["KDL%03d" % n for n in range(1, 45)], "rule ids %r" % ids)
    for rule in driver["rules"]:
        check(rule["shortDescription"]["text"] and rule["fullDescription"]["text"],
              "rule %s lacks a text" % rule["id"])
        check(rule["defaultConfiguration"]["level"] in ("note", "none"), "rule %s level" % rule["id"])
    results = run["results"]
    check(len(results) == len(listing), "%d SARIF results, %d listed notices" %
          (len(results), len(listing)))
    for result, (file, line, number, text) in zip(results, listing):
        where = "SARIF result for %s(%d) #%d" % (file, line, number)
        check(result["ruleId"] == "KDL%03d" % number, where + ": ruleId %s" % result["ruleId"])
        check(result["level"] == "note", where + ": level")
        check(result["message"]["text"] == text, where + ": message %r" % result["message"]["text"])
        location = result["locations"][0]["physicalLocation"]
        uri = expected_uri(name_bytes(file), cwd)
        check(location["artifactLocation"]["uri"] == uri,
              where + ": uri %r, expected %r" % (location["artifactLocation"]["uri"], uri))
        if line >= 1:
            check(location["region"]["startLine"] == line, where + ": startLine")
        else:
            check("region" not in location, where + ": a region for line 0")


def check_run(kdl, cwd, sources, out):
    """One analysis run with both documents, and a -Tn -Nv run for the listing."""
    json_path, sarif_path = os.path.join(out, "m.json"), os.path.join(out, "n.sarif")
    text, status = run_kdl(kdl, cwd, ["-f", "-c", "-o", "-n", "--json=" + json_path,
                                      "--sarif", sarif_path, *sources])
    with open(json_path, encoding="utf-8") as f:
        doc = json.load(f)
    check(status == min(255, doc["totals"]["notices"]), "exit status %d" % status)
    with open(sarif_path, encoding="utf-8") as f:
        sarif = json.load(f)
    per_file = text[:text.find("~~ Project Analysis For")]
    check_files(doc, per_file)
    check_functions(doc, per_file)
    check_entities(doc, text)
    check_totals(doc, text)

    listing_text, _ = run_kdl(kdl, cwd, ["-Tn", "-Nv", "-f", "-c", "-o",
                                         "--json", os.path.join(out, "t.json"), *sources])
    listing = listing_notices(listing_text)
    with open(os.path.join(out, "t.json"), encoding="utf-8") as f:
        listed_doc = json.load(f)
    notices = [(n["file"], n["line"], n["number"], n["message"]) for n in doc["notices"]]
    check(notices == listing, "JSON notices differ from the -Tn listing")
    check(notices == [(n["file"], n["line"], n["number"], n["message"])
                      for n in listed_doc["notices"]], "the -Tn run found other notices")
    return doc, sarif, listing


def fixtures(source_dir, work):
    """The examples, and files whose names and text need escaping."""
    for name in os.listdir(os.path.join(source_dir, "examples")):
        shutil.copy(os.path.join(source_dir, "examples", name), work)
    odd = b'int odd(int a)\n{\n\tif (a)\n\t\treturn a;\n\treturn 0; /* caf\xe9 \xe2\x82\xac */\n}\n'
    for name in (b'caf\xe9 "q".c', b'back\\slash \xe2\x82\xac.c'):
        with open(os.path.join(os.fsencode(work), name), "wb") as f:
            f.write(odd)
    return sorted(n for n in os.listdir(os.fsencode(work)) if n != b"kdl")


def main():
    kdl = os.path.realpath(sys.argv[1])
    work = tempfile.mkdtemp()
    out = tempfile.mkdtemp()
    try:
        shutil.copy(kdl, os.path.join(work, "kdl"))
        if sys.argv[2] == "--tree":
            tree = sys.argv[3]
            if not os.path.isdir(os.path.join(tree, sys.argv[4])):
                print("no tree at %s; skipped" % tree)
                return 77
            sources = ["-r", "c,h", os.path.join(tree, sys.argv[4])]
            doc, sarif, listing = check_run(os.path.join(work, "kdl"), tree, sources, out)
            check_sarif(sarif, listing, tree, lambda name: name)
        else:
            sources = fixtures(sys.argv[2], work)
            doc, sarif, listing = check_run("./kdl", work, sources, out)
            # The report prints names as bytes; the documents hold their text.
            by_text = {text_of(s): os.fsdecode(s) for s in sources}
            check_sarif(sarif, listing, work, lambda name: by_text.get(name, name))
            check({f["path"] for f in doc["files"]} == set(by_text), "file names changed")
    finally:
        shutil.rmtree(work)
        shutil.rmtree(out)
    if failures:
        print("\n".join(failures[:50]))
        return 1
    print("%d files, %d functions, %d classes, %d namespaces, %d notices agree" %
          (len(doc["files"]), len(doc["functions"]), len(doc["classes"]),
           len(doc["namespaces"]), len(doc["notices"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
