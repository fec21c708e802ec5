#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox)
# managing its windows, as on a desktop; without openbox the command runs
# alone and says so.
set -uo pipefail
if ! command -v openbox >/dev/null; then
  echo "with_window_manager: openbox is not installed; running without a window manager"
  exec "$@"
fi
openbox --sm-disable &
wm=$!
# Wait until the manager has announced itself on the root window.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
