#!/usr/bin/env bash
# The screen-saver switch around the eye exercise, as Wine's relay trace of the program sees it: with
# Options/OP_OFF on, the window switches screen saving off when it opens and again at every tick, and
# "閉" switches it on again because it was on when the window opened.
#   scenario-reminder-screen-saver.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
TITLE="目の体操(VDT)"

CopyProgram hinomado.exe
folder="$LAST"
printf '[Options]\r\nOP_OFF=1\r\nOP_SOUND=0\r\n' >"$folder/hinomado.INI"
# Screen saving is on before the program starts.
wine reg add 'HKCU\Control Panel\Desktop' /v ScreenSaveActive /t REG_SZ /d 1 /f </dev/null >/dev/null 2>&1 ||
    Fail "screen saver setting"
relay="$OUT/relay.log"
StartTraced "$folder/hinomado.exe" 'user32.SystemParametersInfoW' "$relay"
pid="$STARTED"

SET_OFF='Call user32\.SystemParametersInfoW\(00000011,00000000,00000000,00000002\)'
SET_ON='Call user32\.SystemParametersInfoW\(00000011,00000001,00000000,00000002\)'
Count() { grep -cE "$1" "$relay"; }

[ "$(Count "$SET_OFF")" -eq 0 ] && [ "$(Count "$SET_ON")" -eq 0 ] || Fail "the switch changed before any window opened"
Step "tray callback posted" --pid "$pid" tray TForm1 rdown
Step "popup menu open" --pid "$pid" wait-menu "$T_MENU"
Step "目の体操(VDT) selected" --pid "$pid" menu-key down 8
Step "command chosen" --pid "$pid" menu-key return
Step "eye window shown" --pid "$pid" wait-visible TForm5 "$TITLE" "$T_SHOW"

# At the opening and at every tick: wait for three switches off (the opening and two ticks).
for ((i = 0; i < 100; i++)); do
    [ "$(Count "$SET_OFF")" -ge 3 ] && break
    sleep 0.1
done
[ "$(Count "$SET_OFF")" -ge 3 ] || Fail "screen saving was switched off $(Count "$SET_OFF") times, not at the opening and each tick"
[ "$(Count "$SET_ON")" -eq 0 ] || Fail "screen saving was switched on while the window was up"
Pass "screen saving held off while the exercise runs ($(Count "$SET_OFF") calls)"

Step "閉 clicked" --pid "$pid" click TForm5 "$TITLE" "閉"
for ((i = 0; i < 100; i++)); do
    [ "$(Count "$SET_ON")" -ge 1 ] && break
    sleep 0.1
done
[ "$(Count "$SET_ON")" -eq 1 ] || Fail "screen saving was switched on $(Count "$SET_ON") times after 閉, not once"
last="$(grep -E "$SET_OFF|$SET_ON" "$relay" | tail -n 1)"
grep -qE "$SET_ON" <<<"$last" || Fail "the last change of the switch is not the one that puts it back: $last"
Pass "閉 put screen saving back on, as it was found"

ChooseExit "$pid" up
ExpectCleanExit "$pid"
[ "$(Count "$SET_ON")" -eq 1 ] || Fail "the switch changed again on the way out"
Pass "no further change at exit"
