#!/usr/bin/env bash
# Measures the browser build (tools/web/bench.mjs): page weight, first frame,
# longest frame of a scripted session. Run tests/web/run.sh (or ./test.sh)
# once first: it builds build-web/ and installs the DevTools client.
set -euo pipefail
cd "$(dirname "$0")/../.."
node_dir=build-web/work/node
[ -d "$node_dir/node_modules/puppeteer-core" ] || { echo "bench: run tests/web/run.sh first" >&2; exit 1; }
cp tools/web/bench.mjs "$node_dir/"
# A new player's session by default: the page has no way to preset the store.
node "$node_dir/bench.mjs" "$PWD" build-web "${1:-tests/scenarios/battle_win.txt}"
