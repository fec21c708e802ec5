#!/usr/bin/env bash
# The MSI as a school's administrator and a student meet it, under Wine on
# the current X display with a window manager: a silent install, the
# program started from its Start menu shortcut, the hub and a ticket window
# centred and borderless, a ticket played by real mouse clicks, the program
# left through its menu and its question, a silent uninstall that leaves
# no file behind.
# Usage: smoke_test.sh MSI SCREENSHOT_DIR (WINEPREFIX set by the caller).
set -euo pipefail
msi=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/wine_run.sh
mkdir -p "$shots"

failures=0
fail() {
  echo "smoke test: FAILED: $*"
  failures=$((failures + 1))
}
pass() { echo "smoke test: ok: $*"; }

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Veldran Quiz"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The shortcut and the uninstall entry bear the program's title.
title=$("$(dirname "$0")/program_title.sh")
# The installer asks for the all users' Start menu (ALLUSERS=1, checked
# below); Wine's installer puts the shortcut in the user's one all the same.
shortcuts=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
           "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk")
# The uninstall entries as reg export writes them (UTF-16), in UTF-8.
entries() {
  local file
  file=$(mktemp --suffix=.reg)
  "$wine_run" reg export "$uninstall_key" "$(winepath -w "$file")" /y >/dev/null 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
  rm -f "$file"
}

if msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1'; then
  pass "the MSI installs per machine (ALLUSERS=1)"
else
  fail "the MSI does not install per machine"
fi

# Every file under C:\, to compare after the uninstall.
scratch=$(mktemp -d)
files_of_drive_c() { (cd "$drive_c" && find . -type f | LC_ALL=C sort); }
files_of_drive_c >"$scratch/before"

"$wine_run" msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i exited with $?"
[ -f "$install_dir/veldran-quiz.exe" ] && pass "installed into Program Files" ||
  fail "no veldran-quiz.exe in $install_dir"
shortcut=
for candidate in "${shortcuts[@]}"; do
  [ -f "$candidate" ] && shortcut=$candidate
done
[ -n "$shortcut" ] && pass "Start menu shortcut: ${shortcut#"$drive_c/"}" ||
  fail "no Start menu shortcut"
if entries | grep -qxF "\"DisplayName\"=\"$title\""; then
  pass "entry under installed programs"
else
  fail "no uninstall entry named $title"
fi

# The program's top-level X windows that are mapped, as "id x y width height".
mapped_windows() {
  local id
  for id in $(xdotool search --onlyvisible --classname 'veldran-quiz.exe' 2>/dev/null); do
    xwininfo -id "$id" | awk -v id="$id" '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Width:/ {w = $NF} /Height:/ {h = $NF}
      END {if (w > 1 && h > 1) print id, x, y, w, h}'
  done
}
# Waits until exactly one window of the given client size is mapped, and
# prints it; the hub's window is taller than its client area by the menu bar.
wait_for_window() {
  local width=$1 min_height=$2 line
  for _ in $(seq 150); do
    line=$(mapped_windows | awk -v w="$width" -v h="$min_height" '$4 == w && $5 >= h')
    if [ -n "$line" ] && [ "$(wc -l <<<"$line")" -eq 1 ]; then
      echo "$line"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
screen_size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
screen_width=${screen_size%x*}
screen_height=${screen_size#*x}
# Centred (to the pixel) and borderless: the window manager put no frame
# around it (a frame would be the window's parent), or one of no width.
check_placed() {
  local what=$1 id=$2 x=$3 y=$4 width=$5 height=$6 tree extents
  local dx=$((2 * x + width - screen_width)) dy=$((2 * y + height - screen_height))
  if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
    pass "$what centred at $x,$y (${width}x$height)"
  else
    fail "$what at $x,$y (${width}x$height) is not centred on ${screen_width}x$screen_height"
  fi
  tree=$(xwininfo -tree -id "$id")
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null || true)
  if [ "$(awk '/Parent window id:/ {print $4}' <<<"$tree")" = \
       "$(awk '/Root window id:/ {print $4}' <<<"$tree")" ] ||
     [[ "$extents" == *"= 0, 0, 0, 0" ]]; then
    pass "$what has no border"
  else
    fail "$what has a frame: $extents"
  fi
}
# The colour of one pixel of the screen, as #RRGGBB.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
wait_for_pixel() {
  local x=$1 y=$2 colour=$3
  for _ in $(seq 100); do
    [ "$(pixel "$x" "$y")" = "$colour" ] && return 0
    sleep 0.2
  done
  return 1
}
# A player's pace, by the input's own rule rather than a wait for the
# screen: a click within the double-click interval (Wine's 500 ms) of the
# last one, or of a button appearing, is the second of a double one, which
# the quiz refuses. Each click comes a second after the one before it.
click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 1
}
# Twips of the layouts to pixels at 96 dpi.
px() { echo $(($1 / 15)); }

# The hub: 15270 x 10740 twips, a menu bar above its client area; the
# ticket 1 button (Command2) at 4680, 2880, 495 x 375, light green.
if [ -n "$shortcut" ]; then
  "$wine_run" start /wait /unix "$shortcut" &
else
  "$wine_run" "$install_dir/veldran-quiz.exe" &
