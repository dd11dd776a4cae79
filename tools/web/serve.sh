#!/usr/bin/env bash
# Serves build-web/ (made by tools/web/build.sh) on http://127.0.0.1:PORT/ (default 8080).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/index.html ] || { echo "serve: build-web/index.html is missing: run tools/web/build.sh first" >&2; exit 1; }
exec node tools/web/serve.mjs "$PWD/build-web" "${1:-8080}"
