#!/usr/bin/env bash
# The Windows step of scripts/test: builds the Windows program, its MSI and
# its tests (scripts/windows --tests), checks that a second build in another
# tree gives the same program and MSI and that it imports only Windows' own DLLs,
# runs under Wine every test that can run on Windows, then the smoke test
# of the MSI. Screenshots go to build-windows/screenshots/.
# JOBS as scripts/test.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export JOBS=$jobs

scripts/windows --tests

echo "== windows: a second build =="
rm -rf build-windows/again
QUIZ_WINDOWS_BUILD=build-windows/again/build QUIZ_WINDOWS_OUTPUT=build-windows/again \
  scripts/windows >/dev/null
if ! cmp build-windows/veldran-quiz.exe build-windows/again/veldran-quiz.exe; then
  echo "windows: two builds gave different programs" >&2
  exit 1
fi
echo "two builds gave the same veldran-quiz.exe ($(sha256sum <build-windows/veldran-quiz.exe | cut -c1-16))"
msi=$(cd build-windows && ls veldran-quiz-*-x64.msi)
if ! cmp "build-windows/$msi" "build-windows/again/$msi"; then
  echo "windows: two builds gave different MSIs" >&2
  exit 1
fi
echo "two builds gave the same $msi ($(sha256sum <"build-windows/$msi" | cut -c1-16))"

# A fresh Wine prefix that sees none of the build machine's fonts, and
# neither Mono nor Gecko (which the program does not need).
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export FONTCONFIG_FILE=$PWD/tests/windows/no_host_fonts.conf
rm -rf "$WINEPREFIX" build-windows/screenshots
# On an X server of its own, on a display it picks.
tests/ui/on_x_server.sh "-screen 0 1280x1024x24" tests/windows/under_wine.sh "$jobs"
