#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox)
# managing its windows, as on a desktop; without openbox the command runs
# alone and says so.
set -uo pipefail
if ! command -v openbox >/dev/null; then
  echo "with_window_manager: openbox is not installed; running without a window manager"
  exec "$@"
fi
# Wait until the manager has announced itself on the root window, up to a
# minute (a loaded machine, a fresh font cache). Now and then it ends at
# once; it is started again, twice at most, and what it said is shown.
said=$(mktemp)
trap 'rm -f "$said"' EXIT
announced=false
for _ in 1 2 3; do
  openbox --sm-disable 2>"$said" &
  wm=$!
  for _ in $(seq 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      announced=true
      break
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  [ "$announced" = true ] && break
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  echo "with_window_manager: openbox did not announce itself: $(grep -v 'valid menu file' "$said")" >&2
done
if [ "$announced" != true ]; then
  echo "with_window_manager: openbox did not start on $DISPLAY" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi
# It announces itself before it has finished starting, and a window mapped
# in between may never be managed, nor get the focus. A probe window (xev)
# shows when new windows get it: one that is not focused within 2 s is
# replaced by another, for up to a minute.
focused() {  # the active window is one the manager lists
  local active
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*')
  [ -n "$active" ] && [ "$active" != 0x0 ] &&
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "$active"
}
ready=false
for _ in $(seq 30); do
  xev -geometry 10x10 >/dev/null 2>&1 &
  probe=$!
  for _ in $(seq 20); do
    if focused; then ready=true; break; fi
    sleep 0.1
  done
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  [ "$ready" = true ] && break
done
# Until the probe has left the manager's list.
for _ in $(seq 100); do
  xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x' || break
  sleep 0.1
done
if [ "$ready" != true ]; then
  echo "with_window_manager: openbox gave no new window the focus on $DISPLAY" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
