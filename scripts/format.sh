#!/usr/bin/env bash
# Formats Featherly's C++ with the repository's .clang-format.
#
#   ./scripts/format.sh           rewrites every tracked C++ file that drifts
#   ./scripts/format.sh --check   changes nothing; lists the files that drift and fails if any do
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
  esac
done
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ $check -eq 0 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
drift=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || drift+=("$f")
done
if [ ${#drift[@]} -gt 0 ]; then
  echo "not formatted as .clang-format asks (./scripts/format.sh mends them):" >&2
  printf '  %s\n' "${drift[@]}" >&2
  exit 1
fi
