#!/usr/bin/env bash
# Plays the same set of seeded battles with one binary and prints, for each
# configuration, how they went: battles won, mean battle time, mean tower
# health left, mean warriors that came onto the field (counted from a state
# line each second) and the boss's mean health left in percent. Two builds
# that should fight alike give figures within the spread of two disjoint seed
# sets of one build (`--first` picks where a set starts).
#
#   tools/sh/seed-battles.sh [BIN] [--seeds N] [--first S] [--jobs J]
#                            [--configs "W:D:P[:T] ..."] [--raw FILE]
#
# A configuration W:D:P[:T] starts every battle from a fresh save past the
# tutorial with world W unlocked and chosen at difficulty D, taps the summon
# button every P seconds for T seconds (default 180) and then waits for the
# end-of-battle popup (at most ten more minutes). The default set holds
# battles that are always won, always lost and either. --raw keeps one line
# per battle.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="$root/build/mergekeep"
seeds=30
first=1
jobs=4
configs="1:1:6 1:3:8 1:3:10 2:1:4 2:1:6 3:1:1"
raw=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --configs) configs=$2; shift 2 ;;
    --raw) raw=$2; shift 2 ;;
    -h|--help) sed -n 2,17p "$0"; exit 0 ;;
    -*) echo "seed-battles: unknown option $1" >&2; exit 2 ;;
    *) bin=$1; shift ;;
  esac
done
for n in "$seeds" "$first" "$jobs"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "seed-battles: '$n' is not a whole number" >&2; exit 2; }
done
for c in $configs; do
  [[ "$c" =~ ^[0-9]+:[0-9]+:[1-9][0-9]*(:[1-9][0-9]*)?$ ]] ||
    { echo "seed-battles: configuration '$c' is not WORLD:DIFFICULTY:SECONDS[:TAPPING_SECONDS]" >&2; exit 2; }
done
[ -x "$bin" ] || { echo "seed-battles: no game binary at $bin" >&2; exit 2; }
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"

work="$(mktemp -d "${TMPDIR:-/tmp}/seed-battles.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One script per summon cadence: a tap every P seconds for T seconds, a state
# line each second.
make_script() {  # P T
  local out="$work/play$1_$2.txt"
  [ -f "$out" ] && return 0
  {
    echo "frames 3"
    echo "waitfor BattleButton"
    echo "click BattleButton"
    echo "waitfor SummonButton"
    echo "state"
    for _ in $(seq $(($2 / $1))); do
      echo "tryclick SummonButton"
      for _ in $(seq "$1"); do
        echo "wait 1"
        echo "state"
      done
    done
    echo "waitfor CollectButton 600"
    echo "state"
    echo "quit"
  } >"$out"
}

one() {  # world difficulty cadence tapping-time seed
  local w=$1 d=$2 p=$3 t=$4 s=$5 dir="$work/w$1d$2p$3t$4s$5"
  mkdir -p "$dir"
  sqlite3 "$dir/prefs.sqlite3" "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);
    INSERT INTO entries VALUES('IsTutorialDone','int',1); INSERT INTO entries VALUES('CurrentWorld','int',$w);
    INSERT INTO entries VALUES('WorldUnlocked_$w','int',1); INSERT INTO entries VALUES('CurrentDifficultyLevel','int',$d);
    INSERT INTO entries VALUES('World_${w}_BattleCounter','int',1);"
  local rc=0
  "$bin" --headless --seed "$s" --save-dir "$dir" --script "$work/play${p}_$t.txt" >"$dir/out" 2>"$dir/err" </dev/null || rc=$?
  python3 - "$w:$d:$p:$t" "$s" "$rc" "$dir/out" <<'PY'
import json, sys
c, s, rc, path = sys.argv[1:5]
states = [json.loads(l) for l in open(path) if l.startswith('{')]
end = next((x for x in states if x['popups']['gameOver']['shown']), None)
if end is None:
    print(f"{c} {s} unfinished rc={rc}")
    sys.exit(0)
last = states[-1]
arrived, before = 0, 0
for x in states:
    now = x['battle']['warriorsOnField']
    if x is end:
        break
    arrived += max(0, now - before)
    before = now
b = end['battle']
won = int(not b['tower']['dead'] and not b['boss']['alive'])
boss = b['boss']['health'] / b['boss']['maxHealth'] if b['boss']['alive'] else 0.0
print(f"{c} {s} {won} {last['totalBattleTime']:.3f} {b['tower']['health']:.1f} {arrived} {boss:.4f}")
PY
}
export -f one
export work bin

for c in $configs; do
  [[ "$c" =~ ^[0-9]+:[0-9]+:[0-9]+$ ]] && c="$c:180"
  IFS=: read -r w d p t <<<"$c"
  make_script "$p" "$t"
  for s in $(seq "$first" $((first + seeds - 1))); do echo "$w $d $p $t $s"; done
done | xargs -P "$jobs" -n 5 bash -c 'one "$0" "$1" "$2" "$3" "$4"' >"$work/lines"
if [ -n "$raw" ]; then sort -t' ' -k1,1 -k2n "$work/lines" >"$raw"; fi

python3 - "$work/lines" "$bin" "$first" "$seeds" <<'PY'
import statistics, sys
path, binary, first, seeds = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rows = {}
unfinished = {}
for line in open(path):
    f = line.split()
    key = tuple(int(x) for x in f[0].split(':'))
    if f[2] == 'unfinished':
        unfinished[key] = unfinished.get(key, 0) + 1
        continue
    rows.setdefault(key, []).append((int(f[2]), float(f[3]), float(f[4]), int(f[5]), float(f[6])))
print(f"{binary}: seeds {first}..{first + seeds - 1}")
print(f"{'world':>5} {'diff':>4} {'tap s':>5} {'for s':>5} {'battles':>7} {'won':>4} {'time s':>8} {'+-':>6} {'tower':>8} {'+-':>7} {'warriors':>8} {'+-':>6} {'boss %':>6} {'+-':>5}")
def mean_sd(v):
    return statistics.fmean(v), (statistics.stdev(v) / len(v) ** 0.5 if len(v) > 1 else 0.0)
for key in sorted(set(rows) | set(unfinished)):
    r = rows.get(key, [])
    if not r:
        print(f"{key[0]:>5} {key[1]:>4} {key[2]:>5} {key[3]:>5} {0:>7}  (unfinished {unfinished.get(key, 0)})")
        continue
    t, te = mean_sd([x[1] for x in r])
    h, he = mean_sd([x[2] for x in r])
    a, ae = mean_sd([x[3] for x in r])
    b, be = mean_sd([100 * x[4] for x in r])
    extra = f"  (unfinished {unfinished[key]})" if key in unfinished else ""
    print(f"{key[0]:>5} {key[1]:>4} {key[2]:>5} {key[3]:>5} {len(r):>7} {sum(x[0] for x in r):>4} {t:>8.1f} {te:>6.1f} {h:>8.1f} {he:>7.1f} {a:>8.1f} {ae:>6.1f} {b:>6.1f} {be:>5.1f}{extra}")
print("(+- is the standard error of the mean)")
PY
