#!/usr/bin/env bash
# Installing under a prefix puts the program and its man page in place.
set -u
build_dir=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || exit 1
[ -x "$prefix/bin/kdl" ] || { echo "bin/kdl missing"; exit 1; }
[ -f "$prefix/share/man/man1/kdl.1" ] || { echo "share/man/man1/kdl.1 missing"; exit 1; }
version=$("$prefix/bin/kdl" --version)
[ "$version" = "kdl 5.50" ] || { echo "installed kdl --version says: $version"; exit 1; }
