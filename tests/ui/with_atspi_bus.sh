#!/usr/bin/env bash
# Runs a command with the accessibility bus up, as on a desktop where a
# screen reader runs: starts the bus launcher on the current session bus and
# waits until it has registered itself, so that applications find the bus
# when they start. Run inside dbus-run-session.
set -uo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ]; then
  echo "with_atspi_bus: $launcher is missing (package at-spi2-core)" >&2
  exit 1
fi
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
registered=no
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
    registered=yes
    break
  fi
  sleep 0.1
done
if [ "$registered" != yes ]; then
  echo "with_atspi_bus: the accessibility bus did not come up" >&2
  kill "$bus" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$bus" 2>/dev/null
wait "$bus" 2>/dev/null
exit "$status"
