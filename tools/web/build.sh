#!/usr/bin/env bash
# Builds the browser build into build-web/: index.html, its script (index.js),
# the module (index.wasm), the packed resources (index.data), the web app
# manifest, its icons and the service worker. Everything comes from Debian's
# packages: the emscripten toolchain, and the source packages of SDL2, its
# satellites, FreeType, SQLite and Recast/Detour, fetched with an apt state of
# the build's own (tools/web/fetch-sources.sh) and kept in build-web/work/, so
# a second build only compiles what changed. The sounds and icons come from
# the native build in build/ when it has been configured (./test.sh, ./run.sh),
# else from a native build of their own in build-web/work/host.
# Usage: tools/web/build.sh [--libs] [JOBS]
#   --libs: only the libraries (./test.sh builds them beside the native build)
source "$(dirname "$0")/../sh/common.sh"
install_missing $WEB_PACKAGES
only_libs=0
if [ "${1:-}" = --libs ]; then only_libs=1; shift; fi
jobs=${1:-$(jobs)}
root=$PWD
out=$root/build-web
work=$out/work
mkdir -p "$work"
# Debian's emcc finds its JavaScript parser (node-acorn) through Debian's node
# module folder, which another node on the PATH does not search by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
command -v emcc >/dev/null || { echo "web: emcc is missing (package emscripten)" >&2; exit 1; }

started=$(date +%s)
tools/web/fetch-sources.sh "$work/sources" libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 \
  recastnavigation
tools/web/build-libs.sh "$work/sources" "$work/libs" "$work/prefix" "$jobs"
if [ "$only_libs" = 1 ]; then
  echo "web: the libraries are ready in $(( $(date +%s) - started )) s"
  exit 0
fi

# The sounds and icons are made by the native tools of the game.
host=$root/build
if [ ! -f "$host/CMakeCache.txt" ]; then
  host=$work/host
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DMERGEKEEP_TESTS=OFF -DMERGEKEEP_BENCH=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target generate_sounds mergekeep_icons >/dev/null

# The page's file system: the resources, the generated sounds and the fonts
# the game reads (the Chinese font, 5 MB, stays out: such texts use the UI font).
stage=$work/stage
rm -rf "$stage.new" && mkdir -p "$stage.new/generated/Fonts" "$stage.new/usr/share/fonts/truetype/dejavu"
cp -r Resources "$stage.new/Resources"
cp -r "$host/generated/Audio" "$stage.new/generated/Audio"
find "$stage.new" -name .generated -delete
# The sounds go compressed (Ogg Vorbis, which the page's mixer decodes with
# stb_vorbis): a tenth of the WAV files' weight. Encoded once; a sound is
# encoded again only when its WAV changes.
mkdir -p "$work/ogg"
find "$stage.new/generated/Audio" -name '*.wav' -print0 |
  xargs -0 -P "$jobs" -I{} sh -c 'wav=$1 cache=$2/$(md5sum "$1" | cut -c1-32).ogg
    [ -f "$cache" ] || { oggenc -Q -q 3 -o "$cache.part" "$wav" && mv "$cache.part" "$cache"; } || exit 1
    cp "$cache" "${wav%.wav}.ogg" && rm "$wav"' sh {} "$work/ogg"
[ -z "$(find "$stage.new/generated/Audio" -name '*.wav' -print -quit)" ] ||
  { echo "web: the sounds could not be encoded as Ogg Vorbis" >&2; exit 1; }
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  "$stage.new/usr/share/fonts/truetype/dejavu/"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$stage.new/generated/Fonts/SlavicFont.ttf"
cp /usr/share/fonts/truetype/farsiweb/nazli.ttf "$stage.new/generated/Fonts/IranianSansRegular.ttf"
# Packed again (and the module linked again) only when something in it changed.
sum=$(cd "$stage.new" && find . -type f | LC_ALL=C sort | xargs md5sum | md5sum)
if [ "$sum" != "$(cat "$stage/.staged" 2>/dev/null)" ]; then
  rm -rf "$stage" && mv "$stage.new" "$stage" && echo "$sum" >"$stage/.staged"
else
  rm -rf "$stage.new"
fi

emcmake cmake -S . -B "$work/game" -DCMAKE_BUILD_TYPE=Release -DMERGEKEEP_TESTS=OFF -DMERGEKEEP_BENCH=OFF \
  -DMERGEKEEP_WEB_PREFIX="$work/prefix" -DMERGEKEEP_WEB_STAGE="$stage" -DMERGEKEEP_WEB_OUT="$out" \
  -DMERGEKEEP_WEB_DEBUG="${MERGEKEEP_WEB_DEBUG:-OFF}" >"$work/game.log" 2>&1 ||
  { tail -n 30 "$work/game.log"; echo "web: configuring the game failed" >&2; exit 1; }
if ! cmake --build "$work/game" -j "$jobs" >"$work/game-build.log" 2>&1; then
  grep -E -A3 'error|Error' "$work/game-build.log" | head -n 80 || true
  echo "web: building the game failed (log: $work/game-build.log)" >&2
  exit 1
fi

# The page's other files: the manifest, the service worker, the icons.
mkdir -p "$out/icons"
for size in 192 512; do
  "$host/tools/mergekeep_icons" tools/linux/icon "$work/icons-$size" "$size" >/dev/null
  cp "$work/icons-$size/org.mergekeep.Mergekeep.png" "$out/icons/icon-$size.png"
done
cp tools/web/manifest.webmanifest tools/web/sw.js "$out/"
# The service worker's cache is named after what it caches, so a new build replaces the old.
version=$(cat "$out"/index.html "$out"/index.js "$out"/index.wasm "$out"/index.data "$out"/raster.* | md5sum | cut -c1-12)
sed -i "s/@MERGEKEEP_BUILD@/$version/" "$out/sw.js"
echo "web: build-web/ ready in $(( $(date +%s) - started )) s:" \
  "$(du -cb "$out"/index.* "$out"/raster.* "$out"/sw.js "$out"/manifest.webmanifest "$out"/icons/* | tail -n1 | cut -f1) bytes"
