#!/usr/bin/env bash
# Builds the Debian packages twice, in two folders with different time
# zones, locales and umasks (one with scripts/package, one with a bare
# dpkg-buildpackage under umask 077), and requires the same .debs, with
# every mode as it must be. Then checks them with Debian's own tools
# (lintian, desktop-file-validate, appstreamcli, man), unpacks the program's
# package into a temporary root and checks that every file lands where the
# desktop looks for it and that the entries point at each other.
# The tests themselves were run before, so both builds leave them out.
set -euo pipefail
cd "$(dirname "$0")/../.."

missing=()
for tool in dpkg-buildpackage dpkg-deb lintian desktop-file-validate appstreamcli man lexgrog \
  readelf Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "package test: skipped, these tools cannot be found: ${missing[*]}"
  exit 0
fi

start=$SECONDS
passed=0
failed=0
work=$PWD/build-package-test
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
debs=("veldran-quiz_${version}_$arch.deb" "veldran-quiz-dbgsym_${version}_$arch.deb")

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

# Build a: a bare dpkg-buildpackage in a tree laid out by scripts/package,
# under umask 077, 14 hours ahead of UTC, in the C locale, in a deeper folder.
# Build b: scripts/package itself, 10 hours behind UTC, in C.UTF-8.
rm -rf "$work"
build_a() {
  local tree
  tree=$(scripts/package --tree "$work/a/deeper" | tail -n 1)
  cd "$tree"
  umask 077
  TZ=Pacific/Kiritimati LC_ALL=C DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    dpkg-buildpackage --build=full -us -uc
}
build_b() {
  TZ=America/Adak LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck JOBS=$jobs scripts/package "$work/b"
}
for build in a b; do
  if ! log=$( (build_$build) 2>&1); then
    printf '%s\n' "$log" | tail -n 60
    echo "package: 0 passed, 1 failed (build $build)"
    exit 1
  fi
done
a=$work/a/deeper
b=$work/b
echo "built ${b#"$PWD"/}/{${debs[0]},${debs[1]}}"
(cd "$b" && sha256sum "${debs[@]}")

same_packages() {
  local deb status=0
  for deb in "${debs[@]}"; do
    cmp -s "$a/$deb" "$b/$deb" && continue
    status=1
    echo "$deb differs between the builds:"
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$a/$deb" "$b/$deb" | head -n 200
    else
      cmp "$a/$deb" "$b/$deb"
    fi
  done
  return "$status"
}
check "reproducible: the same .debs from both builds" same_packages

