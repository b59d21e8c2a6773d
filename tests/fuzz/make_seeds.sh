#!/usr/bin/env bash
# Rebuilds the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/)
# from examples/ and the end-to-end fixtures, plus a few hand-written inputs.
# Needs a built program for the default configuration template.
# Usage: tests/fuzz/make_seeds.sh [path/to/kdl]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
kdl=$(realpath "${1:-$root/build/kdl}")
corpus=$root/tests/fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{analysis,config,macro,file_list,work_file}
cd "$root"

# seed TARGET NAME SELECTOR: standard input prefixed by the selector byte.
seed() {
  { printf "\\$(printf '%03o' "$3")"; cat; } >"$corpus/$1/$2"
}

# analysis: every source with its own extension (low two bits), the option
# sets taken in turn (the other bits); the examples with every option set.
extension_bits() {
  case "${1##*.}" in
    c) echo 0 ;;
    cpp | cc | cxx | C | CC) echo 1 ;;
    h | hh | H | hxx) echo 2 ;;
    java | jav) echo 3 ;;
    *) echo - ;;
  esac
}
sets=17 # the option sets of analysis_fuzz.cc
n=0
for file in tests/e2e/cases/*/*; do
  bits=$(extension_bits "$file")
  [ "$bits" != - ] && [ -f "$file" ] || continue
  case_name=$(basename "$(dirname "$file")")
  seed analysis "$case_name-$(basename "$file")" $((bits | (n % sets) << 2)) <"$file"
  n=$((n + 1))
done
for file in examples/*; do
  bits=$(extension_bits "$file")
  for ((set = 0; set < sets; set++)); do
    seed analysis "examples-$set-$(basename "$file")" $((bits | set << 2)) <"$file"
  done
done

# config: the default template, the cases' files and values at the edges.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$kdl" "$work/kdl"
(cd "$work" && ./kdl -y) | sed "s|$work|/tmp/kdl|" >"$corpus/config/default-template" # stable paths
for file in tests/e2e/cases/*/kdl.cfg; do
  cp "$file" "$corpus/config/$(basename "$(dirname "$file")").cfg"
done
printf 'A TAB is equivalent to n space : 16\nMinimum Comment Percent : 100\nMaximum Line Length : 1000000\nPrinted Line Length : 8\nPrinted Left Margin : 255\n' \
  >"$corpus/config/edges.cfg"

# macro: the default file and a few names that look like functions or classes.
printf '__declspec\n' >"$corpus/macro/default"
printf '__declspec\nMAX\nfunction_with_a_rather_long_name_for_the_limit\n Base\nDerived\r\n' \
  >"$corpus/macro/names"

# file_list: a list with names and directory lines, a workspace and a project
# (paths inside the fuzz target's small tree, without '/').
printf 'a.c\n  b.h\r\nnotes.txt\nMakefile\n-r c,h src\n-n h,cpp,Java src\n-r c\nmissing.c\n' |
  seed file_list list 0
printf 'Microsoft Developer Studio Workspace File\r\nProject: "p"=p.dsp - Package Owner=<4>\r\nProject: "q"=.\\q.dsp\r\n' |
  seed file_list workspace 1
printf '# Begin Source File\r\n\r\nSOURCE=.\\src\\a.c\r\n# End Source File\r\n# Begin Source File\r\nSOURCE=.\\old\\c.c\r\n# PROP Exclude_From_Build 1\r\n# End Source File\r\n# Begin Source File\r\nSOURCE=.\\readme.txt\r\n# End Source File\r\n' |
  seed file_list project 2

# work_file: the cases' work files, in text, HTML and CSV, alone and after a run.
for file in tests/e2e/cases/*/*.dat; do
  name=$(basename "$(dirname "$file")")-$(basename "$file")
  for selector in 0 1 2 3 4 5; do
    seed work_file "$selector-$name" "$selector" <"$file"
  done
done
echo "seeds: $(find "$corpus" -type f | wc -l) files in $corpus"
