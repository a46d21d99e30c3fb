#!/usr/bin/env bash
# Copies the data set of one program directory into another: every file that is not a program,
# every folder (pictures, help) and every link (the first pictures, which point into their
# species' folders). Hard links where the two share a file system, so the copy costs no space;
# the programs of the target directory are its own build's.
set -euo pipefail
from=$1
to=$2
[ -f "$from/alpha1.dat" ] || { echo "copy-data-set: $from holds no built data set" >&2; exit 1; }
mkdir -p "$to"
find "$from" -mindepth 1 -maxdepth 1 \( -type d -o -type l -o \( -type f ! -perm -u+x \) \) -print0 |
  while IFS= read -r -d '' item; do
    rm -rf "$to/$(basename "$item")"
    cp -al "$item" "$to/" 2>/dev/null || cp -a "$item" "$to/"
  done