fi
program=$!
if hub=$(wait_for_window "$(px 15270)" "$(px 10740)"); then
  read -r hub_id hub_x hub_y hub_w hub_h <<<"$hub"
  check_placed "the hub" $hub_id $hub_x $hub_y $hub_w $hub_h
  client_y=$((hub_y + hub_h - $(px 10740)))
  # A quarter into the button, clear of its caption.
  ticket1_x=$((hub_x + $(px 4680) + $(px 495) / 4))
  ticket1_y=$((client_y + $(px 2880) + $(px 375) / 4))
  if wait_for_pixel $ticket1_x $ticket1_y '#80FF80'; then
    pass "the hub shows the ticket grid"
    # A button that has only just appeared takes no click (see click).
    sleep 1
  else
    fail "no ticket grid: $(pixel $ticket1_x $ticket1_y) at the ticket 1 button"
  fi
  import -window root "$shots/hub.png"
  click $ticket1_x $ticket1_y
else
  fail "the hub did not appear"
fi

# Ticket 1: 15360 x 11520 twips; each question's answers in the same four
# cells, the top left one at 3480, 7920, 3735 x 1455; the results button
# at 7200, 9360, 1215 x 615, orange.
if [ -n "${hub_id:-}" ] && ticket=$(wait_for_window "$(px 15360)" "$(px 11520)"); then
  read -r ticket_id ticket_x ticket_y ticket_w ticket_h <<<"$ticket"
  check_placed "ticket 1" $ticket_id $ticket_x $ticket_y $ticket_w $ticket_h
  answer_x=$((ticket_x + $(px 3480) + $(px 3735) / 2))
  answer_y=$((ticket_y + $(px 7920) + $(px 1455) / 2))
  # The window is drawn once its first answer cell shows, light orange (a
  # corner of the cell, clear of its caption).
  wait_for_pixel $((ticket_x + $(px 3480) + 8)) $((ticket_y + $(px 7920) + 8)) '#FFC080' ||
    fail "ticket 1 shows no answer cell"
  import -window root "$shots/ticket1.png"
  for _ in 1 2 3; do click $answer_x $answer_y; done
  results_x=$((ticket_x + $(px 7200) + $(px 1215) / 4))
  results_y=$((ticket_y + $(px 9360) + $(px 615) / 4))
  if wait_for_pixel $results_x $results_y '#FF8000'; then
    pass "three answers clicked, the results button shows"
  else
    fail "no results button after three answers: $(pixel $results_x $results_y)"
  fi
  import -window root "$shots/ticket1_answered.png"
  click $results_x $results_y
  if hub=$(wait_for_window "$(px 15270)" "$(px 10740)"); then
    pass "the results button brings the hub back"
    # A taken ticket's button turns red.
    if wait_for_pixel $ticket1_x $ticket1_y '#FF0000'; then
      pass "ticket 1 is taken"
    else
      fail "the ticket 1 button is $(pixel $ticket1_x $ticket1_y), not red"
    fi
    import -window root "$shots/hub_after_ticket1.png"
  else
    fail "the hub did not come back"
  fi
elif [ -n "${hub_id:-}" ]; then
  fail "ticket 1 did not open"
fi

# "Меню", then its first item, "Выход"; with a run in progress the quiz
# asks first (7200 x 2880 twips), and "Да" (Command1 at 1560, 1920,
# 1695 x 615) ends it.
if [ -n "${hub_id:-}" ]; then
  click $((hub_x + 20)) $((hub_y + (hub_h - $(px 10740)) / 2))
  menu=$(mapped_windows | awk -v hub="$hub_id" '$1 != hub && $4 < 400' | head -1)
  if [ -n "$menu" ]; then
    read -r _ menu_x menu_y menu_w menu_h <<<"$menu"
    import -window root "$shots/hub_menu.png"
    click $((menu_x + menu_w / 2)) $((menu_y + menu_h / 4))
  else
    fail "the menu did not open"
  fi
  if question=$(wait_for_window "$(px 7200)" "$(px 2880)"); then
    read -r question_id question_x question_y question_w question_h <<<"$question"
    check_placed "the question before Выход" $question_id $question_x $question_y \
      $question_w $question_h
    import -window root "$shots/end_question.png"
    click $((question_x + $(px 1560) + $(px 1695) / 4)) $((question_y + $(px 1920) + $(px 615) / 4))
  else
    fail "Выход asked nothing with a run in progress"
  fi
fi
for _ in $(seq 50); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$program" 2>/dev/null; then
  fail "the program did not end on Выход and Да"
  "$wine_run" taskkill /f /im veldran-quiz.exe >/dev/null 2>&1 || true
  kill "$program" 2>/dev/null || true
elif wait "$program"; then
  pass "Выход and Да ended the program"
else
  fail "the program ended with status $?"
fi

"$wine_run" msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x exited with $?"
files_of_drive_c >"$scratch/after"
left=$(comm -13 "$scratch/before" "$scratch/after")
[ -z "$left" ] && pass "uninstalled: no file left under C:\\" || fail "files left: $left"
[ ! -e "$install_dir" ] || fail "the folder $install_dir is left"
rm -rf "$scratch"
if entries | grep -qF "$title"; then
  fail "the uninstall entry is still there"
fi
if "$wine_run" reg query 'HKLM\Software\Veldran Quiz' >/dev/null 2>&1; then
  fail "the shortcut's registry key is still there"
fi

echo "smoke test: screenshots in $shots"
[ "$failures" -eq 0 ]
