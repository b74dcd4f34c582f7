#!/usr/bin/env bash
# The coffee-break window as the program shows it: the 220 x 124 picture of a cup of coffee, centred
# and borderless, decoded from the executable's resources; "閉" closes it at once. The screenshot is part
# of the output.
#   scenario-coffee-break.sh COFFEE_PREVIEW_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
CLIENT_W=220
CLIENT_H=124

# Damaged copies of the picture fail one by one inside one process: the decoder's way out of libjpeg
# (a jump that unwinds nothing) works on Windows, and the whole picture still decodes afterwards.
timeout 120 wine "$PROGRAM_EXE" --damaged-pictures </dev/null >"$OUT/damaged.out" 2>"$OUT/damaged.log"
faults=$?
[ "$faults" -eq 0 ] || Fail "damaged pictures: exit code $faults (cases decoded or the process ended)"
Pass "damaged pictures fail cleanly"

CopyProgram coffee_preview.exe
StartCopy "$LAST/coffee_preview.exe"
pid="$STARTED"
Step "coffee window shown" --pid "$pid" wait-visible TForm4 Form4 "$T_SHOW"

ExpectCentred $CLIENT_W $CLIENT_H
left=$WINDOW_LEFT
top=$WINDOW_TOP
Step "controls read" --pid "$pid" child-texts TForm4 Form4
grep -qxF "class=Button text=閉" <<<"$LAST" || Fail "no button 閉: $LAST"
Pass "button 閉 present"

sleep 1
WineScreenshot "$OUT/coffee-break.png" || Fail "screenshot"
Pass "screenshot of the coffee break in $OUT/coffee-break.png"
# The picture's colours on screen: dark blue corners, the white cup, the black coffee.
Pixel() { PixelOf "$OUT/coffee-break.png" "$@"; }
for at in "2 2" "217 2" "2 121" "100 121"; do
    read -r x y <<<"$at"
    read -r r g b <<<"$(Pixel $((left + x)) $((top + y)))"
    [ "$b" -gt $((r + 20)) ] && [ "$b" -gt $((g + 10)) ] && [ "$b" -lt 160 ] ||
        Fail "picture pixel $x,$y is $r,$g,$b, not dark blue"
done
Pass "dark blue background"
read -r r g b <<<"$(Pixel $((left + 80)) $((top + 70)))"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || Fail "the cup at 80,70 is $r,$g,$b, not white"
read -r r g b <<<"$(Pixel $((left + 90)) $((top + 43)))"
[ "$r" -lt 60 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] || Fail "the coffee at 90,43 is $r,$g,$b, not black"
Pass "white cup of black coffee"

Step "閉 clicked" --pid "$pid" click TForm4 Form4 "閉"
ExpectCleanExit "$pid"
