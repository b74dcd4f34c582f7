#!/usr/bin/env bash
# The eye exercise from the tray menu: "目の体操(VDT)" opens the borderless eye window centred on the
# screen, its instruction line reads the first exercise, the pupils move, and "閉" closes it while the
# program goes on. The screenshot of the running exercise is part of the output.
#   scenario-eye-exercise.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
CLIENT_W=292
CLIENT_H=136
TITLE="目の体操(VDT)"

CopyProgram hinomado.exe
StartCopy "$LAST/hinomado.exe"
pid="$STARTED"
Step "tray icon present" tray-present "$T_START"
Step "hidden main form" --pid "$pid" wait-window TForm1 Form1 5000

Step "tray callback posted" --pid "$pid" tray TForm1 rdown
Step "popup menu open" --pid "$pid" wait-menu "$T_MENU"
Step "目の体操(VDT) selected" --pid "$pid" menu-key down 8
Step "command chosen" --pid "$pid" menu-key return
Step "eye window shown" --pid "$pid" wait-visible TForm5 "$TITLE" "$T_SHOW"

ExpectCentred $CLIENT_W $CLIENT_H
left=$WINDOW_LEFT
top=$WINDOW_TOP

Step "controls read" --pid "$pid" child-texts TForm5 "$TITLE"
grep -qxF "class=Static text=目を左右に動かしましょう" <<<"$LAST" || Fail "the label does not read the first exercise: $LAST"
Pass "label reads 目を左右に動かしましょう"
grep -qxF "class=Button text=閉" <<<"$LAST" || Fail "no button 閉: $LAST"
Pass "button 閉 present"

# The pupils look left at step 2, two seconds in: screenshots until one shows it. In screen coordinates:
# the left eye's white right of its pupil, and the pupil 41 pixels left of the eye's centre (73, 58).
shot="$OUT/eye-exercise.png"
for ((i = 0; i < 40; i++)); do
    WineScreenshot "$shot" || Fail "screenshot"
    white="$(PixelOf "$shot" $((left + 120)) $((top + 58)))"
    pupil="$(PixelOf "$shot" $((left + 73 - 41)) $((top + 58)))"
    [ "$white" = "255 255 255" ] && [ "$pupil" = "0 0 0" ] && break
    sleep 0.25
done
Pass "screenshot of the eye exercise in $shot"
[ "$white" = "255 255 255" ] || Fail "the left eye is not white right of its pupil: $white"
[ "$pupil" = "0 0 0" ] || Fail "no black pupil at the left of the left eye: $pupil"
# The window's corner, outside both eyes, is its sky-blue background: see-through, never sky blue.
corner="$(PixelOf "$shot" $((left + 2)) $((top + 2)))"
[ "$corner" != "166 202 240" ] || Fail "the sky-blue background is not see-through"
Pass "sky-blue background see-through (shows $corner)"
Pass "white eye with its pupil at the left"

Step "閉 clicked" --pid "$pid" click TForm5 "$TITLE" "閉"
for ((i = 0; i < 100; i++)); do
    Drive --pid "$pid" wait-window TForm5 "$TITLE" 1000
    [ "$(Field visible)" = 0 ] && break
    sleep 0.1
done
[ "$(Field visible)" = 0 ] || Fail "the eye window is still shown: $LAST"
Pass "閉 closed the eye window"
Step "program still running" --pid "$pid" wait-window TForm1 Form1 5000

ChooseExit "$pid" up
ExpectCleanExit "$pid"
