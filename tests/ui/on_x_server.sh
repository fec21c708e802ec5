#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) and returns its status.
# The server picks a free display itself and says which once it accepts
# clients: xvfb-run -a picks a number before its server takes it, so tests
# started at once could pick the same one and meet the other's server.
# Usage: on_x_server.sh "XVFB ARGUMENTS" COMMAND...
set -uo pipefail
arguments=$1
shift
said=$(mktemp)
# An X server resets when its last client leaves, and refuses or stalls the
# clients that come meanwhile: a test that starts the program again at once
# would meet that (-noreset keeps it up).
# shellcheck disable=SC2086 # the server's arguments are words
Xvfb -displayfd 3 -nolisten tcp -noreset $arguments 3>"$said" 2>"$said.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$said" "$said.log"' EXIT
for _ in $(seq 300); do
  [ -s "$said" ] && grep -q '^[0-9]*$' "$said" && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "on_x_server: Xvfb did not start: $(cat "$said.log")" >&2
    exit 1
  fi
  sleep 0.1
done
[ -s "$said" ] || { echo "on_x_server: Xvfb named no display within 30 s" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$said") "$@"
