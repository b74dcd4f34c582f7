#!/usr/bin/env bash
# The countdown window from the tray menu, as Wine's relay trace of the program sees it: each of the seven
# power commands opens the sky-blue window centred on the screen and fading, its labels naming the action
# and counting from 30秒, and "停止(中止)" closes it with no request made; the screen-saver command left
# to run posts WM_SYSCOMMAND / SC_SCREENSAVE to the desktop window at zero, and that is the only request of
# the whole run.
#   scenario-countdown.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
CLIENT_W=172
CLIENT_H=117

CopyProgram hinomado.exe
folder="$LAST"

# Only these calls are traced, with their arguments: every request the countdown can make, the screen-saver
# switch, and the alpha, which shows that the trace is live.
relay="$OUT/relay.log"
StartTraced "$folder/hinomado.exe" \
    'user32.ExitWindowsEx;user32.LockWorkStation;kernel32.SetSystemPowerState;powrprof.SetSuspendState;user32.PostMessageW;user32.SystemParametersInfoW;user32.SetLayeredWindowAttributes' \
    "$relay"
pid="$STARTED"

REQUESTS='Call (user32\.ExitWindowsEx|user32\.LockWorkStation|kernel32\.SetSystemPowerState|powrprof\.SetSuspendState)\(|Call user32\.PostMessageW\([0-9a-f]+,00000112,0000f140,'
SCREEN_SAVER='Call user32\.PostMessageW\([0-9a-f]+,00000112,0000f140,00000000\)'

# Chooses the Nth command of the tray menu and waits for the countdown window; its rect lands in LAST.
OpenCountdown() {
    local n="$1" what="$2"
    Step "$what: tray callback posted" --pid "$pid" tray TForm1 rdown
    Step "$what: popup menu open" --pid "$pid" wait-menu "$T_MENU"
    Step "$what: command $n selected" --pid "$pid" menu-key down "$n"
    Step "$what: command chosen" --pid "$pid" menu-key return
    Step "$what: countdown window shown" --pid "$pid" wait-visible TForm3 Form3 "$T_SHOW"
}

