#!/usr/bin/env bash
# One quiz per user and display, under a real X server and a window manager:
# a later start brings the running quiz back (from the minimised state, from
# "show desktop", from under another window, the question with the hub),
# focused and taking keys, and ends with status 0; every spelling of the
# display and any XDG_RUNTIME_DIR lead to the one quiz; a lock left by a
# killed quiz, or naming a live process that is no quiz, is taken over; a
# quiz that ends, by its menu or asked by a signal, leaves no file; where no lock can be made the quiz runs and
# says so; two starts at once leave one quiz; a quiz window destroyed from
# outside ends the program with status 1.
# Usage: one_run_per_desktop.sh PROGRAM (on an X display with a window manager)
# shellcheck disable=SC2016,SC2154 # conditions in single quotes are evaluated
# at each try; the quizzes' process ids are set by name (start NAME)
set -uo pipefail
program=$1
work=$(mktemp -d)
chmod 711 "$work"
export QT_QPA_PLATFORM=xcb
# Run as root, the quizzes run as a user of their own, whose lock directory
# nothing else on the machine uses and which the test may break, where that
# user may run the program (a build tree made under umask 077 is closed to
# it); otherwise as the caller.
user=$(id -u)
as_user=()
own_user=false
if [ "$user" -eq 0 ]; then
  stranger=$((2000000000 + $$))
  stranger_run=(setpriv --reuid="$stranger" --regid="$stranger" --clear-groups)
  suppressions=$(echo "${LSAN_OPTIONS:-}" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')
  if "${stranger_run[@]}" test -x "$program" &&
    { [ -z "$suppressions" ] || "${stranger_run[@]}" test -r "$suppressions"; }; then
    user=$stranger
    as_user=("${stranger_run[@]}")
    own_user=true
  fi
fi
mkdir -p "$work/home"
chown "$user:$user" "$work/home"
# The quiz's lock directory, chosen as the program chooses it.
lock_dir=/tmp/veldran-quiz-$user
if [ -d "/run/user/$user" ] && [ "$(stat -c '%u %a' "/run/user/$user")" = "$user 700" ]; then
  lock_dir=/run/user/$user
fi
display_number=${DISPLAY#*:}
display_number=${display_number%%.*}
lock=$lock_dir/veldran-quiz-x11-$display_number.lock

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
  rm -f "$lock_dir/veldran-quiz-x11-$display_number".*
  [ "$own_user" = true ] && rm -rf "$lock_dir"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

# runtime_dir NAME: a runtime directory of the quiz's user, 0700.
runtime_dir() {
  mkdir -p "$work/$1"
  chown "$user:$user" "$work/$1"
  chmod 700 "$work/$1"
  echo "$work/$1"
}
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(runtime_dir runtime)

# The quiz windows, mapped or not, and those that are viewable, one id a line.
windows() { xdotool search --class veldran-quiz 2>/dev/null; }
viewable_windows() {
  local window
  for window in $(windows); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$window"
  done
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*$'; }
is_active() { [ "$(printf '0x%x' "$1")" = "$(active)" ]; }

# eventually SECONDS COMMAND...: the command succeeds within that time.
eventually() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

alive() { kill -0 "$1" 2>/dev/null; }

# The files of this display's quiz in the lock directory. As the caller,
# other quizzes of the same user (on other displays) may keep their files
# beside: only this display's count then.
files_left() {
  if [ "$own_user" = true ]; then
    ls -A "$lock_dir"
  else
    ls -A "$lock_dir" | grep -F "veldran-quiz-x11-$display_number."
  fi
}

# kill_quiz PID: kills the quiz and waits until the server has let its
# windows go.
kill_quiz() {
  kill -9 "$1"
  wait "$1" 2>/dev/null
  eventually 20 eval '[ -z "$(windows)" ]' || fail "the killed quiz's windows stay"
}

start() {  # start NAME [VAR=VALUE...]: a quiz in the background, its stderr in NAME.err
  local name=$1
  shift
  # Not through a function: $! is then the quiz itself.
  "${as_user[@]}" env HOME="$work/home" "$@" "$program" 2>"$work/$name.err" &
  pids+=($!)
  eval "$name=$!"
}

# wait_for_window NAME: the quiz started as NAME shows a window (a loaded
# machine with a sanitizer build may take a while).
wait_for_window() {
  local pid=${!1}
  eventually 60 eval '[ -n "$(xdotool search --onlyvisible --pid '"$pid"' 2>/dev/null)" ] || ! alive '"$pid" ||
    fail "no window of $1 within 60 s; it said: $(cat "$work/$1.err")"
  alive "$pid" || fail "$1 ended with no window; it said: $(cat "$work/$1.err")"
}

# second_start NAME [VAR=VALUE...]: a later start, which must end at once
# with status 0 and its one line.
second_start() {
  local name=$1
  shift
  timeout 30 "${as_user[@]}" env HOME="$work/home" "$@" "$program" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name ended with status $status; it said: $(cat "$work/$name.err")"
  [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name said: $(cat "$work/$name.err")"
  grep -q 'already running' "$work/$name.err" || fail "$name: no 'already running': $(cat "$work/$name.err")"
}

# The quiz's windows show in one native window (the exit question in one of
# its own): a ticket is that window at the ticket's size, not the hub's.
size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
hub_size=
ticket_shown() {
  local shown
  shown=$(viewable_windows)
  [ -n "$shown" ] && [ "$(echo "$shown" | wc -l)" -eq 1 ] && [ "$(size_of "$shown")" != "$hub_size" ]
}

# The top quiz window: the one that is not the hub, if two show.
hub=
top_window() {
  local window
  for window in $(viewable_windows); do [ "$window" != "$hub" ] && echo "$window" && return; done
  echo "$hub"
}

# back WINDOW...: every window shows again and the last one has the keys.
back() {
  local window
  for window in "$@"; do
    eventually 20 viewable "$window" || fail "window $window did not come back"
  done
  eventually 20 is_active "${!#}" || fail "window ${!#} came back without the focus (active: $(active))"
}

# A ticket opens from the hub's grid by keyboard (the grid comes up after
# the credits, so the keys are pressed again until it has).
open_ticket() {
  local deadline=$((SECONDS + 30))
  until ticket_shown; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the hub took no keys: no ticket opened"
    xdotool key Tab Return
    eventually 1 ticket_shown
  done
}

# Where the window stands on the screen.
place() { xwininfo -id "$1" | awk '/Absolute upper-left/ {printf "%s ", $4}'; }

# Leaves the open ticket with Alt+F4 (the manager's close); the hub comes back
# where it first stood.
first_place=
leave_ticket() {
  local ticket
  ticket=$(top_window)
  eventually 20 is_active "$ticket" || fail "the ticket is not active"
  xdotool key alt+F4
  eventually 20 eval '! ticket_shown' || fail "Alt+F4 left no ticket"
  hub=$(viewable_windows)
  back "$hub"
  [ "$(place "$hub")" = "$first_place" ] ||
    fail "the hub came back at $(place "$hub")rather than at $first_place"
}

start first
wait_for_window first
hub=$(viewable_windows)
back "$hub"
hub_size=$(size_of "$hub")

echo "== three tickets: the hub comes back where it first stood"
first_place=$(place "$hub")
for _ in 1 2 3; do
  open_ticket
  leave_ticket
done
echo "ok: at $first_place each time"

echo "== a second start while one runs, under another window"

xev -geometry 1280x1024+0+0 >/dev/null 2>&1 &
cover=$!
pids+=("$cover")
eventually 20 eval '! is_active '"$hub" || fail "the covering window took no focus"
second_start second
kill "$cover"
alive "$first" || fail "the first quiz has gone"
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) quiz windows on the display"
back "$hub"
echo "ok: $(cat "$work/second.err")"

echo "== the hub minimised, then shown again: it takes keys"
xdotool windowminimize "$hub"
eventually 20 eval '! viewable '"$hub" || fail "the hub did not minimise"
second_start third
back "$hub"
open_ticket
echo "ok: a ticket opened from the hub that came back"

echo "== show desktop over a ticket"
ticket=$(top_window)
xdotool key super+d
eventually 20 eval 'xprop -root _NET_SHOWING_DESKTOP | grep -q "= 1"' || fail "the desktop is not shown"
eventually 20 eval '! viewable '"$ticket" || fail "show desktop left the ticket on screen"
second_start fourth
back "$ticket"
leave_ticket
echo "ok: the ticket came back and was left with Alt+F4"

# The exit question over the hub, minimised through either window: the two
# hide together and come back together, the question on top with the keys.
for minimised in question hub; do
  echo "== the exit question, minimised through the $minimised"
  xdotool key alt Down Return
  eventually 20 eval '[ "$(viewable_windows | wc -l)" -eq 2 ]' || fail "no exit question came"
  question=$(top_window)
  back "$question"
  if [ "$minimised" = question ]; then xdotool windowminimize "$question"; else xdotool windowminimize "$hub"; fi
  eventually 20 eval '[ -z "$(viewable_windows)" ]' ||
    fail "the $minimised minimised, and $(viewable_windows | wc -l) window(s) stayed on screen"
  second_start "fifth_$minimised"
  back "$hub" "$question"
  xdotool key Escape
  eventually 20 eval '! viewable '"$question" || fail "the question that came back took no Escape"
  back "$hub"
  echo "ok: both came back, and Escape answered the question"
done

echo "== every spelling of the display, any runtime directory"
readonly_dir=$(runtime_dir readonly)
chmod 500 "$readonly_dir"
other_dir=$(runtime_dir other)
spellings=("DISPLAY=unix:$display_number" "DISPLAY=:$display_number.0"
  "XDG_RUNTIME_DIR=$other_dir" "XDG_RUNTIME_DIR=$readonly_dir" "XDG_RUNTIME_DIR=")
for spelling in "${spellings[@]}"; do
  timeout 30 "${as_user[@]}" env HOME="$work/home" "$spelling" "$program" 2>"$work/spelling.err"
  status=$?
  [ "$status" -eq 0 ] || fail "$spelling: status $status; it said: $(cat "$work/spelling.err")"
  # The toolkit may add its own word on a runtime directory it dislikes.
  grep -q 'already running' "$work/spelling.err" || fail "$spelling: $(cat "$work/spelling.err")"
  echo "ok: $spelling reached the running quiz"
done
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) quiz windows on the display"

echo "== the watched file removed while the quiz runs"
# By anyone, a later start on its way out included: the quiz makes it again.
rm "${lock%.lock}.ask"
second_start after_removal
echo "ok: the next start still reached the running quiz"

echo "== a lock left by a killed quiz"
kill_quiz "$first"
[ -e "$lock" ] || fail "the killed quiz left no lock $lock to test with"
cp "$lock" "$work/killed.lock"
start killed_over
wait_for_window killed_over
echo "ok: the lock was taken over"

echo "== a quiz that ends leaves no file"
hub=$(viewable_windows)
back "$hub"
# Before any ticket, "Меню", "Выход" ends the run at once.
xdotool key alt Down Return
eventually 30 eval '! alive '"$killed_over" || fail "the quiz did not end by its menu"
wait "$killed_over"
status=$?
[ "$status" -eq 0 ] || fail "the quiz ended by its menu with status $status"
left=$(files_left)
[ -z "$left" ] || fail "the quiz ($killed_over) left: $(ls -la --time-style=full-iso "$lock_dir"; cat "$lock")"
echo "ok: nothing left in $lock_dir"

echo "== a quiz the session asks to end"
# SIGTERM at logout, SIGHUP, SIGINT: the quiz ends as by its menu, so the
# next start finds no stale lock to wait on.
for signal in TERM HUP INT; do
  start asked_to_end
  wait_for_window asked_to_end
  kill -"$signal" "$asked_to_end"
  eventually 30 eval '! alive '"$asked_to_end" || fail "the quiz runs on after SIG$signal"
  wait "$asked_to_end"
  status=$?
  [ "$status" -eq 0 ] || fail "the quiz ended on SIG$signal with status $status"
  left=$(files_left)
  [ -z "$left" ] || fail "the quiz left on SIG$signal: $left"
done
echo "ok: SIGTERM, SIGHUP and SIGINT end the quiz, and it leaves nothing"

echo "== a lock naming a live process that is no quiz"
# The process id of the killed quiz now belongs to a program of the same
# name that answers nothing.
cp "$(command -v sleep)" "$work/veldran-quiz"
"${as_user[@]}" "$work/veldran-quiz" 600 &
impostor=$!
pids+=("$impostor")
{
  echo "$impostor"
  tail -n +2 "$work/killed.lock"
} >"$lock"
chown "$user:$user" "$lock"
: >"${lock%.lock}.ask"
chown "$user:$user" "${lock%.lock}.ask"
start after_impostor
wait_for_window after_impostor
[ -s "$work/after_impostor.err" ] && fail "it said: $(cat "$work/after_impostor.err")"
second_start after_takeover
echo "ok: the stale lock was taken over, and the new holder answers"

echo "== the lock file removed while the quiz runs"
rm "$lock"
second_start after_lock_removal
second_start again_after_lock_removal
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) quiz windows on the display"
echo "ok: later starts still reached the running quiz"

echo "== a window destroyed from outside"
xdotool windowclose "$(windows | head -n 1)"
eventually 20 eval '! alive '"$after_impostor" || fail "the quiz runs on without its window"
wait "$after_impostor"
status=$?
[ "$status" -eq 1 ] || fail "the quiz ended with status $status"
[ "$(wc -l <"$work/after_impostor.err")" -eq 1 ] || fail "it said: $(cat "$work/after_impostor.err")"
echo "ok: $(cat "$work/after_impostor.err")"

echo "== two starts at once"
start sixth
start seventh
eventually 60 eval '! alive '"$sixth"' || ! alive '"$seventh" || fail "both quizzes run after two starts at once"
if alive "$sixth"; then ended=$seventh runs=sixth; else ended=$sixth runs=seventh; fi
wait "$ended"
status=$?
[ "$status" -eq 0 ] || fail "the start that gave way ended with status $status"
wait_for_window "$runs"
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) quiz windows on the display"
echo "ok: one runs"

echo "== no lock can be made"
if [ "$own_user" != true ]; then
  echo "skipped: only for a user of its own can the test take the lock directory away"
  exit 0
fi
kill_quiz "${!runs}"
rm -rf "$lock_dir"
# The directory is there, but not the user's.
mkdir -m 755 "$lock_dir"
start unlocked
wait_for_window unlocked
grep -q 'no lock could be made' "$work/unlocked.err" || fail "it said: $(cat "$work/unlocked.err")"
[ "$(wc -l <"$work/unlocked.err")" -eq 1 ] || fail "it said: $(cat "$work/unlocked.err")"
echo "ok: $(cat "$work/unlocked.err")"
