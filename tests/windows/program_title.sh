#!/usr/bin/env bash
# Prints the program's title as the hub gives it (core/quiz.h), which the
# installer's Start-menu shortcut and uninstall entry bear. The source writes
# its no-break space as \u00A0; the names hold the character itself.
set -euo pipefail
cd "$(dirname "$0")/../.."
sed -n 's/.*kAppTitle = "\(.*\)";.*/\1/p' core/quiz.h | sed 's/\\u00A0/\xc2\xa0/g'
