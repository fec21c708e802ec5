#!/usr/bin/env bash
# The manual pages against the program: on an X server of its own, with a
# home and a runtime directory of its own, the program is started, started
# again while it runs, and its window destroyed from outside. Every exit
# status seen must be one the pages' EXIT STATUS lists, in English and in
# Russian, and every one they list must be seen; the only files written
# must be the lock and the watched file the pages' FILES names, for this
# display, in the user's own lock directory (/run/user/UID, or
# /tmp/veldran-quiz-UID where that is not the user's): nothing in the home
# or in XDG_RUNTIME_DIR.
# Usage: manual_page_test.sh PROGRAM MAN_EN MAN_RU
set -uo pipefail
program=$1
shift
pages=("$@")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAIL  $*"
  failed=$((failed + 1))
}
mkdir -m 700 "$work/home" "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
  XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
touch "$work/start"

windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
wait_for_window() {
  for _ in $(seq 300); do
    [ -n "$(windows "$1")" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
seen=()

"$program" 2>"$work/first.err" &
first=$!
pids+=("$first")
wait_for_window "$first" || fail "the first start showed no window: $(cat "$work/first.err")"
# While it runs: the lock and the watched file, and nothing else. Other
# quizzes, on other displays, may write beside them: only this display's
# files count there.
display=${DISPLAY#*:}
display=${display%%.*}
written=$( {
  find "$work/home" "$work/runtime" -newer "$work/start" -type f ! -path "$XDG_CACHE_HOME/fontconfig/*"
  find "/run/user/$(id -u)" "/tmp/veldran-quiz-$(id -u)" -maxdepth 1 -newer "$work/start" -type f \
    -name "veldran-quiz-x11-$display.*" 2>/dev/null
} | sed "s|^$work/||" | sort)
if [ "$(grep -c . <<<"$written")" -ne 2 ] || grep -q '^\(home\|runtime\)/' <<<"$written" ||
   ! grep -q '\.lock$' <<<"$written" || ! grep -q '\.ask$' <<<"$written"; then
  fail "files written while the quiz runs, want this display's lock and watched file in the user's lock directory: $written"
fi

timeout 30 "$program" 2>"$work/second.err"
status=$?
seen+=("$status")
[ "$status" -eq 0 ] || fail "a second start ended with $status: $(cat "$work/second.err")"

xdotool windowclose "$(windows "$first" | head -n 1)" 2>/dev/null
for _ in $(seq 300); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
wait "$first"
status=$?
seen+=("$status")
[ "$status" -eq 1 ] || fail "a window destroyed from outside ended the quiz with $status"
[ "$(grep -c . "$work/first.err")" -eq 1 ] ||
  fail "want one line on stderr for the destroyed window: $(cat "$work/first.err")"

# No display: status 1 as well.
env -u DISPLAY "$program" 2>/dev/null
seen+=("$?")

# The statuses each page lists: the .TP entries of its EXIT STATUS section.
for page in "${pages[@]}"; do
  listed=$(awk '/^\.SH "(EXIT STATUS|КОД ВОЗВРАТА)"/ {inside = 1; next}
                /^\.SH/ {inside = 0}
                inside && previous == ".TP" {sub(/^\.B /, ""); print}
                {previous = $0}' "$page" | sort -u | paste -sd' ')
  observed=$(printf '%s\n' "${seen[@]}" | sort -u | paste -sd' ')
  if [ "$listed" = "$observed" ]; then
    echo "ok    ${page#"${page%/*/*}/"}: the exit statuses listed ($listed) are the ones seen"
  else
    fail "${page#"${page%/*/*}/"} lists the exit statuses \"$listed\", the program gave \"$observed\""
  fi
done

[ "$failed" -eq 0 ] || exit 1
echo "manual pages: as the program does"
