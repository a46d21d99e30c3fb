#!/usr/bin/env bash
# Featherly in the field, the web app (web/app): builds it from the build tree's engine and
# web data set into one folder of static files, and serves that folder on localhost.
#
#   ./scripts/web.sh                 build the app and serve it at http://localhost:8080/
#   ./scripts/web.sh --port N        the same on port N
#   ./scripts/web.sh --build-only    build the app only (what the package script calls)
#   ./scripts/web.sh --install       install the npm packages (npm ci) when the lock changed
#   ./scripts/web.sh --test          build the app and run its browser tests (CTest web_app_e2e)
#
# FEATHERLY_BUILD_DIR is the build tree (default build/), which must hold the engine
# (wasm/web/engine) and the web data set (web/data): `cmake --build build` makes both.
# FEATHERLY_WEB_OUT is the app's folder (default BUILD/web/app/dist). The npm packages come
# from the committed package-lock.json with `npm ci`; nothing else is fetched.
#
# To publish it, copy the whole folder to any static web host that serves HTTPS (the service
# worker that keeps it offline needs HTTPS, or localhost); it may live in a subfolder.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
mode=serve
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) mode=build ;;
    --install) mode=install ;;
    --test) mode=test ;;
    --port) port=${2:?--port takes a number}; shift ;;
    *) echo "usage: $0 [--build-only | --install | --test | --port N]" >&2; exit 2 ;;
  esac
  shift
done
build=$(realpath -m "${FEATHERLY_BUILD_DIR:-$top/build}")
out=$(realpath -m "${FEATHERLY_WEB_OUT:-$build/web/app/dist}")
app=$top/web/app

install() {
  command -v npm >/dev/null || { echo "npm is missing: install Node.js and npm (./scripts/setup-debian.sh)" >&2; exit 1; }
  local stamp=$app/node_modules/.featherly-lock
  local want
  want=$(sha256sum "$app/package-lock.json" | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
    (cd "$app" && npm ci --no-audit --no-fund)
    echo "$want" > "$stamp"
  fi
}

build_app() {
  for f in "$build/wasm/web/engine/featherly-engine.wasm" "$build/web/data/manifest.json"; do
    [ -f "$f" ] || { echo "$f is missing: build the tree first (cmake --build ${build#$top/})" >&2; exit 1; }
  done
  install
  (cd "$app" && FEATHERLY_BUILD_DIR="$build" FEATHERLY_WEB_OUT="$out" npm run --silent build >/dev/null)
  echo "The web app is in $out"
}

case $mode in
  install) install ;;
  build) build_app ;;
  test)
    build_app
    cd "$app"
    exec node tests/e2e.mjs --dist "$out" --query "$build/bin/featherly-query" ${FEATHERLY_WEB_SCREENSHOTS:+--screenshots "$FEATHERLY_WEB_SCREENSHOTS"}
    ;;
  serve)
    build_app
    exec node "$app/serve.mjs" "$out" "$port"
    ;;
esac
