#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs the tests:
# the native build's, then the browser build's in Debian's chromium (tests/web/run.sh).
source "$(dirname "$0")/tools/sh/common.sh"
install_missing xvfb xauth dunst dbus-daemon dbus-bin \
  dpkg-dev file lintian desktop-file-utils appstream $WEB_PACKAGES $WEB_TEST_PACKAGES
command -v npm >/dev/null || install_missing npm
# The browser build's libraries take minutes of emcc checks that use little of
# the machine: they are built meanwhile, beside the native build and its tests
# (their own process group, ended with this script).
mkdir -p build
setsid tools/web/build.sh --libs 4 >build/web-libs.log 2>&1 &
web_libs=$!
trap 'kill -- -$web_libs 2>/dev/null || true' EXIT
configure -DMERGEKEEP_TESTS=ON -DMERGEKEEP_BENCH=ON
cmake --build build -j "$(jobs)"
cd build
ctest --output-on-failure -j "$(jobs)" --timeout 300
cd ..
status=0
wait "$web_libs" || status=$?
cat build/web-libs.log
if [ "$status" -ne 0 ]; then
  echo "test.sh: the browser build's libraries failed (build/web-libs.log)" >&2
  exit 1
fi
trap - EXIT
# The browser build, played in headless chromium as a phone.
tests/web/run.sh
# A few seconds of each fuzzer from its seed corpus (tools/sh/fuzz.sh SECONDS for a long run).
tools/sh/fuzz.sh 5
