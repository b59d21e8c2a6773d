#!/usr/bin/env bash
# The HTML report in a real browser (Debian's chromium, headless): the report
# of a run over examples/ (-H -f -c -o -n), with one more source whose name
# holds markup, must load without a single console message (the page has no
# scripts: any message is an error, such as a name run as markup) and show
# the same text as the plain-text report of the same run. A screenshot of the
# report over examples/ alone is written to SCREENSHOT.
# Usage: html_report_test.sh path/to/kdl [SCREENSHOT]
# Without chromium or python3 the test is skipped (status 77), unless
# KDL_REQUIRE_BROWSER=1 (as in CI).
set -u
kdl=$(realpath "$1")
screenshot=$(realpath -m "${2:-html-report.png}")
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../examples" && pwd)

for tool in chromium python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed"
    [ "${KDL_REQUIRE_BROWSER:-0}" = 1 ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/profile" "$work/run/examples" "$work/shot/examples"
for dir in run shot; do
  cp "$kdl" "$work/$dir/kdl"
  cp "$examples"/* "$work/$dir/examples/"
done
printf 'int markup(void)\n{\n  return 1;\n}\n' \
  >"$work/run/examples/<img src=x onerror=console.error(1)> & \"q\".c"

# browser FLAGS...: headless chromium with a fresh profile and no network
# of its own; its log goes to $work/browser.log.
browser() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --enable-logging=stderr --v=0 "$@" 2>>"$work/browser.log"
}

failed=0
(cd "$work/run" && ./kdl -H -f -c -o -n examples/* >report.html 2>/dev/null)
(cd "$work/run" && ./kdl -f -c -o -n examples/* >report.txt 2>/dev/null)
browser --dump-dom "file://$work/run/report.html" >"$work/page.dom" || failed=1
python3 "$here/page_text.py" "$work/page.dom" "$work/run/report.txt" || failed=1

(cd "$work/shot" && ./kdl -H -f -c -o -n examples/* >report.html 2>/dev/null)
browser --hide-scrollbars --window-size=700,1200 --screenshot="$screenshot" \
  "file://$work/shot/report.html" >/dev/null || failed=1
[ -s "$screenshot" ] || { echo "no screenshot written"; failed=1; }

if grep -q ':CONSOLE' "$work/browser.log"; then
  echo "console messages:"
  grep ':CONSOLE' "$work/browser.log"
  failed=1
fi
[ "$failed" = 0 ] && echo "no console message; screenshot: $screenshot"
exit "$failed"
