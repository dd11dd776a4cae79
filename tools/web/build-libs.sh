#!/usr/bin/env bash
# Builds the libraries of the browser build with Debian's emscripten from
# Debian's source packages, as static libraries installed into PREFIX.
# A library already installed there (its stamp) is not built again.
# Usage: tools/web/build-libs.sh SOURCES_DIR WORK_DIR PREFIX JOBS
set -euo pipefail
src=$1 work=$2 prefix=$3 jobs=$4
mkdir -p "$work" "$prefix"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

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

cmake_lib libsdl2 -DSDL_PTHREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
cmake_lib recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite: the amalgamation is made by the source tree's own host build (tclsh),
# then compiled for the web without threads, and without the write-ahead log
# (its index lives in shared memory, which a page has not): every commit
# goes straight into the file, with a rollback journal.
sqlite_flags="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 \
-DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED"
if [ "$(cat "$prefix/.built-sqlite3" 2>/dev/null)" != "$sqlite_flags" ]; then
  dir=$(unpacked sqlite3)
  echo "web: building sqlite3"
  if [ ! -f "$dir/host/sqlite3.c" ]; then
    mkdir -p "$dir/host"
    (cd "$dir/host" && "$dir/src/configure" --disable-tcl >"$dir/host-configure.log" 2>&1 &&
      make sqlite3.c >"$dir/host-make.log" 2>&1) ||
      { echo "web: making the SQLite amalgamation failed (logs in $dir)" >&2; exit 1; }
  fi
  mkdir -p "$prefix/include" "$prefix/lib"
  # shellcheck disable=SC2086
  emcc $sqlite_flags -c "$dir/host/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/host/sqlite3.h" "$dir/host/sqlite3ext.h" "$prefix/include/"
  echo "$sqlite_flags" >"$prefix/.built-sqlite3"
fi
