#!/usr/bin/env bash
# Headless game seconds per wall second in a busy battle (busy_battle.txt
# beside this file), timed as a whole process.
#
#   bench/window/busy_battle.sh [BIN] [--vs OTHER_BIN] [--reps N] [--seeds N] [--script FILE]
#
# BIN defaults to build/mergekeep. With --vs the two binaries play the same
# battle in turn, A B A B ..., and the medians and the median of the pairwise
# ratios A/B are printed, so a comparison holds while the machine's speed
# drifts. Both read the same script; the default one sticks to commands that
# older builds know. The battle is played with seed 1; --seeds N plays seeds
# 1..N in each run and counts their game and wall seconds together, as a
# change in how units move also changes how a seeded battle runs (how many
# warriors are left standing, and so how busy it is).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/build/mergekeep"
other=""
reps=5
seeds=1
script="$root/bench/window/busy_battle.txt"
while [ $# -gt 0 ]; do
  case "$1" in
    --vs) other=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --script) script=$2; shift 2 ;;
    -h|--help) sed -n 2,14p "$0"; exit 0 ;;
    -*) echo "busy_battle: unknown option $1" >&2; exit 2 ;;
    *) bin=$1; shift ;;
  esac
done
[[ "$reps" =~ ^[1-9][0-9]*$ ]] || { echo "busy_battle: --reps wants a whole number over 0, got '$reps'" >&2; exit 2; }
[[ "$seeds" =~ ^[1-9][0-9]*$ ]] || { echo "busy_battle: --seeds wants a whole number over 0, got '$seeds'" >&2; exit 2; }
for b in "$bin" $other; do [ -x "$b" ] || { echo "busy_battle: no game binary at $b" >&2; exit 2; }; done
[ -f "$script" ] || { echo "busy_battle: no script at $script" >&2; exit 2; }

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
sqlite3 "$dir/start.sqlite3" "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);
  INSERT INTO entries VALUES('IsTutorialDone','int',1); INSERT INTO entries VALUES('CurrentWorld','int',1);
  INSERT INTO entries VALUES('WorldUnlocked_1','int',1);"

# Prints "GAME_SECONDS WALL_SECONDS" for one run of the binary over the seeds.
run() {
  local game=0 wall=0 seed start end rc
  for seed in $(seq "$seeds"); do
    rm -rf "$dir/save" && mkdir "$dir/save" && cp "$dir/start.sqlite3" "$dir/save/prefs.sqlite3"
    rc=0
    start=$(date +%s.%N)
    "$1" --headless --seed "$seed" --save-dir "$dir/save" --script "$script" >"$dir/out" 2>"$dir/err" || rc=$?
    end=$(date +%s.%N)
    if [ "$rc" -ne 0 ]; then
      echo "busy_battle: $1 exited with $rc on seed $seed: $(tail -1 "$dir/err")" >&2
      exit 1
    fi
    read -r game wall < <(python3 -c "import json,sys
print($game + [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')][-1]['time'], $wall + $end - $start)" "$dir/out")
  done
  echo "$game $wall"
}

: >"$dir/a"
: >"$dir/b"
for i in $(seq "$reps"); do
  run "$bin" >>"$dir/a"
  [ -n "$other" ] && run "$other" >>"$dir/b"
  [ -n "$other" ] && echo "run $i: $(tail -1 "$dir/a") | $(tail -1 "$dir/b")" || echo "run $i: $(tail -1 "$dir/a")"
done

python3 - "$dir/a" "$dir/b" "$bin" "$other" <<'PY'
import statistics, sys
def runs(path):
    return [tuple(float(x) for x in l.split()) for l in open(path) if l.strip()]
a, b = runs(sys.argv[1]), runs(sys.argv[2])
def speed(r):
    return [game / wall for game, wall in r]
print(f"{sys.argv[3]}: {statistics.median(speed(a)):.0f}x real time (median of {len(a)}; "
      f"{a[0][0]:.1f} game s (all seeds) in a median {statistics.median(w for _, w in a):.3f} wall s)")
if b:
    print(f"{sys.argv[4]}: {statistics.median(speed(b)):.0f}x real time (median of {len(b)}; "
          f"{b[0][0]:.1f} game s (all seeds) in a median {statistics.median(w for _, w in b):.3f} wall s)")
    ratios = [x / y for x, y in zip(speed(a), speed(b))]
    print(f"ratio A/B of game seconds per wall second: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f})")
PY
