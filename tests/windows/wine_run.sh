#!/usr/bin/env bash
# Runs a Windows program under Wine, for CTest (the cross-compiling
# emulator) and the Windows test step, in the prefix that WINEPREFIX names,
# without Wine's own chatter on stderr. Wine keeps the QT_ variables away
# from Windows programs (they are meant for the build machine's Qt) but
# passes WINEQT_x on as QT_x: so the tests' QT_ settings reach the tests.
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
for name in $(compgen -e); do
  if [[ "$name" == QT_* ]]; then export "WINE$name=${!name}"; fi
done
exec wine "$@"
