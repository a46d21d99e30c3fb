#!/usr/bin/env bash
# Runs clang-tidy (Debian's clang-tidy) with the checks of .clang-tidy on the program's own
# code in src/, tests, benchmarks and fuzz targets aside. The compile commands come from a
# configure-only tree in build-tidy/ (no build needed); any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DFEATHERLY_WEB=OFF >/dev/null
mapfile -t files < <(git ls-files 'src/*.cpp' |
  grep -v -e '_test\.cpp$' -e '_qtest\.cpp$' -e '_bench\.cpp$' -e '_fuzz\.cpp$' \
          -e '^src/testsupport/' -e '/bench/')
run-clang-tidy -quiet -j "${FEATHERLY_JOBS:-$(nproc)}" -p build-tidy "${files[@]}"
