#!/usr/bin/env bash
# Installs the Debian packages Featherly needs to build, run and test (skips what is there);
# with --package, also those that scripts/package.sh builds and checks the packages with.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev
          libgtest-dev libgmock-dev libsqlite3-dev libpng-dev libbenchmark-dev xvfb xauth poppler-utils
          fonts-dejavu-core libnetcdf-dev gmt-dcw help2man desktop-file-utils appstream
          xdotool shared-mime-info
          clang libclang-rt-14-dev  # clang and libFuzzer for scripts/fuzz.sh
          emscripten nodejs         # the web engine and its tests under Node.js
          opus-tools                # the songs of the web data set
          chromium)                 # the web app's browser tests
# emscripten needs nodejs >= 12: a Node.js already installed from elsewhere (a newer one)
# satisfies it and is kept; on a plain Debian 12 apt brings its own.
# npm builds the web app; a Node.js from elsewhere brings its own, else Debian's npm.
command -v npm >/dev/null || packages+=(npm)
[ "${1:-}" = --package ] && packages+=(debhelper dpkg-dev lintian debootstrap)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
