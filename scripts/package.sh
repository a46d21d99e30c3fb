#!/usr/bin/env bash
# Builds the Debian package featherly_VERSION_ARCH.deb in build-package/ from a build tree of
# its own (so that a developer's saved settings never ship), lists what it holds and runs
# lintian on it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
command -v lintian >/dev/null || {
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends lintian
}
# The package is the desktop program: the web engine is left out of its build.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFEATHERLY_WEB=OFF
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
deb=$(ls build-package/featherly_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" > build-package/contents.txt
for f in ./usr/bin/featherly ./usr/lib/featherly/featherly ./usr/lib/featherly/alpha1.dat \
         ./usr/lib/featherly/regions.map ./usr/lib/featherly/help/index.html \
         ./usr/share/applications/org.featherly.Featherly.desktop \
         ./usr/share/metainfo/org.featherly.Featherly.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/featherly.svg \
         ./usr/share/icons/hicolor/48x48/apps/featherly.png \
         ./usr/share/man/man1/featherly.1.gz ./usr/share/man/man1/featherly-query.1.gz \
         ./usr/share/man/man1/featherly-books.1.gz ./usr/share/doc/featherly/copyright; do
    grep -q " $f\( ->.*\)\?$" build-package/contents.txt || { echo "missing from $deb: $f" >&2; exit 1; }
done
echo "$(wc -l < build-package/contents.txt) entries in $deb (list: build-package/contents.txt)"
lintian --no-tag-display-limit "$deb" || true
echo "$deb"
