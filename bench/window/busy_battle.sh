#!/usr/bin/env bash
# Headless game seconds per wall second in a busy battle: the scenario that
# plays world 0 and a world 1 battle by taps (110 s of game time), timed as a
# whole process. BIN defaults to build/mergekeep; SCRIPT to this tree's
# scenario (give an older tree's own copy when timing an older binary).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/mergekeep}"
script="${2:-$root/tests/scenarios/battle_by_taps.txt}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
sqlite3 "$dir/prefs.sqlite3" "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL); INSERT INTO entries VALUES('IsTutorialDone','int',1);"
cp "$dir/prefs.sqlite3" "$dir/start.sqlite3"
best=""
for i in 1 2 3 4 5; do
  cp "$dir/start.sqlite3" "$dir/prefs.sqlite3"
  start=$(date +%s.%N)
  "$bin" --headless --seed 1 --save-dir "$dir" --script "$script" >"$dir/out" 2>/dev/null || true
  end=$(date +%s.%N)
  game=$(python3 -c "import json,sys; print([json.loads(l) for l in open('$dir/out') if l.startswith('{')][-1]['time'])")
  echo "$(python3 -c "print(f'{$game / ($end - $start):.0f}x real time ({$game} game s in {$end - $start:.3f} wall s)')")"
done
