#!/usr/bin/env bash
# The settings dialog stored at a place on no screen (a screen since removed): it opens wholly inside
# the work area, at its nearest corner; the file keeps the stored place while the dialog is up, and its
# close stores the place it has.
#   scenario-dialog-off-screen.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram hinomado.exe
folder="$LAST"
ini="$folder/hinomado.INI"
printf '[Main]\r\nTop=2000\r\nLeft=3000\r\n' >"$ini"
StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"

Step "left press posted" --pid "$pid" tray TForm1 ldown
Step "settings dialog shown" --pid "$pid" wait-visible TForm2 "設定" "$T_BOX"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
IFS=, read -r left top right bottom <<<"$(Field rect)"
[ "$right" -eq "$screen_w" ] && [ "$bottom" -eq "$screen_h" ] ||
    Fail "the dialog is at $left,$top-$right,$bottom, not in the bottom right corner of the $screen_w x $screen_h screen"
Pass "dialog stored at 3000,2000 opened inside the screen at $left,$top"
WineScreenshot "$OUT/dialog.png" || Fail "screenshot"
grep -q '^Top=2000' "$ini" && grep -q '^Left=3000' "$ini" || Fail "the file changed while the dialog is up: $(cat "$ini")"
Pass "the file keeps the stored place while the dialog is up"

Step "戻る pressed" --pid "$pid" click TForm2 "設定" "戻る"
for ((i = 0; i < 100; i++)); do
    grep -q "^Left=$left" "$ini" && break
    sleep 0.1
done
expected="$(DefaultIniLines | sed "s/^Top=10\$/Top=$top/; s/^Left=10\$/Left=$left/")"
ExpectIni "$ini" "the close stored the place the dialog has" "$expected"
ChooseExit "$pid" up
ExpectCleanExit "$pid"
