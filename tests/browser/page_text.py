#!/usr/bin/env python3
"""Compares the text an HTML report shows in a browser with the plain-text
report of the same run.

Usage: page_text.py DOM REPORT
DOM is the page as the browser holds it (chromium --dump-dom); its text is
what the page shows: tags stripped, entities decoded. REPORT is the plain
text report. Both are compared after their head (up to the first rule line:
title, version and run date, which differ by design), line by line, with
trailing blanks and empty lines left out (the HTML report ends some lines
with a blank and closes each file with one more empty line). Exits 1 and
prints the differences when the texts differ.
"""
import difflib
import sys
from html.parser import HTMLParser

RULE = "  " + "_" * 72

# Labels the HTML report words differently from the plain one by design.
HTML_LABELS = [
    ("~~ Total Metrics For ", "~~ Project Analysis For "),
    ("Other Source Files ....:", "Other File Count ......:"),
]


class BodyText(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.in_body = False

    def handle_starttag(self, tag, attrs):
        if tag == "body":
            self.in_body = True

    def handle_data(self, data):
        if self.in_body:
            self.parts.append(data)


def after_head(text):
    lines = text.split("\n")
    return lines[lines.index(RULE) + 1:] if RULE in lines else lines


def comparable(lines):
    return [line.rstrip() for line in lines if line.strip()]


def main():
    parser = BodyText()
    with open(sys.argv[1], encoding="utf-8", errors="replace") as dom:
        parser.feed(dom.read())
    page = "".join(parser.parts)
    for html_label, plain_label in HTML_LABELS:
        page = page.replace(html_label, plain_label)
    with open(sys.argv[2], encoding="utf-8", errors="replace") as report:
        plain = report.read()
    shown, wanted = comparable(after_head(page)), comparable(after_head(plain))
    if shown == wanted:
        print(f"page text equals the plain report ({len(wanted)} lines)")
        return 0
    sys.stdout.writelines(difflib.unified_diff(
        [line + "\n" for line in wanted], [line + "\n" for line in shown],
        "plain report", "page text"))
    return 1


if __name__ == "__main__":
    sys.exit(main())
