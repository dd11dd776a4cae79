#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs the tests.
source "$(dirname "$0")/tools/sh/common.sh"
install_missing xvfb xauth dunst dbus-daemon dbus-bin \
  dpkg-dev file lintian desktop-file-utils appstream
configure -DMERGEKEEP_TESTS=ON -DMERGEKEEP_BENCH=ON
cmake --build build -j "$(jobs)"
cd build
ctest --output-on-failure -j "$(jobs)" --timeout 300
cd ..
# A few seconds of each fuzzer from its seed corpus (tools/sh/fuzz.sh SECONDS for a long run).
tools/sh/fuzz.sh 5
