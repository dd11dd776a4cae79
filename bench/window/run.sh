#!/usr/bin/env bash
# Times the real window under a virtual X server: start-up to the first
# presented frame (from the launcher's exec), the longest frame of a scripted
# session (menu, battle, pause popup, menu, a second battle) and the frames
# over 16.7 ms, the process's peak memory (with the largest anonymous memory
# and mapped files seen along the way), the processor time the menu takes
# while nothing moves (idle_menu.txt), and a new player's session over every
# screen (all_screens.txt: the tutorial, its end popup, world reward, chest,
# prizes, warriors tab, popups, a second battle, pause and surrender) with
# its longest frame and frames over budget per stage. All on the software
# renderer and on the default (GL) one. Each figure is the median of RUNS
# runs (default 5; the all-screens session, about three minutes, ALL_RUNS
# runs, default 1). Also a headless run of one frame, from exec to exit
# (the whole process: what a headless tool or test pays to start the game).
# Give a second binary to time it in the same run,
# alternating with the first, and print the ratios.
#   bench/window/run.sh build/mergekeep [OTHER/mergekeep]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs="${RUNS:-5}"
all_runs="${ALL_RUNS:-1}"
bins=("$@")
[ ${#bins[@]} -ge 1 ] || { echo "usage: $0 BIN [OTHER_BIN]" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The game's peak memory as its parent sees it, so a binary too old to write
# frame figures is measured too: a small Python parent runs it and appends
# the child's largest resident size (kB) to a file. It tells the game the
# moment it starts it, so start-up counts from there.
peak_of_child='import os, resource, subprocess, sys, time
env = dict(os.environ, MERGEKEEP_LAUNCHED_AT=str(time.monotonic_ns()))
code = subprocess.call(sys.argv[2:], env=env)
open(sys.argv[1], "a").write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss) + "\n")
sys.exit(code)'

one_run() {  # bin renderer script stats-file peak-file [new-player]
  local dir="$work/save" bin="$1" driver="$2" script="$3" stats="$4" peak="$5" fresh="${6:-}"
  rm -rf "$dir" && mkdir -p "$dir"
  [ -n "$fresh" ] || sqlite3 "$dir/prefs.sqlite3" "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL); INSERT INTO entries VALUES('IsTutorialDone','int',1); INSERT INTO entries VALUES('NotificationsPermission','int',2);"
  env SDL_AUDIODRIVER=dummy ${driver:+SDL_RENDER_DRIVER=$driver} MERGEKEEP_FRAME_STATS="$stats" \
    xvfb-run -a -s "-screen 0 1280x1024x24" python3 -c "$peak_of_child" "$peak" \
    "$bin" --seed 1 --save-dir "$dir" --script "$script" >/dev/null 2>&1 || true
  touch "$stats"
}

