#!/usr/bin/env bash
# Runs tools/lab/report.py on the hand-made fixture and checks the charts and
# the numbers of report.md against values worked out by hand from the fixture
# (see the comments by each check). Also checks the exit code 2 and the line
# number on a missing file, bad JSON and a wrong type.
# Usage: report_test.sh REPORT_PY FIXTURE WORKDIR
set -u
script=$1 fixture=$2 work=$3
python=${PYTHON3:-python3}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
out=$work/out
if ! "$python" "$script" "$fixture" "$out" >"$work/stdout" 2>"$work/stderr"; then
  echo "FAIL: report.py exited non-zero on the fixture"; cat "$work/stderr"; exit 1
fi
md=$out/report.md
[ -s "$md" ] || { echo "FAIL: no report.md"; exit 1; }

is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

# One heat map per (tower, levels, deck, policy) group: 3 groups; one comparison
# (greedy vs random at tower 1, levels 3); hours and battles to first wins; a
# first-try heat map per profile (1h, 4h); economy only for 4h (1h has no check-in).
expected="sweep_t1_l3_default_greedy.png sweep_t1_l3_default_random.png
  sweep_t2_l4-3-2_rush_greedy.png compare_t1_l3.png campaign_hours.png campaign_battles.png
  firsttry_1h.png firsttry_4h.png economy_4h.png"
for f in $expected; do
  if [ ! -f "$out/$f" ]; then fail "missing chart $f"
  elif ! is_png "$out/$f"; then fail "$f is not a PNG"
  elif [ "$(stat -c %s "$out/$f")" -lt 2000 ]; then fail "$f is suspiciously small"
  fi
  grep -qF "]($f)" "$md" || fail "report.md does not link $f"
done
made=$(find "$out" -name '*.png' | wc -l)
[ "$made" -eq 9 ] || fail "expected 9 charts, found $made"
links=$(grep -o '](\([^)]*\.png\))' "$md" | wc -l)
[ "$links" -eq 9 ] || fail "expected 9 image links in report.md, found $links"

