#!/usr/bin/env bash
# Chest notifications through a real notification service: run inside
# dbus-run-session under a virtual X server (see tests/CMakeLists.txt).
#   desktop_notifications.sh BIN WORK SCRIPTS_DIR
# 1. A Rare chest with 15 minutes left: the first start asks for permission
#    (the script taps YES), focus loss schedules the notification and focus
#    return cancels it; quitting leaves exactly one helper waiting for the
#    chest's time with the chest's title. The next start cancels that one.
# 2. A chest with a few seconds left: after quitting, the notification service
#    receives exactly one notification with the chest's title and body.
set -euo pipefail
BIN=$1 WORK=$2 SCRIPTS=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# The notification daemon of this session; the game finds it on the bus.
dunst >"$WORK.dunst.log" 2>&1 &
DUNST=$!
HELPERS=""
trap 'kill $DUNST ${MONITOR:-} $HELPERS 2>/dev/null || true' EXIT
# Waits (a busy machine may take long) until the command succeeds; after
# SECONDS fails saying WHAT, with the file LOG (or "-" for none) beside it.
await() {  # seconds what log command...
  local seconds=$1 what=$2 log=$3
  shift 3
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  [ "$log" = - ] || what="$what: $(cat "$log" 2>/dev/null)"
  fail "$what (waited ${seconds}s)"
}
service_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q "boolean true"
}
await 60 "the notification service is not on the bus" "$WORK.dunst.log" service_up

# A save folder past the tutorial with one running chest in slot 0.
preset() {  # folder chestType secondsLeft
  local dir=$1 type=$2 due=$(( $(date +%s) + $3 ))
  rm -rf "$dir"; mkdir -p "$dir"
  sqlite3 "$dir/prefs.sqlite3" "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);
    INSERT INTO entries VALUES('IsTutorialDone','int',1);
    INSERT INTO entries VALUES('ChestTaken_0','int',1);
    INSERT INTO entries VALUES('ChestType_0','int',$type);
    INSERT INTO entries VALUES('ChestOpenTime_0_lowBits','int',$due);
    INSERT INTO entries VALUES('ChestOpenTime_0_highBits','int',0);
    INSERT INTO entries VALUES('ChestRunning_0','int',1);
    INSERT INTO entries VALUES('RunningChestSlot','int',0);"
  echo "$due"
}

# --- 1. scheduled for the chest's remaining time, cancelled at the next start
SAVE="$WORK/long"
DUE=$(preset "$SAVE" 1 900)
"$BIN" --save-dir "$SAVE" --script "$SCRIPTS/ask_and_quit.txt" >"$WORK/long.out" 2>"$WORK/long.err" ||
  fail "the game failed: $(cat "$WORK/long.err")"
[ "$(grep -c '^\[info\] Notification scheduled: Your Rare chest is ready! at ' "$SAVE/mergekeep.log")" -eq 2 ] ||
  fail "expected one scheduling at the focus loss and one at quit: $(grep 'Notification' "$SAVE/mergekeep.log")"
LAST=$(grep '^\[info\] Notification scheduled: ' "$SAVE/mergekeep.log" | tail -1)
AT=${LAST##* at }
[ $(( AT - DUE )) -ge -2 ] && [ $(( AT - DUE )) -le 2 ] || fail "due at $AT, the chest opens at $DUE"
[ -f "$SAVE/notify-helper.pid" ] || fail "no helper pid kept in the save folder"
[ "$(wc -l <"$SAVE/notify-helper.pid")" -eq 1 ] || fail "more than one helper waits: $(cat "$SAVE/notify-helper.pid")"
PID=$(cat "$SAVE/notify-helper.pid")
ARGS=$(tr '\0' '\n' <"/proc/$PID/cmdline") || fail "the helper $PID is not running"
echo "$ARGS" | grep -qx -- "--notify-at" || fail "the helper is not waiting: $ARGS"
echo "$ARGS" | grep -qx -- "$AT" || fail "the helper waits for another time: $ARGS"
echo "$ARGS" | grep -qx -- "Your Rare chest is ready!" || fail "the helper carries another title: $ARGS"

"$BIN" --save-dir "$SAVE" --script "$SCRIPTS/start_and_stay.txt" >/dev/null 2>&1 || fail "the second start failed"
running() { [ -d "/proc/$1" ] && ! grep -q '^[^ ]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# The start signalled it; how soon it is gone is up to the machine.
gone() { ! running "$1"; }
await 30 "the next start left the helper $PID waiting" - gone "$PID"
# Its own quit scheduled the chest once more, with a helper of its own.
NEW=$(cat "$SAVE/notify-helper.pid")
[ "$(wc -l <"$SAVE/notify-helper.pid")" -eq 1 ] && [ "$NEW" != "$PID" ] || fail "the pid file holds: $NEW"
HELPERS="$HELPERS $NEW"

# --- 2. a chest that opens a few seconds after the game closes is announced
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  >"$WORK/monitor.log" 2>&1 &
MONITOR=$!
# It watches once it has given up its own name on the bus.
await 30 "dbus-monitor did not start watching" "$WORK/monitor.log" grep -q "member=NameLost" "$WORK/monitor.log"
SAVE="$WORK/short"
# Long enough for the game to start and quit on a busy machine before the chest opens.
preset "$SAVE" 2 8 >/dev/null
"$BIN" --save-dir "$SAVE" --script "$SCRIPTS/answer_yes_and_quit.txt" >/dev/null 2>"$WORK/short.err" ||
  fail "the game failed: $(cat "$WORK/short.err")"
grep -q '^\[info\] Notification scheduled: Your Epic chest is ready! at ' "$SAVE/mergekeep.log" ||
  fail "the quit scheduled nothing (did the game take more than 8s?): $(grep 'Notification' "$SAVE/mergekeep.log")"
# The helper wakes at the chest's time, a few seconds from now.
await 60 "the service got no notification" "$WORK/monitor.log" grep -q '"Your Epic chest is ready!"' "$WORK/monitor.log"
sleep 0.5
[ "$(grep -c '"Your Epic chest is ready!"' "$WORK/monitor.log")" -eq 1 ] ||
  fail "the service did not get exactly one notification: $(cat "$WORK/monitor.log")"
grep -q '"An Epic chest has finished unlocking. Open it to claim its treasures!"' "$WORK/monitor.log" ||
  fail "the notification lacks the chest's text"
grep -q '"Mergekeep"' "$WORK/monitor.log" || fail "the notification is not the game's"
echo "desktop notifications: ok"
