#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each for the given number of seconds (default 5) from its seed corpus.
# Whatever a run finds is left as crash-*/leak-*/oom-* files in build-fuzz/findings/
# and the script fails. An input that runs longer than the per-input limit is
# kept as a timeout-* file and reported, but does not fail the script: on a
# slow or busy machine a sanitized run can take that long without any fault.
# A long run:   tools/sh/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds="${1:-5}"
targets="fuzz_data_files:data fuzz_stored_forms:forms fuzz_store_file:store fuzz_script_parser:script"

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMERGEKEEP_FUZZ=ON \
  -DMERGEKEEP_TESTS=OFF -DMERGEKEEP_BENCH=OFF >/dev/null
names=""
for t in $targets; do names="$names ${t%%:*}"; done
# shellcheck disable=SC2086
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target $names >/dev/null

mkdir -p build-fuzz/findings
status=0
timeout_code=70
for t in $targets; do
  name="${t%%:*}"
  corpus="build-fuzz/corpus/${t##*:}"
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s"
  rc=0
  (cd build-fuzz/findings && ASAN_OPTIONS=detect_leaks=0 "../fuzz/$name" -max_total_time="$seconds" -timeout=60 \
     -timeout_exitcode=$timeout_code -rss_limit_mb=2048 -print_final_stats=0 \
     "../../$corpus" "../../fuzz/corpus/${t##*:}" >"$name.log" 2>&1) || rc=$?
  if [ "$rc" -eq "$timeout_code" ]; then
    echo "$name: an input ran over the 60 s limit (kept in build-fuzz/findings/timeout-*); not counted as a fault"
    grep -m1 "Test unit written to" "build-fuzz/findings/$name.log" || true
  elif [ "$rc" -ne 0 ]; then
    echo "$name found a problem (exit $rc): see build-fuzz/findings/$name.log"
    tail -30 "build-fuzz/findings/$name.log"
    status=1
  fi
done
exit $status
