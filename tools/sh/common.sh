# Shared by run.sh and test.sh: installs what is missing and configures build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

PACKAGES="cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core fonts-wqy-microhei fonts-farsiweb libnotify-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3 librecast-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev python3-matplotlib"
# The browser build (tools/web/build.sh): Debian's emscripten, and what builds
# the libraries from Debian's source packages.
WEB_PACKAGES="emscripten node-acorn libfast-float-dev libfmt-dev nlohmann-json3-dev dpkg-dev tcl make gcc vorbis-tools"
# Its tests (tests/web/run.sh): Debian's chromium; npm comes with the machine's node, or Debian's.
WEB_TEST_PACKAGES="chromium"

install_missing() {
  local missing=()
  for p in $PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

jobs() { nproc 2>/dev/null || echo 2; }
