#!/usr/bin/env bash
# Runs a command on a private X screen of the given size under openbox, as on
# a user's desktop: scripts/under_openbox.sh 1920x1200 program [arguments...]
set -euo pipefail
size=$1
shift
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
openbox_pid=
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
# Openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $work/ready" 2>/dev/null &
openbox_pid=$!
for _ in $(seq 100); do [ -e "$work/ready" ] && break; sleep 0.1; done
[ -e "$work/ready" ] || { echo "openbox did not start" >&2; exit 1; }
# On a display Qt starts its session-bus thread, whose one leak at exit the
# suppressions name by function: that takes full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
QT_QPA_PLATFORM=xcb "$@"
