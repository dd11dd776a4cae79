#!/usr/bin/env bash
# Makes the Debian package of a built tree and checks it as a player's system
# would take it: lintian, the menu entry, the AppStream metadata, dependencies
# that this Debian can satisfy, and the unpacked game starting from its own
# location (a data file taken away from the unpacked copy must be missed, so
# the game cannot be reading the source tree's).
# Usage: check_package.sh BUILD_DIR SCENARIO_SCRIPT WORK_DIR
set -euo pipefail
build=$1 script=$2 work=$3
fail() { echo "check_package: $*" >&2; exit 1; }
for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli apt-get; do
  command -v "$tool" >/dev/null || fail "$tool is missing (./test.sh installs it)"
done
rm -rf "$work" && mkdir -p "$work"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/mergekeep_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no mergekeep_*.deb"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Computed from the binary by dpkg-shlibdeps (SDL, SQLite, the C library) and
# named beside them (the fonts, the libraries loaded at run time).
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6 libnotify4 \
  fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "the package's dependencies lack $lib"
done
# Every dependency can be met on this Debian (nothing is installed: a simulation).
apt-get install --simulate -qq "$deb" >"$work/apt-simulate.log" 2>&1 ||
  { cat "$work/apt-simulate.log"; fail "apt cannot install the package's dependencies"; }

# lintian's errors and warnings fail the check.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian reports the package"; }
cat "$work/lintian.log"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/org.mergekeep.Mergekeep.desktop"
metainfo="$root/usr/share/metainfo/org.mergekeep.Mergekeep.metainfo.xml"
[ -f "$desktop" ] || fail "no menu entry at /usr/share/applications"
desktop-file-validate "$desktop" || fail "desktop-file-validate reports the menu entry"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli reports the metainfo"
# The entry starts a binary the package holds, with an icon of the hicolor theme.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "the menu entry starts $exec_name, which the package lacks"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 48x48 128x128 256x256 scalable; do
  ls "$root/usr/share/icons/hicolor/$size/apps/$icon".* >/dev/null 2>&1 || fail "no $size icon named $icon"
done
# The language fonts are relative links that, installed, reach Debian's font files.
for font in "$root"/usr/share/mergekeep/Resources/Fonts/*; do
  target=$(readlink "$font") || fail "$font is not a link to a system font"
  case "$target" in /*) fail "$font links to the absolute path $target" ;; esac
  [ -f "$(realpath -m "/usr/share/mergekeep/Resources/Fonts/$target")" ] ||
    fail "$(basename "$font") installed would link to $target, which is not there"
done

# The unpacked game starts, plays the script and finds its sounds and data
# below its own share/mergekeep.
bin="$root/usr/bin/mergekeep"
"$bin" --headless --save-dir "$work/save" --script "$script" >"$work/run.log" 2>&1 ||
  { tail -n 20 "$work/run.log"; fail "the packaged game did not play $script"; }
mv "$root/usr/share/mergekeep/Resources/JSON/generalData.json" "$work/generalData.json.away"
set +e
"$bin" --headless --save-dir "$work/save-missing" --script "$script" >"$work/run-missing.log" 2>&1
code=$?
set -e
[ "$code" -eq 3 ] || { tail -n 20 "$work/run-missing.log"; fail "without its data file the packaged game gave exit code $code, not 3: it reads resources from elsewhere"; }
echo "the packaged game plays from its own share/mergekeep"
