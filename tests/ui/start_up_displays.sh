#!/usr/bin/env bash
# Starts the real program in each display environment and checks that it
# either shows its window on the X display or ends with status 1 and the one
# line that names the real cause. Run on an X server of its own
# (on_x_server.sh), whose DISPLAY is the live X display; a Wayland display
# "that is there" is a socket that accepts connections, which is all the
# program looks at before Qt tries it. Rows that need Qt's Wayland plugin
# missing are skipped where it is installed, and the other way round.
# Usage: start_up_displays.sh PROGRAM QT_PLATFORM_PLUGIN_DIR
set -uo pipefail
program=$1
plugins=$2
live_x=$DISPLAY
work=$(mktemp -d)
listener=
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
if compgen -G "$plugins/libqwayland-*" >/dev/null; then plugin=yes; else plugin=no; fi

# A socket that accepts connections, as a compositor's does.
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
while True:
    time.sleep(60)
' "$work/wayland-listening" &
listener=$!
for _ in $(seq 100); do [ -S "$work/wayland-listening" ] && break; sleep 0.1; done

# run NAME DISPLAY WAYLAND_DISPLAY NEEDS_PLUGIN(yes|no|any) WANT
# WANT is "window" or the status-1 line's pattern (grep -E).
run() {
  local name=$1 x=$2 wayland=$3 needs=$4 want=$5
  if [ "$needs" != any ] && [ "$needs" != "$plugin" ]; then
    echo "skip  $name (Qt's Wayland plugin installed: $plugin)"
    return
  fi
  local runtime=$work/$name
  mkdir -m 700 "$runtime"
  local environment=(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work")
  [ -n "$x" ] && environment+=(DISPLAY="$x")
  [ -n "$wayland" ] && environment+=(WAYLAND_DISPLAY="$wayland")
  if [ "$want" = window ]; then
    "${environment[@]}" "$program" 2>"$runtime/err" &
    local pid=$! shown=
    for _ in $(seq 300); do
      if DISPLAY=$live_x xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
        shown=yes
        break
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -n "$shown" ]; then
      echo "ok    $name: a window on the X display"
    else
      echo "FAIL  $name: no window on the X display; it said: $(cat "$runtime/err")"
      failed=$((failed + 1))
    fi
    return
  fi
  local status=0
  timeout 20 "${environment[@]}" "$program" 2>"$runtime/err" || status=$?
  if [ "$status" -eq 1 ] && [ "$(wc -l <"$runtime/err")" -eq 1 ] && grep -qE "$want" "$runtime/err"
  then
    echo "ok    $name: $(cat "$runtime/err")"
  else
    echo "FAIL  $name: status $status, want 1 and one line matching: $want"
    sed 's/^/      /' "$runtime/err"
    failed=$((failed + 1))
  fi
}

no_display='^veldran-quiz: нет графического дисплея / no graphical display available'
no_plugin='^veldran-quiz: нет модуля Wayland для Qt, установите пакет qt6-wayland / the Qt Wayland plugin is missing: install the package qt6-wayland'
run neither "" "" any "$no_display \(neither DISPLAY nor WAYLAND_DISPLAY is set\)$"
run x-only "$live_x" "" any window
run x-dead :4711 "" any "$no_display \(cannot connect to the X display \":4711\"\)$"
run wayland-without-plugin "" wayland-listening no \
  "$no_plugin \(the Wayland display \"wayland-listening\" is there, .*\)$"
run dead-wayland-without-plugin "" wayland-gone no \
  "$no_display \(nothing listens on the Wayland display \"wayland-gone\", and the Qt Wayland plugin \(package qt6-wayland\) is missing too\)$"
run dead-wayland-with-plugin "" wayland-gone yes \
  "$no_display \(cannot connect to the Wayland display \"wayland-gone\"\)$"
# Both named: X first.
run both "$live_x" wayland-listening any window
run x-dead-wayland-without-plugin :4711 wayland-listening no \
  "$no_plugin \(cannot connect to the X display \":4711\"; the Wayland display \"wayland-listening\" is there, .*\)$"
run x-dead-wayland-dead-with-plugin :4711 wayland-gone yes \
  "$no_display \(cannot connect to the X display \":4711\", nor to the Wayland display \"wayland-gone\"\)$"

[ "$failed" -eq 0 ] || { echo "start-up displays: $failed failed"; exit 1; }
echo "start-up displays: all passed"
