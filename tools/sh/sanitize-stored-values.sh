#!/usr/bin/env bash
# Presets every stored entry the game reads as a number with 0, -1, INT_MAX and
# INT_MIN in turn and plays into a battle under the address and undefined-
# behaviour sanitizers (build-asan/, built when missing). Fails when a
# sanitizer reports anything.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERGEKEEP_SANITIZE=ON -DMERGEKEEP_TESTS=OFF \
  -DMERGEKEEP_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc 2>/dev/null || echo 2)" --target mergekeep >/dev/null
work=build-asan/stored-values
script="$work/play.txt"
mkdir -p "$work"
printf '%s\n' "frames 30" "tryclick BattleButton" "wait 2" "tryclick SummonButton" "wait 1" "tryclick SummonButton" \
  "wait 20" "state" "tryclick PauseButton" "wait 1" "tryclick SurrenderButton" "wait 2" "state" "quit" >"$script"

preset() {  # folder value tutorial-done
  local dir=$1 v=$2 names="BattleCount CurrentDifficultyLevel CurrentMissionID CurrentWorld RunningChestSlot
    StartsCount TowerLevel TutorialStepReached screenScalePercentSaved PlayerDeckLoaded SoundEffects Music Vibrations"
  for w in 0 1 2 3 4; do names="$names World_${w}_BattleCounter WorldUnlocked_$w"; done
  for i in 0 1 2 3; do
    names="$names ChestType_$i ChestTaken_$i ChestRunning_$i ChestOpenTime_${i}_lowBits ChestOpenTime_${i}_highBits"
  done
  for l in Gems CurrentCoins OwedBattleCoins; do names="$names ${l}_lowBits ${l}_highBits"; done
  for t in common rare epic; do for n in 1 2 3 4 5; do
    names="$names warrior_${n}_${t}_Cards warrior_${n}_${t}_Level warrior_${n}_${t}_Unlocked"
  done; done
  rm -rf "$dir" && mkdir -p "$dir"
  {
    echo "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);"
    for k in $names; do echo "INSERT INTO entries VALUES('$k','int',$v);"; done
    echo "INSERT INTO entries VALUES('IsTutorialDone','int',$3);"
    echo "INSERT INTO entries VALUES('TotalBattleTime','float',$v.0);"
  } | sqlite3 "$dir/prefs.sqlite3"
}

status=0
for v in 0 -1 2147483647 -2147483648; do
  for done in 1 "$v"; do
    preset "$work/save" "$v" "$done"
    log="$work/run_${v}_${done}.log"
    ASAN_OPTIONS=detect_leaks=0 build-asan/mergekeep --headless --save-dir "$work/save" --script "$script" \
      >/dev/null 2>"$log" || true
    if grep -qE 'runtime error|ERROR: AddressSanitizer' "$log"; then
      echo "stored value $v (tutorial done: $done): the sanitizers report:"
      grep -E 'runtime error|ERROR: AddressSanitizer' "$log" | sort -u | head -20
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "no sanitizer reports for any stored value"
exit $status
