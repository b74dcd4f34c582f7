#!/usr/bin/env bash
# The tray menu and the exit command: a right-button press opens the popup menu, its last item ends the
# program, and the settings file it leaves holds every key, in order, with the first-run values.
#   scenario-menu-exit.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram hinomado.exe
folder="$LAST"
StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"
Step "hidden application window titled Hinomado" --pid "$pid" wait-window TApplication Hinomado 5000
Step "hidden main form titled Form1" --pid "$pid" wait-window TForm1 Form1 5000
[ "$(Field visible)" = 0 ] || Fail "the main form is visible: $LAST"
Pass "main form stays hidden"

Step "tray callback posted" --pid "$pid" tray TForm1 rdown
Step "popup menu open" --pid "$pid" wait-menu "$T_MENU"
WineScreenshot "$OUT/menu.png" || Fail "screenshot"
Pass "screenshot of the menu in $OUT/menu.png"
[ ! -e "$folder/hinomado.INI" ] || Fail "an INI file appeared before anything was saved"
Pass "no INI file before the exit"

Step "menu key up sent" --pid "$pid" menu-key up
Step "menu key return sent" --pid "$pid" menu-key return
ExpectCleanExit "$pid"
ExpectIni "$folder/hinomado.INI" "INI holds the 23 keys in order with the defaults" "$(DefaultIniLines)"
