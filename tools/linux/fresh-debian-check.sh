#!/usr/bin/env bash
# Installs the game's Debian package on a fresh Debian 12 (bookworm) made by
# debootstrap, with apt as a player would, and checks what the player then
# has: the menu entry in the desktop's menu (Games), its icons in the hicolor
# theme, the command on the PATH, and the game starting headless with a
# script (first_start.txt) and reaching its end. Takes a few minutes: the new
# system is kept in DIR and made again only when it is missing (--fresh: always).
# Runs as root (debootstrap and chroot need it).
# Usage: tools/linux/fresh-debian-check.sh [--fresh] DEB [DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
fresh=0
if [ "${1:-}" = --fresh ]; then fresh=1; shift; fi
deb=${1:?usage: fresh-debian-check.sh [--fresh] DEB [DIR]}
root=${2:-build/fresh-bookworm}
fail() { echo "fresh-debian-check: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package at $deb (cd build && cpack -G DEB)"
[ "$(id -u)" -eq 0 ] || fail "debootstrap and chroot need root"
source tools/sh/common.sh
install_missing debootstrap
deb=$(realpath "$deb")
root=$(realpath -m "$root")
started=$(date +%s)

# The machine's own Debian mirror, else Debian's.
mirror=$(grep -h -m1 -o 'http[s]*://[^ ]*/debian$' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
  head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security

if [ "$fresh" = 1 ] || [ ! -f "$root/.made" ]; then
  rm -rf "$root"
  echo "fresh-debian-check: debootstrap bookworm from $mirror into $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log"; fail "debootstrap failed (log: $root.debootstrap.log)"; }
  # As a Debian 12 installation has it: the release, its updates and its security fixes.
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
  touch "$root/.made"
fi

# What the system's tools need of /proc and /dev while the package goes in.
mounted=()
mount_into() {  # type-or-bind source target
  mkdir -p "$root/$3"
  if [ "$1" = bind ]; then mount --bind "$2" "$root/$3"; else mount -t "$1" "$2" "$root/$3"; fi
  mounted=("$root/$3" "${mounted[@]}")
}
unmount_all() {
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap unmount_all EXIT
mount_into proc proc proc
mount_into bind /dev dev
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

# Installed as the README tells a player: apt with the package's file.
in_root apt-get remove -y -qq mergekeep >/dev/null 2>&1 || true
cp "$deb" "$root/tmp/mergekeep.deb"
in_root apt-get update -qq || fail "apt-get update failed in the new system"
in_root apt-get install -y -qq /tmp/mergekeep.deb >"$root.install.log" 2>&1 ||
  { tail -n 30 "$root.install.log"; fail "apt could not install the package (log: $root.install.log)"; }
echo "fresh-debian-check: installed with $(grep -c '^Setting up' "$root.install.log") packages set up"

# The menu entry: where the desktop's menu reads it, valid, in the Games menu.
entry=/usr/share/applications/org.mergekeep.Mergekeep.desktop
[ -f "$root$entry" ] || fail "no menu entry at $entry"
in_root apt-get install -y -qq --no-install-recommends desktop-file-utils >/dev/null 2>&1 ||
  fail "desktop-file-utils could not be installed to check the entry"
in_root desktop-file-validate "$entry" || fail "desktop-file-validate reports the menu entry"
grep -qx 'Categories=.*Game;.*' "$root$entry" || fail "the menu entry is not in the Games category"
grep -qx 'NoDisplay=true' "$root$entry" && fail "the menu entry hides itself"
# Its icon, at the sizes menus draw, in the theme every desktop falls back to.
icon=$(sed -n 's/^Icon=//p' "$root$entry")
for size in 48x48 128x128 256x256 scalable; do
  ls "$root/usr/share/icons/hicolor/$size/apps/$icon".* >/dev/null 2>&1 || fail "no $size icon named $icon"
done
# The command the entry starts is on the PATH.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root$entry")
binary=$(in_root sh -c "command -v $exec_name") || fail "$exec_name is not on the PATH"
echo "fresh-debian-check: menu entry, icons and $binary in place"

# It starts: headless, with a script, in a save folder of a new player.
cp tests/scenarios/first_start.txt "$root/tmp/first_start.txt"
rm -rf "$root/tmp/save"
out=$(cd "$root" && in_root sh -c 'cd /tmp && mergekeep --headless --save-dir /tmp/save --script /tmp/first_start.txt' \
  2>"$root.run.err") || { cat "$root.run.err"; fail "the installed game failed (exit $?)"; }
grep -q '"isDataLoaded":true' <<<"$out" || fail "the installed game printed no state with its data loaded"
[ -f "$root/tmp/save/prefs.sqlite3" ] || fail "the installed game kept no progress"
echo "fresh-debian-check: the installed game ran first_start.txt; all checks passed in $(( $(date +%s) - started )) s"
