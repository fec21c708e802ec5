#!/usr/bin/env bash
# Runs a command on the current X display with the server's key auto-repeat
# on at the usual delay and rate (660 ms, then 25 a second).
set -uo pipefail
xset r on && xset r rate 660 25 || exit 1
exec "$@"
