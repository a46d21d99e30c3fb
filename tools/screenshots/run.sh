#!/usr/bin/env bash
# Regenerates the README's screenshots from a built tree: tools/screenshots/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/tools/featherly-screenshots" "$build/bin" "$(dirname "$0")/../../docs"
