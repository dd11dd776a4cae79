#!/usr/bin/env bash
# Builds the libraries of the browser build with Debian's emscripten from
# Debian's source packages, as static libraries installed into PREFIX.
# A library already installed there (its stamp) is not built again. Each
# configure step runs emcc for every check it makes, SDL2's about 160 of them
# one after the other: what does not need SDL2 is built meanwhile, and SDL2's
# three satellites side by side once it is there.
# Usage: tools/web/build-libs.sh SOURCES_DIR WORK_DIR PREFIX JOBS
set -euo pipefail
src=$1 work=$2 prefix=$3 jobs=$4
mkdir -p "$work" "$prefix"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# emcc checks its toolchain once here, not again in each of the checks.
emcc --check >/dev/null 2>&1 || { emcc --check; echo "web: emcc fails its own check" >&2; exit 1; }
export EMCC_SKIP_SANITY_CHECK=1

# The one unpacked folder of a source package (patched as Debian ships it).
unpacked() {
  local pkg=$1 dsc
  dsc=$(ls "$src/${pkg}"_*.dsc | head -n1)
  local dir
  dir="$work/$(basename "$dsc" .dsc)"
  if [ ! -d "$dir/src" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    dpkg-source --no-check -x "$dsc" "$dir/src" >/dev/null
  fi
  echo "$dir"
}

# A library is built again when its options change (the stamp holds them).
cmake_lib() {
  local pkg=$1 stamp="$prefix/.built-$1"; shift
  [ "$(cat "$stamp" 2>/dev/null)" = "$*" ] && return 0
  local dir
  dir=$(unpacked "$pkg")
  echo "web: building $pkg"
  emcmake cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 ||
    { tail -n 40 "$dir/configure.log"; echo "web: configuring $pkg failed (log: $dir/configure.log)" >&2; return 1; }
  cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 ||
    { tail -n 40 "$dir/build.log"; echo "web: building $pkg failed (log: $dir/build.log)" >&2; return 1; }
  cmake --install "$dir/build" >>"$dir/build.log" 2>&1
  echo "$*" >"$stamp"
}

# SQLite: the amalgamation is made by the source tree's own host build (tclsh),
# then compiled for the web without threads, and without the write-ahead log
# (its index lives in shared memory, which a page has not): every commit
# goes straight into the file, with a rollback journal.
sqlite_flags="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 \
-DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED"
sqlite_lib() {
  [ "$(cat "$prefix/.built-sqlite3" 2>/dev/null)" = "$sqlite_flags" ] && return 0
  local dir
  dir=$(unpacked sqlite3)
  echo "web: building sqlite3"
  if [ ! -f "$dir/host/sqlite3.c" ]; then
    mkdir -p "$dir/host"
    (cd "$dir/host" && "$dir/src/configure" --disable-tcl >"$dir/host-configure.log" 2>&1 &&
      make sqlite3.c >"$dir/host-make.log" 2>&1) ||
      { echo "web: making the SQLite amalgamation failed (logs in $dir)" >&2; return 1; }
  fi
  mkdir -p "$prefix/include" "$prefix/lib"
  # shellcheck disable=SC2086
  emcc $sqlite_flags -c "$dir/host/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/host/sqlite3.h" "$dir/host/sqlite3ext.h" "$prefix/include/"
  echo "$sqlite_flags" >"$prefix/.built-sqlite3"
}

sdl2() { cmake_lib libsdl2 -DSDL_PTHREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
# Those that do not need SDL2 (the TrueType fonts' FreeType, SQLite, Recast/Detour).
independent() {
  cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  cmake_lib recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
  sqlite_lib
}
ttf() { cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF; }
image() {
  cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
mixer() {
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# Runs the named steps side by side; fails (after all of them ended) when one did.
together() {
  local name failed=0
  local -A pids=()
  for name in "$@"; do
    "$name" &
    pids[$name]=$!
  done
  for name in "$@"; do
    wait "${pids[$name]}" || { echo "web: the library step '$name' failed" >&2; failed=1; }
  done
  return $failed
}
together sdl2 independent
together ttf image mixer