# Modes as dpkg -c lists them: directories rwxr-xr-x, files rw-r--r--, the
# program rwxr-xr-x, all owned by root.
package_modes() {
  local deb bad=""
  for deb in "${debs[@]}"; do
    bad+=$(dpkg -c "$a/$deb" | awk '
      $2 != "root/root" { print; next }
      /^d/ { if ($1 != "drwxr-xr-x") print; next }
      $6 == "./usr/bin/veldran-quiz" { if ($1 != "-rwxr-xr-x") print; next }
      $1 != "-rw-r--r--" && !/^l/ { print }')
  done
  [ -z "$bad" ] || { echo "built under umask 077:"; echo "$bad"; return 1; }
}
check "modes in the .debs built under umask 077" package_modes

# The same for cmake --install from the build tree under umask 077, into a
# staging folder (as packaging does) and into a new prefix (as a user does).
install_modes() {
  local builddir target=$work/install
  builddir=$(compgen -G "$a/veldran-quiz-*/obj-*" | head -n 1)
  rm -rf "$target"
  (
    umask 077
    DESTDIR=$target/stage cmake --install "$builddir" --prefix /usr >/dev/null
    cmake --install "$builddir" --prefix "$target/prefix" >/dev/null
  )
  local bad
  bad=$(cd "$target" && find stage prefix \
    \( -type d ! -perm 0755 \) -o \
    \( -type f -path '*/bin/veldran-quiz' ! -perm 0755 \) -o \
    \( -type f ! -path '*/bin/veldran-quiz' ! -perm 0644 \) | xargs -r stat -c '%a %n')
  [ -z "$bad" ] || { echo "installed under umask 077:"; echo "$bad"; return 1; }
}
check "modes of cmake --install under umask 077" install_modes

echo "lintian on ${b#"$PWD"/}/$(basename "$b"/*.changes) (.dsc, .debs, .buildinfo):"
lintian_out=$(packaging/lintian "$b"/*.changes) && lintian_status=0 || lintian_status=$?
printf '%s\n' "$lintian_out" | sed 's/^/      /'
lintian_passed() {
  [ "$lintian_status" -eq 0 ] || { echo "lintian exited with $lintian_status: see its tags above"; return 1; }
}
check "lintian: no error, no warning" lintian_passed

dpkg-deb -x "$b/${debs[0]}" "$root"
expected_files=(
  usr/bin/veldran-quiz
  usr/share/applications/veldran-quiz.desktop
  usr/share/doc/veldran-quiz/changelog.gz
  usr/share/doc/veldran-quiz/copyright
  usr/share/icons/hicolor/128x128/apps/veldran-quiz.png
  usr/share/icons/hicolor/48x48/apps/veldran-quiz.png
  usr/share/icons/hicolor/64x64/apps/veldran-quiz.png
  usr/share/icons/hicolor/scalable/apps/veldran-quiz.svg
  usr/share/man/man6/veldran-quiz.6.gz
  usr/share/man/ru/man6/veldran-quiz.6.gz
  usr/share/metainfo/org.example.veldran_quiz.metainfo.xml
  usr/share/veldran-quiz/web/veldran-quiz.html
)
check "files: exactly the expected ones" \
  diff -u <(printf '%s\n' "${expected_files[@]}") <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)

# The icons are PNG images of their sizes.
icon_sizes() {
  local size info
  for size in 48 64 128; do
    info=$(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/veldran-quiz.png")
    [[ $info == "PNG image data, $size x $size,"* ]] || { echo "${size}x$size: $info"; return 1; }
  done
}
check "icons: PNG at 48, 64 and 128 px" icon_sizes

# The program is stripped, and the dbgsym package has its debug information
# under its build ID.
debug_symbols() {
  local program=$root/usr/bin/veldran-quiz id debug
  [[ $(file -b "$program") == *", stripped"* ]] || { echo "the program is not stripped"; return 1; }
  id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] || { echo "the program has no build ID"; return 1; }
  debug=usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  dpkg-deb -x "$b/${debs[1]}" "$work/dbgsym"
  [ -f "$work/dbgsym/$debug" ] || { echo "$debug is not in ${debs[1]}"; return 1; }
  readelf -S "$work/dbgsym/$debug" | grep -q '\.debug_info' ||
    { echo "$debug has no .debug_info"; return 1; }
}
check "debug symbols: stripped program, its build ID in the dbgsym package" debug_symbols

desktop=$root/usr/share/applications/veldran-quiz.desktop
metainfo=$root/usr/share/metainfo/org.example.veldran_quiz.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$desktop"

# Warnings fail as errors do; pedantic hints are shown.
validate_metainfo() {
  local out
  out=$(appstreamcli validate --no-net --pedantic "$metainfo") || { echo "$out"; return 1; }
  ! grep -E '^[EW]:' <<<"$out"
}
check "appstreamcli validate --no-net --pedantic" validate_metainfo

# Software centres cut longer summaries.
summaries_short() {
  local summary status=0
  while IFS= read -r summary; do
    [ "$(printf '%s' "$summary" | LC_ALL=C.UTF-8 wc -m)" -le 35 ] ||
      { echo "longer than 35 characters: $summary"; status=1; }
  done < <(sed -n 's|.*<summary[^>]*>\(.*\)</summary>.*|\1|p' "$metainfo")
  return "$status"
}
check "metainfo: summaries of at most 35 characters" summaries_short

# The newest release in the metainfo, the manual pages' version and date
# and the package's version all come from the changelog's newest entry.
one_version() {
  local date release page th status=0
  date=$(date -u -d "@$(dpkg-parsechangelog -S Timestamp)" +%F)
  release=$(grep -m 1 -o '<release [^>]*>' "$metainfo")
  [[ $release == "<release version=\"${version%-*}\" date=\"$date\">" ]] ||
    { echo "metainfo: $release, changelog: version ${version%-*} of $date"; status=1; }
  for page in "$root"/usr/share/man/man6/veldran-quiz.6.gz "$root"/usr/share/man/ru/man6/veldran-quiz.6.gz; do
    th=$(zcat "$page" | grep -m 1 '^\.TH')
    [[ $th == ".TH VELDRAN\\-QUIZ 6 $date \"veldran\\-quiz ${version%-*}\""* ]] ||
      { echo "${page#"$root"/}: $th"; status=1; }
  done
  return "$status"
}
check "one version: changelog, metainfo release, manual pages" one_version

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

# The screenshot's address ends in its path in the repository, the size
# given for it is the file's, and it is 16:9.
screenshot_in_repository() {
  local image url path width height
  image=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo")
  url=$(sed 's|.*>\(.*\)</image>|\1|' <<<"$image")
  path=$(sed 's|^https://[^/]*/||' <<<"$url")
  [ -f "$path" ] || { echo "$url: $path is not in the repository"; return 1; }
  read -r width height < <(file -b "$path" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
  [ -n "$width" ] || { echo "$path is not a PNG image"; return 1; }
  grep -qF "width=\"$width\" height=\"$height\"" <<<"$image" ||
    { echo "$path is $width x $height; the metainfo says: $image"; return 1; }
  [ $((width * 9)) -eq $((height * 16)) ] || { echo "$path is $width x $height, not 16:9"; return 1; }
}
check "screenshot: in the repository, with its size, 16:9" screenshot_in_repository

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
  got=$(tests/ui/on_x_server.sh "-screen 0 1280x1024x24" \
    bash -c "$(declare -f window_class); window_class \"\$0\"" "$root/usr/bin/veldran-quiz")
  [ -n "$got" ] || { echo "no window with a WM_CLASS appeared"; return 1; }
  # Window managers match StartupWMClass against either part of WM_CLASS.
  [[ " $got " == *" $want "* ]] || { echo "WM_CLASS is \"$got\", StartupWMClass=$want"; return 1; }
}
check "window class is StartupWMClass" wm_class_matches

# The faces the windows draw with, from the package's Depends alone, in the
# clean root of scripts/debian-build, also as on Debian 13.
check "faces from Depends alone, in a clean root and as on Debian 13" \
  tests/package/faces_in_clean_root.sh "$b/${debs[0]}"

echo "package test took $((SECONDS - start)) s"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
