#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, for the window tests:
#   RunUnderXvfb.sh [-a] [-s "SERVER ARGS"] COMMAND [ARGS...]
# The server picks a free display itself and says which once it takes
# connections (-displayfd), so window tests running side by side never race
# for a display number. The exit status is the command's own: the server is
# stopped only after the command has ended, and nothing the server does while
# it resets (it signals its parent then) can change that status or fail the
# run. -a is accepted and changes nothing (a free display is always taken).
set -uo pipefail

server_args="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) server_args=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "RunUnderXvfb.sh: no command to run" >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/mergekeep-xvfb.XXXXXX") || exit 2
xvfb=""
stop_server() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# One cookie, known to the server from its start and to the command once the
# display number is known (the server takes every cookie in its file).
: >"$dir/auth"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$dir/auth" add :0 . "$cookie" || { echo "RunUnderXvfb.sh: xauth failed" >&2; exit 2; }

mkfifo "$dir/ready"
# shellcheck disable=SC2086
Xvfb -displayfd 3 $server_args -nolisten tcp -auth "$dir/auth" 3>"$dir/ready" >"$dir/server.log" 2>&1 &
xvfb=$!
display=""
# Generous: a loaded machine may take a while to start the server.
read -r -t 120 display <"$dir/ready"
if [ -z "$display" ] || ! kill -0 "$xvfb" 2>/dev/null; then
  echo "RunUnderXvfb.sh: the virtual X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 2
fi
xauth -q -f "$dir/auth" add ":$display" . "$cookie" || { echo "RunUnderXvfb.sh: xauth failed" >&2; exit 2; }

DISPLAY=":$display" XAUTHORITY="$dir/auth" "$@"
status=$?
exit $status
