#!/usr/bin/env bash
# Builds Featherly and its data set, then runs every test (the window tests run offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DFEATHERLY_WERROR="${FEATHERLY_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