# Lines of the section under heading $1, up to the next heading of its level or above.
section() {
  awk -v h="$1" '
    function level(s) { match(s, /^#+/); return RLENGTH }
    $0 == h { on = 1; lv = level(h); next }
    on && /^#/ && level($0) <= lv { exit }
    on { print }' "$md"
}
row() {  # heading, exact table row
  section "$1" | grep -qxF -- "$2" || fail "under '$1' no row: $2"
}
has() {  # heading, text
  section "$1" | grep -qF -- "$2" || fail "under '$1' no text: $2"
}

grep -qx '## How to read this report' "$md" || fail "no 'How to read this report'"
# 16 battle lines; 30 campaign lines less the one of an unknown event.
grep -qF '16 sweep battle(s), 29 campaign line(s)' "$md" || fail "wrong line counts"

g='### Tower 1 · levels 3 · deck default · policy greedy'
# W1 D1: seconds 100,120,140,160,180 -> mean 140, max 180; wins 3/5; seed 4 not ended.
row "$g" '| W1 D1 | 5 | 3 | 60% | 140.0 | 180.0 | 1 |'
# W2 D1: 1 win of 2, seconds 200 and 90.5 -> max 200.
section "$g" | grep -qF '| W2 D1 | 2 | 1 | 50% |' || fail "W2 D1 greedy row"
section "$g" | grep -F '| W2 D1 |' | grep -qF '| 200.0 | 0 |' || fail "W2 D1 greedy max/unfinished"
# W1 D2: 60,70,250,80 -> mean 115, max 250; 1 win of 4.
row "$g" '| W1 D2 | 4 | 1 | 25% | 115.0 | 250.0 | 0 |'
# Rows in progression order: difficulty 1 worlds 1, 2, then difficulty 2.
order=$(section "$g" | grep -o '^| W[0-9] D[0-9]' | tr -d '| ' | tr '\n' ' ')
[ "$order" = "W1D1 W2D1 W1D2 " ] || fail "greedy rows out of order: $order"
# random: 50,150,55,65 -> mean 80, max 150, 1 win of 4.
row '### Tower 1 · levels 3 · deck default · policy random' '| W1 D1 | 4 | 1 | 25% | 80.0 | 150.0 | 0 |'
row '### Tower 2 · levels 4/3/2 · deck rush · policy greedy' '| W3 D3 | 1 | 0 | 0% | 300.0 | 300.0 | 1 |'
row '### Tower 1 · levels 3: win rate by deck and policy' '| W1 D1 | 60% (3/5) | 25% (1/4) |'
# The comparison shows only cells played by both policies.
section '### Tower 1 · levels 3: win rate by deck and policy' | grep -qF '| W2 D1 |' \
  && fail "comparison lists a cell only greedy played"

# Campaigns 1 and 2 (4h) finished in 30 and 40 hours, after 4 and 3 battles; 3 did not.
row '### To win everything' '| 4h | 3 | 2 of 3 | 1 | 0 | 35.0 | 30.0 | 40.0 | 3.5 | 3 | 4 |'
row '### To win everything' '| 1h | 1 | 0 of 1 | 0 | 1 | — | — | — | — | — | — |'
# First wins of W1 D1 at hours 1.0, 2.5, 4.0; of W2 D1 at 9.0, 13.0, 8.0.
row '### Hours to each first win' '| W1 D1 | 2.5 (1.0–4.0), 3 of 3 |'
row '### Hours to each first win' '| W2 D1 | 9.0 (8.0–13.0), 3 of 3 |'
# Only campaign 1 won W0 D2, at hour 12, with its 4th battle.
row '### Hours to each first win' '| W0 D2 | 12.0 (12.0–12.0), 1 of 3 |'
# Cells in progression order: difficulty 1 (worlds 1, 2) before difficulty 2 (world 0).
order=$(section '### Hours to each first win' | grep -o '^| W[0-9] D[0-9]' | tr -d '| ' | tr '\n' ' ')
[ "$order" = "W1D1 W2D1 W0D2 " ] || fail "first-win rows out of order: $order"
# Battles counted up to the win: W1 D1 after 1, 2, 1; W2 D1 after 3, 3, 5.
row '### Battles to each first win' '| W1 D1 | 1 (1–2), 3 of 3 |'
row '### Battles to each first win' '| W2 D1 | 3 (3–5), 3 of 3 |'
row '### Battles to each first win' '| W0 D2 | 4 (4–4), 1 of 3 |'
# Winning attempt: W2 D1 attempts 2, 1, 4.
row '### Attempts at a cell until its first win' '| W2 D1 | 2 (1–4) |'
# First tries: W1 D1 won by campaigns 1 and 3, lost by 2 (4h) and 4 (1h);
# W2 D1 won only by campaign 2.
row '### First-try win rate' '| Cell | 1h: first try won | 4h: first try won |'
row '### First-try win rate' '| W1 D1 | 0% (0/1) | 67% (2/3) |'
row '### First-try win rate' '| W2 D1 | — | 33% (1/3) |'
row '### First-try win rate' '| W0 D2 | — | 100% (1/1) |'

e='### Economy · profile 4h'
# Last check-ins hold coins 20, 10, 60.
row "$e" '| coins held | 20 | 10 | 60 |'
row "$e" '| cards held | 4 | 2 | 11 |'
# Last check-ins: kept 3+2+1 = 6, discarded 1+2+5 = 8: 8 of 14 = 57%.
has "$e" 'Chests discarded: 57% (8 of 14 chests'
# After hour 24 (hour 24.0 itself not): 26 (2), 28 (0), 25 (0), 30 (1), 40 (0): 2 of 5.
has "$e" 'waiting for coins: 40% (2 of 5)'
grep -qF '### Economy · profile 1h' "$md" && fail "an economy section for 1h, which has no check-in"
row '### Errors' '| 1h | 4 | 3.5 | 48 | no warrior can be summoned |'

# Bad input: exit 2 and a message naming the file or the line.
"$python" "$script" "$work/absent.jsonl" "$work/bad" 2>"$work/err" >/dev/null
rc=$?
[ $rc -eq 2 ] || fail "missing file: exit $rc, not 2"
grep -qF "absent.jsonl" "$work/err" || fail "missing file: message does not name it"

head -n 1 "$fixture" >"$work/broken.jsonl"
printf '\n{"kind":"battle","world":1,\n' >>"$work/broken.jsonl"
"$python" "$script" "$work/broken.jsonl" "$work/bad" 2>"$work/err" >/dev/null
rc=$?
[ $rc -eq 2 ] || fail "bad JSON: exit $rc, not 2"
grep -qF "line 3" "$work/err" || fail "bad JSON: no 'line 3' in: $(cat "$work/err")"

head -n 1 "$fixture" >"$work/wrong.jsonl"
head -n 1 "$fixture" | sed 's/"won":true/"won":"yes"/' >>"$work/wrong.jsonl"
"$python" "$script" "$work/wrong.jsonl" "$work/bad" 2>"$work/err" >/dev/null
rc=$?
[ $rc -eq 2 ] || fail "wrong type: exit $rc, not 2"
grep -q 'line 2.*won' "$work/err" || fail "wrong type: no 'line 2 ... won' in: $(cat "$work/err")"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed; report in $out"
  exit 1
fi
echo "report.py: all checks passed"
