#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and starts the game.
source "$(dirname "$0")/tools/sh/common.sh"
install_missing
configure -DMERGEKEEP_TESTS=OFF -DMERGEKEEP_BENCH=OFF
cmake --build build --target mergekeep -j "$(jobs)"
exec build/mergekeep "$@"
