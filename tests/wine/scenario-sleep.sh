#!/usr/bin/env bash
# The countdown on a PC that sleeps, as Wine's relay trace of the program sees it: frozen for 40 s in the
# middle of a shutdown count (SIGSTOP / SIGCONT, as a sleeping PC looks to the process), the count cancels
# itself on waking instead of shutting down; the system's suspend message (WM_POWERBROADCAST /
# PBT_APMSUSPEND) closes an open count with no request; Esc stops it; while it counts the display and
# the system are kept on. Wine's LockWorkStation is not implemented, so the lock command, left to run,
# shows how a refused request is told: a box titled Hinomado naming the action and the system's reason.
#   scenario-sleep.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
WM_KEYDOWN=0x100
VK_ESCAPE=0x1B
WM_POWERBROADCAST=0x218
PBT_APMSUSPEND=4

CopyProgram hinomado.exe
folder="$LAST"
printf '[Options]\r\nOP_SOUND=0\r\n' >"$folder/hinomado.INI"
relay="$OUT/relay.log"
StartTraced "$folder/hinomado.exe" \
    'user32.ExitWindowsEx;user32.LockWorkStation;kernel32.SetSystemPowerState;powrprof.SetSuspendState;kernel32.SetThreadExecutionState;kernelbase.SetThreadExecutionState' \
    "$relay"
pid="$STARTED"

# The Linux process of the program: the one started in the background, or a descendant of it whose
# command line names the program.
UnixPidOf() {
    local queue=("$1") p
    while [ ${#queue[@]} -gt 0 ]; do
        p="${queue[0]}"
        queue=("${queue[@]:1}")
        if tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -qi 'hinomado\.exe'; then
            echo "$p"
            return 0
        fi
        mapfile -t -O "${#queue[@]}" queue < <(ps -o pid= --ppid "$p" | tr -d ' ')
    done
    return 1
}
upid="$(UnixPidOf "${WINE_ENV_PIDS[-1]}")" || Fail "no Linux process of the program"
Pass "the program is Linux process $upid"

REQUESTS='Call (user32\.ExitWindowsEx|user32\.LockWorkStation|kernel32\.SetSystemPowerState|powrprof\.SetSuspendState)\('

OpenCountdown() {
    local n="$1" what="$2"
    Step "$what: tray callback posted" --pid "$pid" tray TForm1 rdown
    Step "$what: popup menu open" --pid "$pid" wait-menu "$T_MENU"
    Step "$what: command $n selected" --pid "$pid" menu-key down "$n"
    Step "$what: command chosen" --pid "$pid" menu-key return
    Step "$what: countdown window shown" --pid "$pid" wait-visible TForm3 Form3 "$T_SHOW"
}

# Waits until the countdown window is hidden again, for at most SECONDS.
ExpectCountdownClosed() {
    local what="$1" seconds="$2" i
    for ((i = 0; i < seconds * 10; i++)); do
        Drive --pid "$pid" wait-window TForm3 Form3 1000
        if [ "$(Field visible)" = 0 ]; then
            Pass "$what: countdown window closed"
            return
        fi
        sleep 0.1
    done
    Fail "$what: the countdown window is still shown: $LAST"
}

ExpectNoRequest() {
    local what="$1" requests
    requests="$(grep -E "$REQUESTS" "$relay")"
    [ -z "$requests" ] || Fail "$what: requests made:"$'\n'"$requests"
    Pass "$what: no request in the trace"
}

# Frozen with the count up, as a PC that sleeps with the lid closed: Wine delivers the overdue tick on
# waking and no power message at all.
OpenCountdown 1 "freeze"
sleep 2
kill -STOP "$upid" || Fail "SIGSTOP $upid"
Pass "program stopped for 40 s"
sleep 40
kill -CONT "$upid" || Fail "SIGCONT $upid"
Pass "program continued"
ExpectCountdownClosed "woken 42 s after opening" 15
sleep 3
ExpectNoRequest "woken 42 s after opening"
Step "program still running after the freeze" --pid "$pid" wait-window TForm1 Form1 5000

# The system's suspend message, as a driver sends it to the top-level windows.
OpenCountdown 1 "suspend message"
opened=$SECONDS
Step "PBT_APMSUSPEND sent to the main form" --pid "$pid" send TForm1 $WM_POWERBROADCAST $PBT_APMSUSPEND 0 5000
ExpectCountdownClosed "suspend message" 5
sleep $((34 - (SECONDS - opened)))
ExpectNoRequest "suspend message, $((SECONDS - opened)) s after opening"

# Esc, in the window's own queue, as the keyboard would put it there.
OpenCountdown 1 "Esc"
Step "Esc posted to the countdown window" --pid "$pid" post TForm3 $WM_KEYDOWN $VK_ESCAPE 0x00010001
ExpectCountdownClosed "Esc" 5
ExpectNoRequest "Esc"

# The display and the system are held on while a count is up and released when it goes.
held="$(grep -ciE 'Call kernel(32|base)\.SetThreadExecutionState\(80000003\)' "$relay")"
released="$(grep -ciE 'Call kernel(32|base)\.SetThreadExecutionState\(80000000\)' "$relay")"
[ "$held" -eq 3 ] && [ "$released" -eq 3 ] ||
    Fail "SetThreadExecutionState held $held and released $released times for 3 counts: $(grep -E 'SetThreadExecutionState' "$relay")"
Pass "SetThreadExecutionState(ES_CONTINUOUS|ES_SYSTEM_REQUIRED|ES_DISPLAY_REQUIRED) at each opening, ES_CONTINUOUS at each close"

# Left to run, the lock command's request is refused by Wine: the box tells it.
OpenCountdown 7 "ﾊﾟｿｺﾝのﾛｯｸ to zero"
Step "countdown names the lock" --pid "$pid" child-texts TForm3 Form3
grep -qxF "class=Static text=ﾊﾟｿｺﾝﾛｯｸまで" <<<"$LAST" || Fail "not the lock's countdown: $LAST"
Step "box titled Hinomado shown" --pid "$pid" find-dialog-text Hinomado 45000
box="$LAST"
grep -qF "「ﾊﾟｿｺﾝのﾛｯｸ」を実行できませんでした。" <<<"$box" || Fail "the box does not name the lock: $box"
grep -qF "(エラー 120)" <<<"$box" || Fail "the box does not give the system's error 120: $box"
Pass "the box names the lock and the system's error: $(tr '\n' ' ' <<<"$box")"
WineScreenshot "$OUT/failure-box.png" || Fail "screenshot"
Pass "screenshot of the box in $OUT/failure-box.png"
Drive --pid "$pid" wait-window TForm3 Form3 1000
[ "$(Field visible)" = 0 ] || Fail "the countdown window is still shown behind the box: $LAST"
Pass "the countdown window closed before the box"
Step "box dismissed" --pid "$pid" click '#32770' Hinomado OK
sleep 3
calls="$(grep -oE "${REQUESTS}[^)]*\)" "$relay")"
[ "$calls" = "Call user32.LockWorkStation()" ] || Fail "expected one LockWorkStation and nothing else: $calls"
Pass "one LockWorkStation, not asked again, and no other request in the whole run"

ChooseExit "$pid" up
ExpectCleanExit "$pid"
