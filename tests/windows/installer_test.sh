#!/usr/bin/env bash
# The MSI as deployment tools and a school's administrator use it, under
# Wine (WINEPREFIX set by the caller, on Windows 10): the Russian names of
# the Start menu shortcut and of the uninstall entry, which is found under
# the product code with its folder and help link; the same MSI installed
# twice gives one entry; a folder given at the first install is kept by an
# upgrade that names none; the launch condition refuses Windows 8.1.
# Usage: installer_test.sh MSI NEXT_VERSION_MSI
set -euo pipefail
msi=$1
next_msi=$2
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/wine_run.sh
failures=0
fail() {
  echo "installer test: FAILED: $*"
  failures=$((failures + 1))
}
pass() { echo "installer test: ok: $*"; }

drive_c=$WINEPREFIX/drive_c
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
title=$("$(dirname "$0")/program_title.sh")
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v p="$2" '$1 == p {print $2}'; }
product_code=$(property "$msi" ProductCode)
next_code=$(property "$next_msi" ProductCode)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

msiexec() { "$wine_run" msiexec "$@" /qn; }
# The uninstall entries as reg export writes them (UTF-16), in UTF-8 with
# the escaped backslashes single.
entries() {
  "$wine_run" reg export "$uninstall_key" "$(winepath -w "$scratch/entries.reg")" /y \
    >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$scratch/entries.reg" | tr -d '\r' | sed 's/\\\\/\\/g'
}
# The value of NAME in the entry of the product code.
entry_value() {
  entries | awk -v key="[${uninstall_key/HKLM/HKEY_LOCAL_MACHINE}\\$1]" -v name="\"$2\"" '
    /^\[/ {inside = ($0 == key)}
    inside && index($0, name "=") == 1 {sub(/^[^=]*="/, ""); sub(/"$/, ""); print}'
}
entries_named() { entries | grep -cxF "\"DisplayName\"=\"$title\"" || true; }
shortcut_of() {
  find "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" \
    -maxdepth 1 -name "$1.lnk" 2>/dev/null | head -n 1
}

echo "== the names, the entry under the product code"
[[ $product_code =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "no product code in the MSI: $product_code"
[ "$product_code" != "$next_code" ] || fail "the next version has the same product code"
msiexec /i "$(winepath -w "$msi")" || fail "msiexec /i exited with $?"
[ -n "$(shortcut_of "$title")" ] && pass "Start menu shortcut \"$title\"" ||
  fail "no Start menu shortcut named \"$title\""
name=$(entry_value "$product_code" DisplayName)
[ "$name" = "$title" ] && pass "uninstall entry $product_code named \"$name\"" ||
  fail "uninstall entry $product_code named \"$name\", not \"$title\""
location=$(entry_value "$product_code" InstallLocation)
[ "$location" = 'C:\Program Files\Veldran Quiz\' ] && pass "InstallLocation $location" ||
  fail "InstallLocation is \"$location\""
help=$(entry_value "$product_code" HelpLink)
[[ $help == https://* ]] && pass "HelpLink $help" || fail "HelpLink is \"$help\""

echo "== the same MSI once more"
msiexec /i "$(winepath -w "$msi")" || true
count=$(entries_named)
[ "$count" -eq 1 ] && pass "one uninstall entry after installing the same version twice" ||
  fail "$count uninstall entries named \"$title\" after installing the same version twice"
[ -f "$drive_c/Program Files/Veldran Quiz/veldran-quiz.exe" ] || fail "the program went"
msiexec /x "$(winepath -w "$msi")" || fail "msiexec /x exited with $?"
[ "$(entries_named)" -eq 0 ] || fail "an uninstall entry is left"

echo "== an upgrade keeps the folder"
folder='C:\Schule\Quiz'
msiexec /i "$(winepath -w "$msi")" "INSTALLDIR=$folder\\" || fail "msiexec /i INSTALLDIR exited with $?"
unix_folder=$(winepath -u "$folder")
[ -f "$unix_folder/veldran-quiz.exe" ] && pass "installed into $folder" ||
  fail "nothing installed into $folder"
msiexec /i "$(winepath -w "$next_msi")" || fail "msiexec /i of the next version exited with $?"
version=$(property "$next_msi" ProductVersion)
if [ -f "$unix_folder/veldran-quiz.exe" ] &&
   [ ! -e "$drive_c/Program Files/Veldran Quiz/veldran-quiz.exe" ] &&
   [ "$(entry_value "$next_code" InstallLocation)" = "$folder\\" ]; then
  pass "the upgrade to $version stayed in $folder"
else
  fail "the upgrade to $version left $folder (InstallLocation \"$(entry_value "$next_code" InstallLocation)\")"
fi
count=$(entries_named)
[ "$count" -eq 1 ] && [ -z "$(entry_value "$product_code" DisplayName)" ] &&
  pass "one uninstall entry after the upgrade, the new version's" ||
  fail "$count uninstall entries after the upgrade"
msiexec /x "$(winepath -w "$next_msi")" || fail "msiexec /x of the next version exited with $?"
[ ! -e "$unix_folder/veldran-quiz.exe" ] || fail "the program is left in $folder"
if "$wine_run" reg query 'HKLM\Software\Veldran Quiz' >/dev/null 2>&1; then
  fail "the registry key with the folder is left"
fi

echo "== Windows 8.1 is refused"
"$wine_run" winecfg /v win81
if msiexec /i "$(winepath -w "$msi")"; then
  fail "installed on Windows 8.1"
  msiexec /x "$(winepath -w "$msi")" || true
elif [ "$(entries_named)" -eq 0 ]; then
  pass "refused on Windows 8.1, nothing installed"
else
  fail "refused on Windows 8.1 but left an uninstall entry"
fi
"$wine_run" winecfg /v win10

[ "$failures" -eq 0 ]
