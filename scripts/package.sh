#!/usr/bin/env bash
# Builds the two Debian packages, featherly_VERSION_ARCH.deb (the programs) and
# featherly-data_VERSION_all.deb (the data set), in build-package/ with Debian's own tools
# (dpkg-buildpackage and debhelper, which apply dpkg-buildflags' hardening and compute each
# package's Installed-Size), from a copy of the tree, so that a developer's build trees and
# saved settings never ship; then lists what they hold and runs lintian on them.
#
#   ./scripts/package.sh              build, check the file lists, run lintian, then install
#                                     them into a fresh Debian 12 root, upgrade and remove
#                                     them there (scripts/package-system-test.sh; skipped when
#                                     the Debian mirror cannot be reached)
#   ./scripts/package.sh --no-system  without that last step
set -euo pipefail
cd "$(dirname "$0")/.."
system_test=1
for arg in "$@"; do
  case $arg in
    --no-system) system_test=0 ;;
    *) echo "usage: $0 [--no-system]" >&2; exit 2 ;;
  esac
done
./scripts/setup-debian.sh --package
out=build-package
version=$(dpkg-parsechangelog -l data/desktop/changelog -S Version)
arch=$(dpkg --print-architecture)
programs=$out/featherly_${version}_${arch}.deb
data=$out/featherly-data_${version}_all.deb

rm -rf "$out/src" "$programs" "$data"
mkdir -p "$out/src"
# The tree as git sees it, with uncommitted changes but nothing that git ignores.
git ls-files -z --cached --others --exclude-standard |
    (while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
    tar -c --null -T - | tar -x -C "$out/src"
cp data/desktop/changelog "$out/src/debian/changelog"
cp data/desktop/copyright "$out/src/debian/copyright"
(cd "$out/src" &&
 DEB_BUILD_OPTIONS="noautodbgsym parallel=${FEATHERLY_JOBS:-$(nproc)}" dpkg-buildpackage -b -uc -us)

for deb in "$programs" "$data"; do
    [ -f "$deb" ] || { echo "dpkg-buildpackage made no $deb" >&2; exit 1; }
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb" > "${deb%.deb}.contents"
done
check() {  # check DEB FILE...: each FILE is in the package
    local deb=$1; shift
    for f in "$@"; do
        grep -q " $f\( ->.*\)\?$" "${deb%.deb}.contents" || { echo "missing from $deb: $f" >&2; exit 1; }
    done
}
check "$programs" ./usr/bin/featherly ./usr/bin/featherly-query ./usr/bin/featherly-books \
      ./usr/lib/featherly/featherly-draw.so ./usr/lib/featherly/featherly-sound.so \
      ./usr/lib/featherly/featherly-print.so \
      ./usr/share/applications/org.featherly.Featherly.desktop \
      ./usr/share/metainfo/org.featherly.Featherly.metainfo.xml \
      ./usr/share/mime/packages/org.featherly.Featherly.xml \
      ./usr/share/icons/hicolor/scalable/apps/featherly.svg \
      ./usr/share/icons/hicolor/48x48/apps/featherly.png \
      ./usr/share/man/man1/featherly.1.gz ./usr/share/man/man1/featherly-query.1.gz \
      ./usr/share/man/man1/featherly-books.1.gz ./usr/share/doc/featherly/copyright
check "$data" ./usr/share/featherly/alpha1.dat ./usr/share/featherly/regions.map \
      ./usr/share/featherly/installed-copy ./usr/share/featherly/help/index.html \
      ./usr/share/featherly/web/index.html ./usr/share/featherly/web/manifest.webmanifest \
      "./usr/share/featherly/Featherly Field Guide.pdf" \
      "./usr/share/doc/featherly/Featherly Field Guide.pdf" \
      ./usr/share/doc/featherly-data/copyright
if grep -q '\./usr/lib/' "${data%.deb}.contents" || grep -q '\./usr/share/featherly/' "${programs%.deb}.contents"; then
    echo "a package holds the other's files" >&2; exit 1
fi
for deb in "$programs" "$data"; do
    echo "$(wc -l < "${deb%.deb}.contents") entries in $deb (list: ${deb%.deb}.contents)," \
         "Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB, $(du -k "$deb" | cut -f1) KiB"
done
# The default level must be clean but for the mail address (README, "Install and package");
# the pedantic and informational findings are listed there with their reasons.
lintian --tag-display-limit 0 --pedantic -I "$programs" "$data" || true
if [ $system_test -eq 1 ]; then
    ./scripts/package-system-test.sh "$programs" "$data"
fi
echo "$programs"
echo "$data"
