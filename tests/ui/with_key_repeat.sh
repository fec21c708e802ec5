#!/usr/bin/env bash
# Runs a command on the current X display with the server's key auto-repeat
# on at the usual delay and rate (660 ms, then 25 a second). The display may
# take a moment to accept clients when many servers start at once.
set -uo pipefail
for _ in $(seq 50); do
  xset r on 2>/dev/null && break
  sleep 0.1
done
xset r on && xset r rate 660 25 || exit 1
exec "$@"
