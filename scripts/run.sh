#!/usr/bin/env bash
# Builds the Windows x86_64 program and starts it under Wine: on $DISPLAY when that answers, else on a
# private Xvfb; waits for the tray icon, right-clicks it and leaves build/run-screenshot.png.
#   scripts/run.sh [--timeout SECONDS] [--no-build]
# On the private display it keeps running until Ctrl+C, the timeout (also HINOMADO_RUN_TIMEOUT) or the
# program's own exit; on your display it waits for the program to end (or the timeout, or Ctrl+C).
# HINOMADO_EXE runs another executable with the same outside behaviour (bench/wine's min_tray, say).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

timeoutSeconds="${HINOMADO_RUN_TIMEOUT:-}"
build=1
while [ $# -gt 0 ]; do
    case "$1" in
    --timeout) timeoutSeconds="${2:?--timeout needs seconds}"; shift 2 ;;
    --no-build) build=""; shift ;;
    -h | --help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 64 ;;
    esac
done

repo="$WINE_ENV_REPO"
buildDir="$repo/build/mingw-x86_64"
exe="${HINOMADO_EXE:-$buildDir/bin/hinomado.exe}"
driver="$buildDir/tests/wine/driver.exe"
screenshot="$repo/build/run-screenshot.png"
log="$repo/build/run-wine.log"

trap WineEnvCleanup EXIT
trap 'echo "stopped"; exit 130' INT TERM

WineEnsurePackages || exit 1
if [ -n "$build" ]; then
    WinePrepareBuild x86_64 || { echo "could not prepare the build" >&2; exit 1; }
    (cd "$repo" && cmake --preset mingw-x86_64 >/dev/null && cmake --build --preset mingw-x86_64 -j2) ||
        { echo "build failed" >&2; exit 1; }
fi
for file in "$exe" "$driver"; do
    [ -f "$file" ] || { echo "$file was not built" >&2; exit 1; }
done

# A prefix of its own, so a ctest run that ends its wineserver does not take this program with it.
WineEnvInit "$buildDir" any wineprefix-run || exit 1
onPrivateDisplay="$WINE_ENV_XVFB_PID"
mkdir -p "$(dirname "$log")"

Driver() { wine "$driver" "$@" 2>>"$log"; }

echo "starting $(basename "$exe") on $DISPLAY"
WineBackground wine "$exe" </dev/null >>"$log" 2>&1
programPid=$!

trayLine="$(Driver tray-present 60000)" || {
    echo "no tray icon within 60 s: $trayLine (log: $log)" >&2
    kill -0 "$programPid" 2>/dev/null || echo "the program has already ended (another instance running?)" >&2
    exit 1
}
echo "tray icon: $trayLine"

# A real right click on the icon when its place is known; the tray callback otherwise (a desktop's
# own tray may place Wine's icon window where Windows coordinates do not reach).
read -r left top right bottom < <(sed -n 's/.*icon=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\).*/\1 \2 \3 \4/p' <<<"$trayLine")
if [ -n "${left:-}" ] && [ "$right" -gt "$left" ]; then
    xdotool mousemove --sync $(((left + right) / 2)) $(((top + bottom) / 2)) click 3
fi
if ! Driver wait-menu 5000 >/dev/null; then
    Driver tray TForm1 rdown >/dev/null
    Driver wait-menu 10000 >/dev/null || echo "the popup menu did not open" >&2
fi
WineScreenshot "$screenshot" && echo "screenshot: $screenshot"

if [ -z "$onPrivateDisplay" ] && [ -z "$timeoutSeconds" ]; then
    echo "running on $DISPLAY; choose 終了 from its tray menu or press Ctrl+C to end it"
elif [ -n "$timeoutSeconds" ]; then
    echo "running for ${timeoutSeconds} s (Ctrl+C ends it sooner)"
else
    echo "running on the private display $DISPLAY until Ctrl+C"
fi
started=$SECONDS
while kill -0 "$programPid" 2>/dev/null; do
    if [ -n "$timeoutSeconds" ] && [ $((SECONDS - started)) -ge "$timeoutSeconds" ]; then
        echo "timeout reached"
        break
    fi
    sleep 1
done
kill -0 "$programPid" 2>/dev/null || echo "the program has ended"
