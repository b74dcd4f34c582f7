#!/usr/bin/env bash
# One X display and one Wine prefix shared by all Wine scenarios of a ctest run: "start" brings them up
# and writes STATE_DIR/session.env for the scenarios, "stop" ends exactly what "start" started.
#   wine-session.sh start STATE_DIR BUILD_DIR
#   wine-session.sh stop STATE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"

action="${1:?start|stop}"
state="${2:?state folder}"
envFile="$state/session.env"

# Ends a process recorded by "start" only if the PID still names the program we started, since a PID
# left over from an earlier run may belong to something else by now.
StopRecorded() {
    local pid="$1" expected="$2"
    [ -n "$pid" ] || return 0
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$expected"; then
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
}

Stop() {
    [ -f "$envFile" ] || return 0
    # shellcheck disable=SC1090
    source "$envFile"
    # The prefix belongs to the test run whoever started its server: a server left by an interrupted
    # run would otherwise live on, and every later session would take it over and leave it too.
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    StopRecorded "${SESSION_XVFB_PID:-}" Xvfb
    rm -f "$envFile"
    echo "wine session stopped"
}

case "$action" in
start)
    buildDir="${3:?build folder}"
    mkdir -p "$state"
    Stop  # a session left over from an interrupted run
    WineEnsurePackages || exit 1
    WineStartXvfb "$state/xvfb.log" || exit 1
    if ! WinePreparePrefix "$buildDir/wineprefix"; then
        WineEnvCleanup
        exit 1
    fi
    WineStartServer
    {
        printf 'export DISPLAY=%q\n' "$DISPLAY"
        printf 'export WINEPREFIX=%q\n' "$WINEPREFIX"
        printf 'SESSION_XVFB_PID=%q\n' "$WINE_ENV_XVFB_PID"
    } >"$envFile"
    echo "wine session on $DISPLAY with prefix $WINEPREFIX"
    ;;
stop)
    Stop
    ;;
*)
    echo "usage: $0 start STATE_DIR BUILD_DIR | stop STATE_DIR" >&2
    exit 64
    ;;
esac
