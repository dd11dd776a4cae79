#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each for the given number of seconds (default 5) from its seed corpus.
# Whatever a run finds is left as crash-*/timeout-* files in build-fuzz/findings/
# and the script fails. A long run:   tools/sh/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds="${1:-5}"
targets="fuzz_data_files:data fuzz_stored_forms:forms fuzz_script_parser:script"

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMERGEKEEP_FUZZ=ON \
  -DMERGEKEEP_TESTS=OFF -DMERGEKEEP_BENCH=OFF >/dev/null
names=""
for t in $targets; do names="$names ${t%%:*}"; done
# shellcheck disable=SC2086
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target $names >/dev/null

mkdir -p build-fuzz/findings
status=0
for t in $targets; do
  name="${t%%:*}"
  corpus="build-fuzz/corpus/${t##*:}"
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s"
  if ! (cd build-fuzz/findings && ASAN_OPTIONS=detect_leaks=0 "../fuzz/$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=0 "../../$corpus" "../../fuzz/corpus/${t##*:}" >"$name.log" 2>&1); then
    echo "$name found a problem: see build-fuzz/findings/$name.log"
    tail -30 "build-fuzz/findings/$name.log"
    status=1
  fi
done
exit $status
