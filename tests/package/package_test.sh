#!/usr/bin/env bash
# Builds the Debian package with scripts/package and checks it with Debian's
# own tools (lintian, desktop-file-validate, appstreamcli, man), then unpacks
# it into a temporary root and checks that every file lands where the
# desktop looks for it and that the entries point at each other.
set -euo pipefail
cd "$(dirname "$0")/../.."

missing=()
for tool in dpkg-deb lintian desktop-file-validate appstreamcli man lexgrog xvfb-run xprop xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "package test: skipped, these tools cannot be found: ${missing[*]}"
  exit 0
fi

start=$SECONDS
passed=0
failed=0
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Runs one check; its output is shown only when it fails.
check() {
  local name=$1 out
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok    $name"
  else
    failed=$((failed + 1))
    echo "FAIL  $name"
    printf '%s\n' "$out" | sed 's/^/      /'
  fi
}

# The value of KEY in the [Desktop Entry] group (untranslated).
desktop_value() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

if ! build_log=$(scripts/package 2>&1); then
  printf '%s\n' "$build_log"
  echo "package: 0 passed, 1 failed (scripts/package)"
  exit 1
fi
deb=$(printf '%s\n' "$build_log" | grep '\.deb$' | tail -n 1)
echo "built $deb"

# lintian says "running with root privileges is not recommended!" under
# root (as in CI) and carries on; that line is not a finding. Every tag it
# finds is shown, information and pedantic ones too; errors and warnings fail.
lintian_status=0
lintian_out=$(lintian --display-info --pedantic --fail-on error,warning "$deb" 2>&1) ||
  lintian_status=$?
lintian_out=$(grep -v '^running with root privileges is not recommended!$' <<<"$lintian_out" || true)
echo "lintian: ${lintian_out:+$'\n'}${lintian_out:-no tags}"
lintian_passed() {
  [ "$lintian_status" -eq 0 ] || { echo "lintian exited with $lintian_status: see its tags above"; return 1; }
}
check "lintian: no error, no warning" lintian_passed

dpkg-deb -x "$deb" "$root"
expected_files=(
  usr/bin/veldran-quiz
  usr/share/applications/veldran-quiz.desktop
  usr/share/doc/veldran-quiz/changelog.gz
  usr/share/doc/veldran-quiz/copyright
  usr/share/icons/hicolor/scalable/apps/veldran-quiz.svg
  usr/share/man/man6/veldran-quiz.6.gz
  usr/share/man/ru/man6/veldran-quiz.6.gz
  usr/share/metainfo/org.example.veldran_quiz.metainfo.xml
)
check "files: exactly the expected ones" \
  diff -u <(printf '%s\n' "${expected_files[@]}") <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)

desktop=$root/usr/share/applications/veldran-quiz.desktop
metainfo=$root/usr/share/metainfo/org.example.veldran_quiz.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$desktop"

# Warnings fail as errors do; pedantic hints are shown.
validate_metainfo() {
  local out
  out=$(appstreamcli validate --no-net --pedantic "$metainfo") || { echo "$out"; return 1; }
  ! grep -E '^[EW]:' <<<"$out"
}
check "appstreamcli validate --no-net" validate_metainfo

# Renders each page as lintian does; any message from groff or man fails.
render_manual() {
  local page=$1 err whatis
  err=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$err" ] || { echo "$err"; return 1; }
  whatis=$(lexgrog "$page") || { echo "$whatis"; return 1; }
  grep -q ': "veldran-quiz - .' <<<"$whatis" || { echo "no whatis entry: $whatis"; return 1; }
}
for page in "$root"/usr/share/man/man6/veldran-quiz.6.gz "$root"/usr/share/man/ru/man6/veldran-quiz.6.gz; do
  check "man -l ${page#"$root"/}" render_manual "$page"
done

# The desktop entry's command, icon and window class, and the metainfo's
# launchable and binary, name what the package installs.
entries_agree() {
  local exec icon launchable binary
  exec=$(desktop_value "$desktop" Exec)
  icon=$(desktop_value "$desktop" Icon)
  [ -x "$root/usr/bin/$exec" ] || { echo "Exec=$exec is not in usr/bin"; return 1; }
  compgen -G "$root/usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null ||
    { echo "Icon=$icon is not in the hicolor theme"; return 1; }
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -f "$root/usr/share/applications/$launchable" ] ||
    { echo "launchable $launchable is not installed"; return 1; }
  binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
  [ -x "$root/usr/bin/$binary" ] || { echo "binary $binary is not in usr/bin"; return 1; }
}
check "desktop entry and metainfo name the installed files" entries_agree

# The screenshot's address ends in its path in the repository, and the size
# given for it is the file's.
screenshot_in_repository() {
  local image url path size
  image=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo")
  url=$(sed 's|.*>\(.*\)</image>|\1|' <<<"$image")
  path=$(sed 's|^https://[^/]*/||' <<<"$url")
  [ -f "$path" ] || { echo "$url: $path is not in the repository"; return 1; }
  size=$(file -b "$path" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/width="\1" height="\2"/p')
  [ -n "$size" ] || { echo "$path is not a PNG image"; return 1; }
  grep -qF "$size" <<<"$image" || { echo "$path is $size; the metainfo says: $image"; return 1; }
}
check "screenshot: in the repository, with its size" screenshot_in_repository

# The unpacked program starts under a virtual X server, and its window's
# class is the desktop entry's StartupWMClass.
window_class() {
  local program=$1 pid class=""
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>/dev/null &
  pid=$!
  for _ in $(seq 50); do
    class=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}' |
      while read -r id; do xprop -id "$id" WM_CLASS 2>/dev/null; done |
      sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\1 \2/p' | head -n 1)
    [ -n "$class" ] && break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$class"
}
wm_class_matches() {
  local want got
  want=$(desktop_value "$desktop" StartupWMClass)
  got=$(xvfb-run -a bash -c "$(declare -f window_class); window_class \"\$0\"" \
    "$root/usr/bin/veldran-quiz")
  [ -n "$got" ] || { echo "no window with a WM_CLASS appeared"; return 1; }
  # Window managers match StartupWMClass against either part of WM_CLASS.
  [[ " $got " == *" $want "* ]] || { echo "WM_CLASS is \"$got\", StartupWMClass=$want"; return 1; }
}
check "window class is StartupWMClass" wm_class_matches

echo "package test took $((SECONDS - start)) s"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
