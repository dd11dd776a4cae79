#!/usr/bin/env bash
# Builds the browser build (tools/web/build.sh) and plays it in Debian's
# chromium, headless, as a phone with a touch screen (browser_test.mjs). The
# DevTools client, puppeteer-core, comes from npm into build-web/work/node
# (no browser download); npm's cache stays there too. Needs build/mergekeep,
# the native game, for the comparison of a scripted session's end.
# Any step that cannot work here fails the run, loudly.
source "$(dirname "$0")/../../tools/sh/common.sh"
root=$PWD
# Debian's chromium; npm only when no npm came with the machine's node.
install_missing $WEB_TEST_PACKAGES
command -v npm >/dev/null || install_missing npm
[ -x build/mergekeep ] || { echo "web test: build/mergekeep is missing (./test.sh builds it)" >&2; exit 1; }
started=$(date +%s)
tools/web/build.sh
built=$(date +%s)
node_dir=build-web/work/node
mkdir -p "$node_dir"
cp tests/web/package.json tests/web/*.mjs "$node_dir/"
if [ -f tests/web/package-lock.json ]; then cp tests/web/package-lock.json "$node_dir/"; fi
(cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm_config_cache="$root/$node_dir/.npm" \
  npm install --no-audit --no-fund --loglevel=error) ||
  { echo "web test: npm could not install puppeteer-core" >&2; exit 1; }
command -v chromium >/dev/null || { echo "web test: chromium is missing (Debian's package chromium)" >&2; exit 1; }
node "$node_dir/browser_test.mjs" "$root" build-web build/mergekeep tests/scenarios build/web-screens
echo "web test: build $(( built - started )) s, browser tests $(( $(date +%s) - built )) s"
