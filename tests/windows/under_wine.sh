#!/usr/bin/env bash
# The Windows tests on the current X display (tests/windows/windows_test.sh
# starts Xvfb and sets WINEPREFIX): the program's imports, the test suite
# under Wine, the smoke test of the MSI and the test of its deployment.
# Argument: the number of jobs.
set -euo pipefail
jobs=$1
here=$(cd "$(dirname "$0")" && pwd)
build=build-windows/build

# One server for every Windows process of the step: starting one for each
# test would cost more than most tests take.
mkdir -p "$WINEPREFIX"
wineserver --persistent
trap 'wineserver --kill' EXIT
# Wine's services start here, holding no pipe of a caller open. The
# program and its installer need Windows 10; Wine says Windows 7 unless told.
wineboot --init >/dev/null 2>&1
wine winecfg /v win10

echo "== windows: the program imports only Windows' own DLLs =="
# A system DLL is in system32; an API set (api-ms-win-*) is a name that
# Windows' loader maps to one.
system32=$WINEPREFIX/drive_c/windows/system32
foreign=()
for dll in $(x86_64-w64-mingw32-objdump -p build-windows/veldran-quiz.exe |
             awk '/DLL Name:/ {print $3}'); do
  [[ "${dll,,}" == api-ms-win-* ]] && continue
  [ -n "$(find "$system32" -maxdepth 1 -iname "$dll")" ] || foreign+=("$dll")
done
if [ ${#foreign[@]} -gt 0 ]; then
  echo "windows: veldran-quiz.exe imports DLLs that Windows does not have: ${foreign[*]}" >&2
  exit 1
fi
echo "every imported DLL is in system32"

# The tests that cannot run on Windows, and why:
#  - the program's message when there is no display (app_without_display,
#    app_with_unreachable_display, app_with_unstartable_platform,
#    app_start_up_displays) and the choice of platform by DISPLAY and
#    WAYLAND_DISPLAY (ChoosePlatformTest):
#    Windows names no display, its desktop is always there (WindowsStartup
#    checks that instead);
#  - the tests on real X screens (ui_screenshots, ui_window_manager,
#    ui_on_x_screen_*, ui_real_keys_*) and of one run per X display
#    (app_one_run_per_desktop): they run on Qt's X11 platform, which Windows
#    has not; the smoke test below shows the real windows under Wine instead;
#  - the screen reader walks (ui_screen_reader_atspi, ui_screen_reader_orca):
#    AT-SPI and Orca are the Linux desktop's.
not_on_windows='^(app_without_display|app_with_unreachable_display|app_with_unstartable_platform'
not_on_windows+='|app_start_up_displays'
not_on_windows+='|ui_screenshots|ui_window_manager|ui_on_x_screen_.*|ui_real_keys_.*'
not_on_windows+='|app_one_run_per_desktop|ui_screen_reader_atspi|ui_screen_reader_orca'
not_on_windows+='|Environments/ChoosePlatformTest\..*)$'

echo "== windows: the test suite under Wine =="
# The first start of a program in a new prefix is slow; test discovery
# must not meet it.
"$here/wine_run.sh" "$build/tests/core/core_tests.exe" --gtest_list_tests >/dev/null
# Now and then Wine fails to start one of many processes started at once:
# a failed test runs once more, and one that fails fails twice.
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" -E "$not_on_windows" \
  --repeat until-pass:2

echo "== windows: smoke test of the MSI =="
msi=$(ls build-windows/veldran-quiz-*-x64.msi)
tests/ui/with_window_manager.sh "$here/smoke_test.sh" "$msi" build-windows/screenshots

echo "== windows: the MSI for deployment tools =="
"$here/installer_test.sh" "$msi" "$(ls "$build"/packaging/windows/veldran-quiz-*.99-x64.msi)"