# Waits until the countdown window is hidden again (the window itself lives on, hidden).
ExpectCountdownClosed() {
    local what="$1" i
    for ((i = 0; i < 150; i++)); do
        Drive --pid "$pid" wait-window TForm3 Form3 1000
        if [ "$(Field visible)" = 0 ]; then
            Pass "$what: countdown window closed"
            return
        fi
        sleep 0.1
    done
    Fail "$what: the countdown window is still shown: $LAST"
}

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
commands=(シャットダウン スタンバイ 休止 再起動 ログオフ ｽｸﾘｰﾝｾｰﾊﾞｰ起動 ﾊﾟｿｺﾝのﾛｯｸ)
captions=(シャットダウンまで スタンバイまで 休止まで 再起動まで ログオフまで ｽｸﾘｰﾝｾｰﾊﾞ開始まで ﾊﾟｿｺﾝﾛｯｸまで)
# Wine has no standby (its IsPwrSuspendAllowed says FALSE, as a PC with Modern Standby does): the item is
# greyed, and choosing it opens nothing.
Step "スタンバイ: tray callback posted" --pid "$pid" tray TForm1 rdown
Step "スタンバイ: popup menu open" --pid "$pid" wait-menu "$T_MENU"
Step "スタンバイ: command 2 selected" --pid "$pid" menu-key down 2
Step "スタンバイ: command chosen" --pid "$pid" menu-key return
Drive --pid "$pid" wait-visible TForm3 Form3 3000 && Fail "スタンバイ is offered although the system cannot stand by"
Pass "スタンバイ: greyed, no countdown"
Drive --pid "$pid" wait-menu 1000 && Drive --pid "$pid" menu-key escape
for n in 1 3 4 5 6 7; do
    what="${commands[n - 1]}"
    OpenCountdown "$n" "$what"
    shown="$LAST"
    # The labels and the button as WM_GETTEXT reads them from the real controls.
    Step "$what: controls read" --pid "$pid" child-texts TForm3 Form3
    grep -qxF "class=Static text=${captions[n - 1]}" <<<"$LAST" || Fail "$what: no label ${captions[n - 1]}: $LAST"
    Pass "$what: label reads ${captions[n - 1]}"
    grep -qxE 'class=Static text=(30|29|28|27)秒' <<<"$LAST" || Fail "$what: no fresh count of seconds: $LAST"
    Pass "$what: seconds label counts from 30秒"
    grep -qxF "class=Button text=停止(中止)" <<<"$LAST" || Fail "$what: no button 停止(中止): $LAST"
    Pass "$what: button 停止(中止) present"
    IFS=, read -r left top right bottom <<<"$(Field rect "$shown")"
    [ $((right - left)) -eq $CLIENT_W ] && [ $((bottom - top)) -eq $CLIENT_H ] ||
        Fail "$what: window is $((right - left)) x $((bottom - top)), not $CLIENT_W x $CLIENT_H: $LAST"
    [ "$left" -eq $(((screen_w - CLIENT_W) / 2)) ] && [ "$top" -eq $(((screen_h - CLIENT_H) / 2)) ] ||
        Fail "$what: window at $left,$top is not centred on the $screen_w x $screen_h screen"
    Pass "$what: borderless $CLIENT_W x $CLIENT_H, centred"
    if [ "$n" -eq 1 ]; then
        WineScreenshot "$OUT/countdown.png" || Fail "screenshot"
        Pass "screenshot of the counting window in $OUT/countdown.png"
    fi
    # The driver finds the button by its text (WM_GETTEXT) and posts BM_CLICK to it.
    Step "$what: 停止(中止) clicked" --pid "$pid" click TForm3 Form3 "停止(中止)"
    ExpectCountdownClosed "$what"
    requests="$(grep -E "$REQUESTS" "$relay")"
    [ -z "$requests" ] || Fail "$what: requests made after 停止(中止):"$'\n'"$requests"
    Pass "$what: no request in the trace"
done

grep -qE 'Call user32\.SetLayeredWindowAttributes\([0-9a-f]+,00000000,000000ff,00000002\)' "$relay" ||
    Fail "the trace shows no opaque start of the fade (is the relay trace working?): $relay"
Pass "the trace shows the window fading from alpha 255"

# Left to run, the screen-saver command's count reaches zero 30 s after opening; by then every stopped
# count above would have reached zero too, had the button not stopped it.
OpenCountdown 6 "ｽｸﾘｰﾝｾｰﾊﾞｰ起動 to zero"
opened=$SECONDS
for ((i = 0; i < 600; i++)); do
    grep -qE "$SCREEN_SAVER" "$relay" && break
    sleep 0.1
done
grep -qE "$SCREEN_SAVER" "$relay" || Fail "no screen-saver request $((SECONDS - opened)) s after opening"
[ $((SECONDS - opened)) -ge 28 ] || Fail "the screen-saver request came after $((SECONDS - opened)) s, before zero"
Pass "PostMessageW(desktop, WM_SYSCOMMAND, SC_SCREENSAVE, 0) at zero, $((SECONDS - opened)) s after opening"
ExpectCountdownClosed "ｽｸﾘｰﾝｾｰﾊﾞｰ起動 to zero"
Step "program still running" --pid "$pid" wait-window TForm1 Form1 5000
requests="$(grep -E "$REQUESTS" "$relay")"
[ "$(grep -cE "$REQUESTS" "$relay")" -eq 1 ] || Fail "more requests than the one screen-saver start:"$'\n'"$requests"
Pass "the screen-saver start is the only request of the run"
# Options/OP_OFF is off by default: the screen-saver switch stays as the user had it.
switches="$(grep -E 'Call user32\.SystemParametersInfoW\(00000011,' "$relay")"
[ -z "$switches" ] || Fail "the screen-saver switch was changed:"$'\n'"$switches"
Pass "screen-saver switch untouched"

ChooseExit "$pid" up
ExpectCleanExit "$pid"
