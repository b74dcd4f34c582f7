#!/usr/bin/env bash
# A renamed copy keeps its settings under its own name: X.exe reads and writes X.INI, and leaves the
# hinomado.INI lying beside it alone.
#   scenario-renamed.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram X.exe
folder="$LAST"
# Settings that must not leak into X: a copy that read this file would save Top=77.
printf '[Main]\r\nTop=77\r\nLeft=77\r\n' >"$folder/hinomado.INI"
cp "$folder/hinomado.INI" "$OUT/foreign.INI"

StartCopy "$folder/X.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"
ChooseExit "$pid" up
ExpectCleanExit "$pid"

ExpectIni "$folder/X.INI" "X.INI holds the defaults" "$(DefaultIniLines)"
cmp -s "$folder/hinomado.INI" "$OUT/foreign.INI" || Fail "hinomado.INI was changed"
Pass "hinomado.INI beside X.exe untouched"
listing="$(cd "$folder" && ls -A | sort | tr '\n' ' ')"
[ "$listing" = "X.INI X.exe hinomado.INI " ] || Fail "unexpected files in the folder: $listing"
Pass "no other file written"
