#!/usr/bin/env bash
# The packages on a fresh Debian 12, used as a new user would use them, through two upgrades:
#   1. a root made with debootstrap gets today's single package, featherly 2.0 (its data set
#      in /usr/lib/featherly), built from the commit that released it;
#   2. a user saves settings with a custom list of the program folder, fills a book slot and
#      logs a sighting;
#   3. the two new packages replace it: the user's files are byte for byte as they were, the
#      custom list, the book slot and the log are still found, the window starts under Xvfb
#      with a list given on its command line and through xdg-open by the list's MIME type;
#   4. the pair is upgraded to a bumped version of itself, with the same checks;
#   5. both are removed, then purged: the user's files stay, the system's go.
# Run by scripts/package.sh; skipped (exit 0, saying so) when the Debian mirror cannot be
# reached, since debootstrap and apt fetch from it.
#   package-system-test.sh PROGRAMS.deb DATA.deb
set -euo pipefail
cd "$(dirname "$0")/.."
programs=$(realpath "$1")
data=$(realpath "$2")
mirror=${FEATHERLY_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# The last commit of the 2.0 release, whose package kept everything in /usr/lib/featherly.
old_ref=${FEATHERLY_OLD_RELEASE:-aabe37e}
work=$(realpath -m build-package/system)
root=$work/root
log() { printf '\n== %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! curl -fsS -o /dev/null --max-time 20 "$mirror/dists/bookworm/Release"; then
    echo "SKIP: the Debian mirror $mirror cannot be reached; no system test"
    exit 0
fi
[ "$(id -u)" -eq 0 ] || fail "the system test makes a chroot: run it as root (sudo)"

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# The old package, built once from its own commit and kept.
old=$work/featherly_2.0_$(dpkg --print-architecture).deb
if [ ! -f "$old" ]; then
    log "building featherly 2.0 from $old_ref"
    rm -rf "$work/old-src" && mkdir -p "$work/old-src"
    git archive "$old_ref" | tar -x -C "$work/old-src"
    cmake -S "$work/old-src" -B "$work/old-build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$work/old-build" -j"${FEATHERLY_JOBS:-$(nproc)}" --target featherly \
          featherly-query featherly-books featherly_data featherly_help featherly_icon \
          featherly_install_files >/dev/null
    (cd "$work/old-build" && cpack -G DEB >/dev/null)
    cp "$work"/old-build/featherly_2.0_*.deb "$old"
fi

log "a fresh Debian 12 root"
# A run that was killed may have left its mounts: never remove through them.
{ grep -o " $root/[^ ]*" /proc/mounts || true; } | sort -r | while read -r m; do umount -l "$m"; done
if grep -q " $root/" /proc/mounts; then fail "$root still has mounts"; fi
rm -rf --one-file-system "$root"
mkdir -p "$work/cache"
debootstrap --variant=minbase --cache-dir="$work/cache" bookworm "$root" "$mirror" >/dev/null
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
as_user() {
    chroot "$root" runuser -u birder -- env -i PATH=/usr/bin:/bin HOME=/home/birder \
        QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}
echo "deb $mirror bookworm main" > "$root/etc/apt/sources.list"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends xvfb xauth xdotool x11-utils xdg-utils \
    shared-mime-info desktop-file-utils libfile-mimeinfo-perl procps >/dev/null
in_root useradd -m birder

cp "$old" "$programs" "$data" "$root/tmp/"
log "install featherly 2.0"
in_root apt-get install -y -qq "/tmp/$(basename "$old")" >/dev/null
[ -x "$root/usr/lib/featherly/featherly" ] || fail "2.0 did not install into /usr/lib/featherly"

log "the user's files"
# Settings as File > Save settings writes them: the custom list "lists/Bosque del Apache.lst",
# stored relative to the program folder, as the region; then a book slot and a sighting.
mkdir -p "$root/home/birder/.config/featherly"
python3 - "$root/usr/lib/featherly/settings.cfg" "$root/home/birder/.config/featherly/settings.cfg" <<'EOF'
import struct, sys
record = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<h', record, 14, 100)
record[16:216] = b'lists/Bosque del Apache.lst'.ljust(200)
record[216:316] = b'Bosque del Apache.lst'.ljust(100)
open(sys.argv[2], 'wb').write(record)
EOF
printf 'Blue Jay,312\n' > "$root/home/birder/pages.csv"
chroot "$root" chown -R birder:birder /home/birder
as_user featherly-books 2 "My Own Guide" /home/birder/pages.csv >/dev/null
as_user featherly-query log add "Blue Jay" --date 2026-12-01 --place "Back yard" --count 2 >/dev/null
user_files() {
    (cd "$root/home/birder" && find .config/featherly .local/share/featherly -type f \
         ! -name '*-wal' ! -name '*-shm' -print0 | sort -z | xargs -0 sha256sum)
}
user_files > "$work/user-files.before"
cat "$work/user-files.before"
# The upgrades themselves leave every user file byte for byte as it was. Once the window has
# run, a newer program may have migrated the log: then the log's old bytes must be kept in a
# backup beside it (the migration's), and every other file must be as it was.
log_before=$(awk '$2 == ".local/share/featherly/sightings.db" {print $1}' "$work/user-files.before")
check_user_files() {
    user_files > "$work/user-files.now"
    if diff "$work/user-files.before" "$work/user-files.now" >/dev/null; then return; fi
    if [ "${2:-}" = migrated ] &&
       diff <(grep -v '\.local/share/featherly/' "$work/user-files.before") \
            <(grep -v '\.local/share/featherly/' "$work/user-files.now") >/dev/null &&
       grep '\.backup' "$work/user-files.now" | grep -q "^$log_before "; then
        return
    fi
    diff "$work/user-files.before" "$work/user-files.now"
    fail "$1 changed the user's files"
}
check_use() {  # what the user saved is still found
    as_user featherly-query show "Blue Jay" | grep -q "Bosque del Apache" ||
        fail "$1: the saved custom list is not the region"
    as_user featherly-query show "Blue Jay" --book 2 | grep -q "312" || fail "$1: the book slot is lost"
    as_user featherly-query log list | grep -q "Back yard" || fail "$1: the sighting is lost"
}
check_use "featherly 2.0"

log "upgrade to the pair"
in_root apt-get install -y -qq "/tmp/$(basename "$programs")" "/tmp/$(basename "$data")" >/dev/null
# Of 2.0's /usr/lib/featherly nothing is left; the pair keeps the programs' modules there
# (featherly-draw.so, featherly-sound.so...).
left=$(ls -A "$root/usr/lib/featherly" | awk '!/^featherly-[a-z]+\.so$/')
[ -z "$left" ] || fail "/usr/lib/featherly still holds 2.0's files after the upgrade: $left"
[ -f "$root/usr/share/featherly/alpha1.dat" ] || fail "no data set in /usr/share/featherly"
check_user_files "the upgrade to the pair"
check_use "the pair"

log "the window, a list from the command line and through xdg-open"
in_root update-mime-database /usr/share/mime
[ "$(as_user xdg-mime query filetype "/usr/share/featherly/lists/Yellowstone National Park.lst")" = \
  application/x-featherly-list ] || fail "a .lst file has no MIME type"
[ "$(as_user xdg-mime query default application/x-featherly-list)" = org.featherly.Featherly.desktop ] ||
    fail "Featherly is not the program for custom lists"
cp "$root/usr/share/featherly/lists/Yellowstone National Park.lst" "$root/home/birder/yard.lst"
chroot "$root" chown birder:birder /home/birder/yard.lst
chroot "$root" Xvfb :42 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 2
export DISPLAY=:42
window_for() {  # window_for HOW COMMAND...: starts it as the user, waits for its window
    local how=$1; shift
    QT_QPA_PLATFORM=xcb FEATHERLY_NO_SPLASH=1 as_user "$@" >"$work/window.log" 2>&1 &
    local window=
    for _ in $(seq 60); do
        window=$(chroot "$root" env DISPLAY=:42 xdotool search --onlyvisible --class '^Featherly$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { cat "$work/window.log"; fail "$how: no Featherly window"; }
    chroot "$root" env DISPLAY=:42 xprop -id "$window" WM_CLASS | grep -q '"featherly", "Featherly"' ||
        fail "$how: the window's class is not Featherly"
    # What the list does in the window is the window tests' part; here: it starts, with the
    # class the menu entry names, and stays up.
    sleep 2
    in_root pgrep -u birder -x featherly >/dev/null || { cat "$work/window.log"; fail "$how: the window ended"; }
    in_root pkill -u birder -x featherly || true
    sleep 1
}
window_for "featherly yard.lst" featherly /home/birder/yard.lst
window_for "xdg-open yard.lst" xdg-open /home/birder/yard.lst
# Opening a list for one run saves nothing.
check_user_files "opening a list from the command line" migrated
kill "$xvfb_pid" 2>/dev/null || true
unset DISPLAY xvfb_pid

log "upgrade the pair to a bumped version"
bumped() {  # bumped DEB: a copy of DEB whose version (and its dependency on the data) is newer
    local deb=$1 unpacked=$work/bump/$(basename "$1" .deb)
    rm -rf "$unpacked" && mkdir -p "$unpacked"
    dpkg-deb -R "$deb" "$unpacked"
    sed -i -E 's/^(Version: .*)$/\1+test1/; s/(featherly-data \(= [^)]*)\)/\1+test1)/' "$unpacked/DEBIAN/control"
    local out=$work/bump/$(dpkg-deb -f "$deb" Package)_bumped.deb
    dpkg-deb --root-owner-group -Zxz -b "$unpacked" "$out" >/dev/null
    echo "$out"
}
p2=$(bumped "$programs")
d2=$(bumped "$data")
cp "$p2" "$d2" "$root/tmp/"
in_root apt-get install -y -qq "/tmp/$(basename "$p2")" "/tmp/$(basename "$d2")" >/dev/null
in_root dpkg-query -W -f='${Version}\n' featherly | grep -q '+test1$' || fail "the bumped version is not installed"
check_user_files "the upgrade to the bumped pair" migrated
check_use "the bumped pair"

log "remove, then purge"
in_root apt-get remove -y -qq featherly featherly-data >/dev/null
[ ! -e "$root/usr/bin/featherly" ] && [ ! -e "$root/usr/share/featherly" ] ||
    fail "files are left after removal"
check_user_files "removal" migrated
# Removed packages are in no repository apt knows, so dpkg purges them.
in_root dpkg --purge featherly featherly-data >/dev/null
in_root dpkg-query -W featherly 2>/dev/null | grep -q . && fail "featherly is still known to dpkg"
check_user_files "purge" migrated
echo "system test passed"
