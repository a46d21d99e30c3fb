#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed copy as a user would:
# from another working directory, with a program directory the user cannot write.
#   install_test.sh BUILD-DIRECTORY
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/featherly-install.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
lib=$prefix/share/featherly

# The file list: programs, the data set, the desktop files, icon, MIME type and man pages.
for f in bin/featherly bin/featherly-query bin/featherly-books lib/featherly/featherly-draw.so \
         lib/featherly/featherly-sound.so lib/featherly/featherly-print.so \
         share/featherly/installed-copy share/featherly/alpha1.dat share/featherly/regions.map \
         share/featherly/settings.cfg share/featherly/book.dat share/featherly/page.dat \
         share/featherly/help/index.html "share/featherly/Featherly Field Guide.pdf" \
         "share/doc/featherly/Featherly Field Guide.pdf" \
         share/applications/org.featherly.Featherly.desktop \
         share/metainfo/org.featherly.Featherly.metainfo.xml \
         share/mime/packages/org.featherly.Featherly.xml \
         share/icons/hicolor/scalable/apps/featherly.svg \
         share/man/man1/featherly.1.gz share/man/man1/featherly-query.1.gz \
         share/man/man1/featherly-books.1.gz share/doc/featherly/copyright; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
# The programs are real files in bin/, and nothing but the data set is under share/featherly.
for program in featherly featherly-query featherly-books; do
    [ -f "$prefix/bin/$program" ] && [ ! -L "$prefix/bin/$program" ] || fail "bin/$program is not the program"
    [ ! -e "$lib/$program" ] || fail "$program is in the data directory"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/featherly.png" ] || fail "no ${size}px icon"
done
# Every data file the build wrote is installed (the programs and a developer's log aside).
expected=$(cd "$build/bin" && find . -type f ! -name 'featherly' ! -name 'featherly-query' \
               ! -name 'featherly-books' ! -name 'sightings.db*' | sort)
installed=$(cd "$lib" && find . -type f ! -name 'featherly' ! -name 'featherly-query' \
                ! -name 'featherly-books' ! -name installed-copy | sort)
[ "$expected" = "$installed" ] || fail "the installed data set differs from the build's"
grep -q 'LGPL-3+' "$prefix/share/doc/featherly/copyright" || fail "copyright lacks LGPL-3+"
zcat "$prefix/share/man/man1/featherly-books.1.gz" | grep -q 'SLOT' || fail "man page empty"

desktop-file-validate "$prefix/share/applications/org.featherly.Featherly.desktop"
grep -qx 'Exec=featherly %f' "$prefix/share/applications/org.featherly.Featherly.desktop" ||
    fail "the menu entry does not pass a file"
if command -v update-mime-database >/dev/null; then
    # The MIME database of the prefix names a custom list by its type.
    update-mime-database "$prefix/share/mime" >/dev/null
    grep -q '^application/x-featherly-list:\*\.lst$' "$prefix/share/mime/globs" ||
        fail "no MIME type for *.lst"
fi
appstreamcli validate --no-net "$prefix/share/metainfo/org.featherly.Featherly.metainfo.xml"

# An unprivileged user with a home of its own, from a working directory of its own.
home=$work/home
mkdir -p "$home/cwd"
chmod 755 "$work"
chown -R 65534:65534 "$home"
as_user() {
    (cd "$home/cwd" && env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
        ${DISPLAY:+DISPLAY=$DISPLAY} setpriv --reuid=65534 --regid=65534 --clear-groups "$@")
}
as_user test ! -w "$lib" || fail "the user can write the program directory"

as_user "$prefix/bin/featherly" --version | grep -qx "featherly [0-9.]*" || fail "featherly --version"
as_user "$prefix/bin/featherly" --help | grep -q -- "--version" || fail "featherly --help"
as_user "$prefix/bin/featherly-query" show "Blue Jay" | grep -q "Blue Jay" || fail "featherly-query"
# Without a session (as over ssh or from cron: no XDG_RUNTIME_DIR), the map command draws
# quietly and leaves nothing behind in the temporary folder.
mkdir -p "$home/tmp"
chown 65534:65534 "$home/tmp"
as_user env TMPDIR="$home/tmp" "$prefix/bin/featherly-query" map "Blue Jay" --output "$home/bj.png" \
    >/dev/null 2>"$work/map.err" || fail "featherly-query map: $(cat "$work/map.err")"
[ ! -s "$work/map.err" ] || fail "featherly-query map printed: $(cat "$work/map.err")"
[ -z "$(ls -A "$home/tmp")" ] || fail "featherly-query map left $(ls "$home/tmp") in TMPDIR"

# The program starts offscreen and is still running after its splash and first window.
status=0
as_user timeout 12 "$prefix/bin/featherly" >"$work/start.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/start.log"; fail "featherly ended at start-up ($status)"; }

# The windows' own checks of pictures, captions and texts, on the installed layout: the
# pictures (links into their species' folders) lie inside the data folder the programs found,
# which is the root that a picture's path must stay within.
if [ -x "$build/tests/search_speciesview_qtest" ]; then
    as_user env FEATHERLY_PROGRAM_DIR="$lib" "$build/tests/search_speciesview_qtest" >"$work/view.log" 2>&1 ||
        { tail -30 "$work/view.log"; fail "the Search and Display window on the installed layout"; }
fi

# Book slots: written into the user's configuration directory, read from there first.
printf 'Blue Jay,312\n' >"$home/pages.csv"
chown 65534:65534 "$home/pages.csv"
as_user "$prefix/bin/featherly-books" 2 "My Own Guide" "$home/pages.csv" >/dev/null
[ -f "$home/.config/featherly/book.dat" ] && [ -f "$home/.config/featherly/page.dat" ] ||
    fail "featherly-books did not write into ~/.config/featherly"
cmp -s "$lib/book.dat" "$build/bin/book.dat" || fail "featherly-books changed the program directory"
as_user "$prefix/bin/featherly-query" show "Blue Jay" --book 2 | grep -q "312" ||
    fail "the program did not read the user's book slot"

# Settings: File > Save settings in the real window, as the user, after choosing Canada.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    # Xvfb picks a free display itself and names it on the descriptor it is given.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -ac -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.2
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -1 "$work/display")
    QT_QPA_PLATFORM=xcb as_user "$prefix/bin/featherly" >"$work/gui.log" 2>&1 &
    gui=$!
    for _ in $(seq 60); do
        window=$(xdotool search --onlyvisible --name '^Featherly$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no Featherly window"
    sleep 6  # the splash
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key alt+r o c
    sleep 1
    xdotool key alt+f s
    for _ in $(seq 20); do
        [ -f "$home/.config/featherly/settings.cfg" ] && break
        sleep 0.5
    done
    kill "$gui" 2>/dev/null || true
    wait "$gui" 2>/dev/null || true
    [ -f "$home/.config/featherly/settings.cfg" ] || fail "Save settings wrote no ~/.config/featherly/settings.cfg"
    cmp -s "$lib/settings.cfg" "$build/bin/settings.cfg" || fail "Save settings changed the program directory"
    unset DISPLAY
    # The next start reads them: the region the user saved.
    as_user "$prefix/bin/featherly-query" show "Blue Jay" | grep -q "(Canada)" ||
        fail "the saved region is not read on the next start"
fi
echo "install test passed"
