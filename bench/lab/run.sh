#!/usr/bin/env bash
# The balance lab's speed, as a designer meets it: 1,000 sweep battles and 24
# four-hour campaigns on all cores, each timed as a whole command (goals:
# at most 30 s and 5 min on the 15 cores of the build machine).
#
#   bench/lab/run.sh [LAB_BINARY]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
lab="${1:-$root/build/lab/mergekeep-lab}"
[ -x "$lab" ] || { echo "bench/lab: no lab binary at $lab (build it first)" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/lab-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

timed() {  # label command...
  local start end
  start=$(date +%s.%N)
  "${@:2}" >/dev/null
  end=$(date +%s.%N)
  awk -v l="$1" -v a="$start" -v b="$end" 'BEGIN { printf "%-40s %8.1f s\n", l, b - a }'
}

echo "cores: $(nproc)"
# 3 worlds x 3 difficulties x 4 level sets x 28 seeds = 1,008 battles.
timed "1,008 sweep battles" "$lab" sweep --worlds 1-3 --difficulties 1-3 --levels 1,3,5,7 --seeds 28 --quiet \
  --out "$work/sweep.jsonl"
timed "24 campaigns, check-ins every 4 hours" "$lab" campaign --profiles 4h --campaigns 24 --quiet \
  --out "$work/campaigns.jsonl"
