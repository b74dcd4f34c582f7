#!/usr/bin/env bash
# Start-up: the icon reaches the tray, a second start of the same file gives way at once and silently,
# and a copy under another file name is a separate instance that runs beside the first.
#   scenario-start.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram hinomado.exe
folder="$LAST"
StartCopy "$folder/hinomado.exe"
first="$STARTED"
Step "tray icon of the first instance present" --pid "$first" tray-present "$T_START"

Drive start-wait "$(WinePath "$folder/hinomado.exe")" 10000 ||
    Fail "second start did not end by itself: $LAST"
[ "$(Field exit)" = 0 ] || Fail "second start exit code $(Field exit), expected 0"
Pass "second start ended with exit code 0"
[ "$(Field ms)" -lt 2000 ] || Fail "second start took $(Field ms) ms"
Pass "second start ended after $(Field ms) ms"

Step "processes counted" count-processes hinomado.exe
[ "$(Field count)" = 1 ] && [ "$(Field pids)" = "$first" ] ||
    Fail "expected only process $first named hinomado.exe, found: $LAST"
Pass "one hinomado.exe remains and it is the first"
# Refusing must not have cost the first instance anything it shows.
Step "first instance still has its tray icon" --pid "$first" tray-present 5000

cp "$folder/hinomado.exe" "$folder/hinomado-copy.exe"
StartCopy "$folder/hinomado-copy.exe"
copy="$STARTED"
Step "tray icon of the renamed copy present" --pid "$copy" tray-present "$T_START"
Step "processes counted" count-processes hinomado-copy.exe
[ "$(Field count)" = 1 ] || Fail "expected one hinomado-copy.exe, found: $LAST"
Step "processes counted" count-processes hinomado.exe
[ "$(Field pids)" = "$first" ] || Fail "the first instance is gone: $LAST"
Pass "both instances run side by side"

ChooseExit "$copy" up
ExpectCleanExit "$copy"
Step "first instance outlives the copy's exit" --pid "$first" tray-present 5000
ChooseExit "$first" up
ExpectCleanExit "$first"
