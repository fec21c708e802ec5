#!/usr/bin/env bash
# One quiz per user and display, under a real X server: a second start brings
# the running quiz forward and ends with status 0, a lock left by a killed
# quiz does not stop the next start, two starts at once leave one quiz, and a
# quiz window destroyed from outside ends the program with status 1.
# Usage: one_run_per_desktop.sh PROGRAM (on an X display with a window manager)
set -uo pipefail
program=$1
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

# The visible quiz windows, one id a line.
windows() { xdotool search --onlyvisible --class veldran-quiz 2>/dev/null; }

# wait_for_window NAME: the quiz started as NAME shows a window (a loaded
# machine with a sanitizer build may take a while).
wait_for_window() {
  for _ in $(seq 300); do
    [ -n "$(windows)" ] && return 0
    alive "${!1}" || fail "$1 ended with no window; it said: $(cat "$work/$1.err")"
    sleep 0.1
  done
  fail "no window of $1 within 30 s; it said: $(cat "$work/$1.err")"
}

alive() { kill -0 "$1" 2>/dev/null; }

start() {  # start NAME: runs the quiz in the background, its stderr in NAME.err
  "$program" 2>"$work/$1.err" &
  pids+=($!)
  eval "$1=$!"
}

echo "== a second start while one runs"
start first
wait_for_window first
# Another window has the keyboard: the second start must bring the quiz back.
root=$(xwininfo -root | awk '/Window id/ {print $4}')
xdotool windowfocus --sync "$root"
timeout 10 "$program" 2>"$work/second.err"
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "the second start said: $(cat "$work/second.err")"
grep -q 'already running' "$work/second.err" || fail "no 'already running': $(cat "$work/second.err")"
alive "$first" || fail "the first quiz has gone"
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) quiz windows on the display"
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$(windows)" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" = "$(windows)" ] || fail "the running quiz was not brought to the front"
echo "ok: $(cat "$work/second.err")"

echo "== a lock left by a killed quiz"
kill -9 "$first"
wait "$first" 2>/dev/null
ls "$XDG_RUNTIME_DIR" | grep -q lock || fail "the killed quiz left no lock to test with"
start third
wait_for_window third
alive "$third" || fail "the start after a killed quiz did not run"
echo "ok: the lock was taken over"

echo "== a window destroyed from outside"
xdotool windowclose "$(windows | head -n 1)"
for _ in $(seq 50); do alive "$third" || break; sleep 0.1; done
alive "$third" && fail "the quiz runs on without its window"
wait "$third"
status=$?
[ "$status" -eq 1 ] || fail "the quiz ended with status $status"
[ "$(wc -l <"$work/third.err")" -eq 1 ] || fail "it said: $(cat "$work/third.err")"
echo "ok: $(cat "$work/third.err")"

echo "== two starts at once"
start fourth
start fifth
# One of them finds the other running and ends; the other shows its window.
ended=
for _ in $(seq 300); do
  for name in fourth fifth; do alive "${!name}" || ended=$name; done
  [ -n "$ended" ] && break
  sleep 0.1
done
[ -n "$ended" ] || fail "both quizzes still run 30 s after two starts at once"
[ "$ended" = fourth ] && running=fifth || running=fourth
wait_for_window "$running"
alive "${!running}" || fail "both quizzes ended after two starts at once"
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) quiz windows on the display"
echo "ok: one runs"
