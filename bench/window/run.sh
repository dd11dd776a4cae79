#!/usr/bin/env bash
# Times the real window under a virtual X server: start-up to the first
# presented frame, the longest frame of a scripted session (menu, battle,
# pause popup, menu, a second battle) and the process's peak memory (with the
# largest anonymous memory and mapped files seen along the way), on the
# software renderer and on the default (GL) one. Each figure is the median of
# RUNS runs (default 5). Give a second binary to time it in the same run,
# alternating with the first, and print the ratios.
#   bench/window/run.sh build/mergekeep [OTHER/mergekeep]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs="${RUNS:-5}"
bins=("$@")
[ ${#bins[@]} -ge 1 ] || { echo "usage: $0 BIN [OTHER_BIN]" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one_run() {  # bin renderer script stats-file
  local dir="$work/save" bin="$1" driver="$2" script="$3" stats="$4"
  rm -rf "$dir" && mkdir -p "$dir"
  sqlite3 "$dir/prefs.sqlite3" "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL); INSERT INTO entries VALUES('IsTutorialDone','int',1);"
  env SDL_AUDIODRIVER=dummy ${driver:+SDL_RENDER_DRIVER=$driver} MERGEKEEP_FRAME_STATS="$stats" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --seed 1 --save-dir "$dir" --script "$script" >/dev/null 2>&1
}

for path in software gl; do
  driver=""; [ "$path" = software ] && driver=software
  for i in $(seq "$runs"); do
    for b in "${!bins[@]}"; do
      one_run "${bins[$b]}" "$driver" "$here/first_frame.txt" "$work/start-$path-$b.jsonl"
      one_run "${bins[$b]}" "$driver" "$here/session.txt" "$work/session-$path-$b.jsonl"
    done
  done
done

python3 - "$work" "${#bins[@]}" <<'PY'
import json, statistics, sys
work, count = sys.argv[1], int(sys.argv[2])
def med(kind, path, b, key):
    rows = [json.loads(l) for l in open(f"{work}/{kind}-{path}-{b}.jsonl")]
    values = [r[key] for r in rows if key in r]  # an older binary may not write every figure
    return statistics.median(values) if values else None
# The peak splits into anonymous memory (the heaps: pictures, sounds, text,
# and on the GL path the driver's working memory too) and mapped files
# (program and library code; on the GL path mostly the driver's compiler).
figures = [("start", "firstFrameMs", "start to first presented frame (ms)"),
           ("session", "longestFrameMs", "longest frame of the session (ms)"),
           ("session", "peakMemoryMb", "peak memory over two battles (MB)"),
           ("session", "peakAnonMb", "  of it anonymous memory at most (MB)"),
           ("session", "peakFilesMb", "  of it mapped files at most (MB)")]
for path in ("software", "gl"):
    for kind, key, title in figures:
        values = [med(kind, path, b, key) for b in range(count)]
        line = f"{path:8} {title:40} " + "  ".join("       -" if v is None else f"{v:8.1f}" for v in values)
        if count == 2 and values[0] is not None and values[1]:
            line += f"   ratio {values[0] / values[1]:.2f}"
        print(line)
PY
