#!/usr/bin/env bash
# The shutdown command left to run to zero, as Wine's relay trace sees it: ExitWindowsEx(EWX_SHUTDOWN |
# EWX_POWEROFF) = 9 thirty seconds after the window opens, and 13 (with EWX_FORCE) when the force option
# is on. Wine answers by ending every process of the prefix, so this scenario runs after all others.
#   scenario-shutdown.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

# Runs the shutdown command to zero with the given INI text and expects the one request FLAGS.
ShutdownToZero() {
    local ini="$1" flags="$2" folder relay pid opened i
    CopyProgram hinomado.exe
    folder="$LAST"
    printf '%b' "$ini" >"$folder/hinomado.INI"
    relay="$OUT/relay-$flags.log"
    StartTraced "$folder/hinomado.exe" \
        'user32.ExitWindowsEx;user32.LockWorkStation;kernel32.SetSystemPowerState;powrprof.SetSuspendState' "$relay"
    pid="$STARTED"
    Step "tray callback posted" --pid "$pid" tray TForm1 rdown
    Step "popup menu open" --pid "$pid" wait-menu "$T_MENU"
    Step "シャットダウン selected" --pid "$pid" menu-key down 1
    Step "シャットダウン chosen" --pid "$pid" menu-key return
    Step "countdown shown" --pid "$pid" wait-visible TForm3 Form3 15000
    opened=$SECONDS
    for ((i = 0; i < 600; i++)); do
        grep -q 'Call user32\.ExitWindowsEx(' "$relay" && break
        sleep 0.1
    done
    local calls
    calls="$(grep -oE 'Call (user32\.ExitWindowsEx|user32\.LockWorkStation|kernel32\.SetSystemPowerState|powrprof\.SetSuspendState)\([^)]*\)' "$relay")"
    [ "$calls" = "Call user32.ExitWindowsEx(0000000$flags,00000000)" ] ||
        Fail "expected one ExitWindowsEx($flags) $((SECONDS - opened)) s after opening, the trace shows: $calls"
    [ $((SECONDS - opened)) -ge 28 ] || Fail "ExitWindowsEx came $((SECONDS - opened)) s after opening, before zero"
    Pass "ExitWindowsEx($flags) at zero, $((SECONDS - opened)) s after opening, and no other request"
    # The session ends the program (and the whole prefix's processes) without a hang. The driver waiting
    # for that is one of those processes and may be ended with it (killed by a signal): the next driver
    # starts after the session's end and sees whether the program is still there.
    local status
    Drive wait-gone "$pid" "$T_EXIT"
    status=$?
    if [ $status -ge 128 ]; then
        Drive wait-gone "$pid" "$T_EXIT"
        status=$?
    fi
    [ $status -eq 0 ] || Fail "program ended by the end of the session (driver wait-gone exited $status: $LAST)"
    Pass "program ended by the end of the session"
    Pass "program gone after the shutdown request"
}

ShutdownToZero '[Options]\r\nOP_SOUND=0\r\n' 9
ShutdownToZero '[Options]\r\nOP1=1\r\nOP_SOUND=0\r\n' d