# A headless run of one frame, from the moment its parent starts it to its exit, in ms.
wall_of_child='import subprocess, sys, time
start = time.monotonic_ns()
code = subprocess.call(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
open(sys.argv[1], "a").write(str((time.monotonic_ns() - start) / 1e6) + "\n")
sys.exit(code)'
for i in $(seq "$runs"); do
  for b in "${!bins[@]}"; do
    rm -rf "$work/save" && mkdir -p "$work/save"
    python3 -c "$wall_of_child" "$work/headless-$b.ms" "${bins[$b]}" --headless --seed 1 --save-dir "$work/save" || true
    touch "$work/headless-$b.ms"
  done
done

for path in software gl; do
  driver=""; [ "$path" = software ] && driver=software
  for i in $(seq "$runs"); do
    for b in "${!bins[@]}"; do
      one_run "${bins[$b]}" "$driver" "$here/first_frame.txt" "$work/start-$path-$b.jsonl" "$work/start-$path-$b.peak"
      one_run "${bins[$b]}" "$driver" "$here/session.txt" "$work/session-$path-$b.jsonl" "$work/session-$path-$b.peak"
      one_run "${bins[$b]}" "$driver" "$here/idle_menu.txt" "$work/idle-$path-$b.jsonl" "$work/idle-$path-$b.peak"
    done
  done
  for i in $(seq "$all_runs"); do
    for b in "${!bins[@]}"; do
      one_run "${bins[$b]}" "$driver" "$here/all_screens.txt" "$work/all-$path-$b.jsonl" "$work/all-$path-$b.peak" new
    done
  done
done

python3 - "$work" "${#bins[@]}" "$here" <<'PY'
import json, statistics, sys
work, count, here = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def rows(kind, path, b):
    return [json.loads(l) for l in open(f"{work}/{kind}-{path}-{b}.jsonl") if l.strip()]
# The idle menu's second wait (line 5 of idle_menu.txt): its processor time
# over its wall time, as a share of one core.
IDLE_LINE = "5"
def idle_share(r):
    line = r.get("lines", {}).get(IDLE_LINE)
    return 100 * line["cpuSeconds"] / line["wallSeconds"] if line and line["wallSeconds"] > 0 else None
def med(kind, path, b, key):
    if key == "peakMemoryMb":
        values = [int(l) / 1024 for l in open(f"{work}/{kind}-{path}-{b}.peak") if l.strip()]
    elif key == "idleCpuPercent":
        values = [v for v in map(idle_share, rows(kind, path, b)) if v is not None]
    else:
        values = [r[key] for r in rows(kind, path, b) if key in r]  # an older binary writes fewer figures, or none
    return statistics.median(values) if values else None
# The peak splits into anonymous memory (the heaps: pictures, sounds, text,
# and on the GL path the driver's working memory too) and mapped files
# (program and library code; on the GL path mostly the driver's compiler).
figures = [("start", "firstFrameMs", "start to first presented frame (ms)"),
           ("session", "longestFrameMs", "longest frame of the session (ms)"),
           ("session", "framesOverBudget", "  frames over 16.7 ms"),
           ("session", "peakMemoryMb", "peak memory over two battles (MB)"),
           ("session", "peakAnonMb", "  of it anonymous memory at most (MB)"),
           ("session", "peakFilesMb", "  of it mapped files at most (MB)"),
           ("idle", "idleCpuPercent", "idle menu, processor (% of a core)"),
           ("all", "longestFrameMs", "all screens: longest frame (ms)"),
           ("all", "framesOverBudget", "  frames over 16.7 ms"),
           ("all", "peakMemoryMb", "  peak memory (MB)")]
def headless(b):
    values = [float(l) for l in open(f"{work}/headless-{b}.ms") if l.strip()]
    return statistics.median(values) if values else None
def show(title, values, path):
    line = f"{path:8} {title:40} " + "  ".join("       -" if v is None else f"{v:8.1f}" for v in values)
    if count == 2 and values[0] is not None and values[1]:
        line += f"   ratio {values[0] / values[1]:.2f}"
    print(line)
# The all-screens session's stages: the "## NAME" lines of its script, each
# holding the lines after it.
stages, stage = {}, None
for number, text in enumerate(open(f"{here}/all_screens.txt"), 1):
    if text.startswith("## "):
        stage = text[3:].strip()
    stages[str(number)] = stage
def stage_figures(r, name):
    lines = [v for k, v in r.get("lines", {}).items() if stages.get(k) == name]
    if not lines:
        return None, None
    return max(v["longestMs"] for v in lines), sum(v["over"] for v in lines)
names = list(dict.fromkeys(s for s in stages.values() if s))
show("headless one frame, exec to exit (ms)", [headless(b) for b in range(count)], "headless")
for path in ("software", "gl"):
    for kind, key, title in figures:
        show(title, [med(kind, path, b, key) for b in range(count)], path)
    for name in names:
        for i, what in ((0, "longest (ms)"), (1, "over 16.7 ms")):
            values = []
            for b in range(count):
                got = [stage_figures(r, name)[i] for r in rows("all", path, b)]
                got = [v for v in got if v is not None]
                values.append(statistics.median(got) if got else None)
            show(f"  {name[:24]}: {what}", values, path)
PY
