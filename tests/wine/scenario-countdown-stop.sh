#!/usr/bin/env bash
# The countdown window and its stop button: the tray's shutdown command opens the sky-blue window centred
# on the screen, fading; "停止(中止)" closes it, and Wine's relay trace of the program shows no shutdown,
# power, lock or screen-saver request, neither then nor when the count would have reached zero.
#   scenario-countdown-stop.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
CLIENT_W=172
CLIENT_H=117

CopyProgram hinomado.exe
folder="$LAST"

# Only these calls are traced, with their arguments: every request the countdown can make, the screen-saver
# switch, and the alpha, which shows that the trace is live.
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /f /d \
    'user32.ExitWindowsEx;user32.LockWorkStation;kernel32.SetSystemPowerState;powrprof.SetSuspendState;user32.PostMessageW;user32.SystemParametersInfoW;user32.SetLayeredWindowAttributes' \
    </dev/null >/dev/null 2>&1 || Fail "relay trace settings"
relay="$OUT/relay.log"
# Started directly rather than by the driver, so that the trace holds the program's calls alone.
WINEDEBUG=+relay WineBackground wine "$folder/hinomado.exe" </dev/null >/dev/null 2>"$relay"

Step "tray icon present" tray-present "$T_START"
Step "hidden main form" wait-window TForm1 Form1 5000
pid="$(Field pid)"
[ -n "$pid" ] || Fail "no PID from: $LAST"
STARTED_PIDS+=("$pid")

Step "tray callback posted" --pid "$pid" tray TForm1 rdown
Step "popup menu open" --pid "$pid" wait-menu "$T_MENU"
Step "first command (シャットダウン) selected" --pid "$pid" menu-key down
Step "command chosen" --pid "$pid" menu-key return
Step "countdown window shown" --pid "$pid" wait-visible TForm3 Form3 "$T_SHOW"
shown_at=$SECONDS

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
IFS=, read -r left top right bottom <<<"$(Field rect)"
[ $((right - left)) -eq $CLIENT_W ] && [ $((bottom - top)) -eq $CLIENT_H ] ||
    Fail "window is $((right - left)) x $((bottom - top)), not $CLIENT_W x $CLIENT_H: $LAST"
Pass "borderless $CLIENT_W x $CLIENT_H"
[ "$left" -eq $(((screen_w - CLIENT_W) / 2)) ] && [ "$top" -eq $(((screen_h - CLIENT_H) / 2)) ] ||
    Fail "window at $left,$top is not centred on the $screen_w x $screen_h screen"
Pass "centred on the screen"

WineScreenshot "$OUT/countdown.png" || Fail "screenshot"
Pass "screenshot of the counting window in $OUT/countdown.png"

# The driver finds the button by its text (WM_GETTEXT) and posts BM_CLICK to it.
Step "停止(中止) clicked" --pid "$pid" click TForm3 Form3 "停止(中止)"
hidden=""
for ((i = 0; i < 150; i++)); do
    Drive --pid "$pid" wait-window TForm3 Form3 1000
    [ "$(Field visible)" = 0 ] && { hidden=1; break; }
    sleep 0.1
done
[ -n "$hidden" ] || Fail "the countdown window is still shown after 停止(中止): $LAST"
Pass "countdown window closed"

# The count would have reached zero 30 s after the window opened: a request, if any, would come by then.
remaining=$((33 - (SECONDS - shown_at)))
[ $remaining -gt 0 ] && sleep "$remaining"
Step "program still running" --pid "$pid" wait-window TForm1 Form1 5000

grep -qE 'Call user32\.SetLayeredWindowAttributes\([0-9a-f]+,00000000,000000ff,00000002\)' "$relay" ||
    Fail "the trace shows no opaque start of the fade (is the relay trace working?): $relay"
Pass "the trace shows the window fading from alpha 255"
requests="$(grep -E 'Call (user32\.ExitWindowsEx|user32\.LockWorkStation|kernel32\.SetSystemPowerState|powrprof\.SetSuspendState)\(|Call user32\.PostMessageW\([0-9a-f]+,00000112,0000f140,' "$relay")"
[ -z "$requests" ] || Fail "requests made after 停止(中止):"$'\n'"$requests"
Pass "no power, lock or screen-saver request in the trace"
# Options/OP_OFF is off by default: the screen-saver switch is left as the user had it.
switches="$(grep -E 'Call user32\.SystemParametersInfoW\(00000011,' "$relay")"
[ -z "$switches" ] || Fail "the screen-saver switch was changed:"$'\n'"$switches"
Pass "screen-saver switch untouched"

ChooseExit "$pid" up
ExpectCleanExit "$pid"
