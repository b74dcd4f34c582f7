# shellcheck shell=bash
# What every Wine scenario shares: its arguments, the display and prefix (the ctest session's, or its own
# when run by hand), the driver, a fresh folder per program copy, checks that stop at the first failure,
# and a cleanup that ends every Windows process the scenario started, also when a check fails.
#   source scenario-lib.sh HINOMADO_EXE DRIVER_EXE
# Environment: WINE_SESSION (folder of a running wine-session.sh), WINE_TEST_OUTPUT (screenshots, logs),
# WINE_TEST_BUILD_DIR (where a scenario run by hand finds or makes its prefix), WINE_TEST_PREFIX (that
# prefix's folder name, for a scenario that changes settings of the whole prefix).

SCENARIO="$(basename "$0" .sh)"
SCENARIO="${SCENARIO#scenario-}"
PROGRAM_EXE="$(realpath -m "${1:?usage: $0 HINOMADO_EXE DRIVER_EXE}")"
DRIVER_EXE="$(realpath -m "${2:?usage: $0 HINOMADO_EXE DRIVER_EXE}")"
OUT="$(realpath -m "${WINE_TEST_OUTPUT:-$PWD/wine-output/$SCENARIO}")"

# Generous bounds: a cold prefix on a loaded two-core machine is slow, and removing a tray icon alone
# takes about two seconds under Xvfb.
T_START=60000
T_EXIT=60000
T_MENU=15000
T_BOX=15000

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"

STARTED_PIDS=()
PASSED=0
LAST=""

for required in "$PROGRAM_EXE" "$DRIVER_EXE"; do
    [ -f "$required" ] || { echo "FAIL: $required does not exist (build the mingw-x86_64 preset)" >&2; exit 1; }
done
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT/driver.log" "$OUT/driver.out"

Pass() {
    PASSED=$((PASSED + 1))
    echo "ok - $*"
}

Fail() {
    echo "FAIL - $*" >&2
    exit 1
}

# Runs the driver; its output lands in LAST, its complaints in driver.log. Both go through files: a
# process that Wine starts on the way (the desktop, the program) inherits the driver's Unix standard
# output and error, and would hold a pipe, and so this script or ctest, open for as long as it runs.
Drive() {
    local status
    echo "> driver $*" >>"$OUT/driver.log"
    wine "$DRIVER_EXE" "$@" >"$OUT/driver.out" 2>>"$OUT/driver.log"
    status=$?
    LAST="$(cat "$OUT/driver.out")"
    return $status
}

# A driver step that must succeed: Step "what it shows" ARGS...
Step() {
    local what="$1" status
    shift
    Drive "$@"
    status=$?
    [ $status -eq 0 ] || Fail "$what (driver $* exited $status: $LAST)"
    Pass "$what"
}

# The value of KEY in a key=value line.
Field() {
    sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"${2:-$LAST}" | head -n1
}

ScenarioCleanup() {
    local status=$? pid
    trap - EXIT
    if [ $status -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
        WineScreenshot "$OUT/failure.png" 2>/dev/null && echo "screen at the failure: $OUT/failure.png" >&2
        [ -s "$OUT/driver.log" ] && { echo "driver log:" >&2; tail -n 20 "$OUT/driver.log" >&2; }
    fi
    for pid in "${STARTED_PIDS[@]}"; do
        Drive kill "$pid"
    done
    WineEnvCleanup
    echo "$SCENARIO: $PASSED checks passed$([ $status -ne 0 ] && echo ', then one failed')"
    exit $status
}
trap ScenarioCleanup EXIT
trap 'exit 130' INT TERM

if [ -n "${WINE_SESSION:-}" ] && [ -f "$WINE_SESSION/session.env" ]; then
    # shellcheck disable=SC1091
    source "$WINE_SESSION/session.env"
    WineDisplayReachable || Fail "the session's display $DISPLAY does not answer"
else
    # By hand, the prefix ctest uses when the driver sits in a build tree (BUILD/tests/wine/driver.exe).
    buildDir="$(dirname "$DRIVER_EXE")"
    [ -f "$buildDir/../../CMakeCache.txt" ] && buildDir="$(realpath "$buildDir/../..")"
    WineEnvInit "${WINE_TEST_BUILD_DIR:-$buildDir}" private "${WINE_TEST_PREFIX:-wineprefix}" ||
        Fail "no Wine environment"
fi

# Wine drops the icon of a killed program only after a while: wait until an earlier test's is gone, so
# that every icon this scenario sees is its own.
Drive tray-empty 30000 || Fail "an icon from before this scenario stays in the tray: $LAST"

# A fresh folder holding a copy of the program under NAME; the folder path lands in LAST.
CopyProgram() {
    local name="$1"
    WineTempDir
    cp "$PROGRAM_EXE" "$WINE_ENV_TEMP/$name"
    LAST="$WINE_ENV_TEMP"
}

# Starts a program copy; its Windows PID lands in STARTED (and is ended by the cleanup in any case).
StartCopy() {
    local exe="$1"
    Drive start "$(WinePath "$exe")" || Fail "start $exe: $LAST"
    STARTED="$(Field pid)"
    [ -n "$STARTED" ] || Fail "no PID from: $LAST"
    STARTED_PIDS+=("$STARTED")
}

# Starts EXE under Wine's relay trace of CALLS (names joined by ";"), directly rather than through the
# driver, so that the trace holds the program's calls alone: StartTraced EXE CALLS LOG. The trace lands in
# LOG, the Windows PID in STARTED (ended by the cleanup in any case).
StartTraced() {
    local exe="$1" calls="$2" log="$3"
    wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /f /d "$calls" \
        </dev/null >/dev/null 2>&1 || Fail "relay trace settings"
    WINEDEBUG=+relay WineBackground wine "$exe" </dev/null >/dev/null 2>"$log"
    Step "tray icon present" tray-present "$T_START"
    Step "hidden main form" wait-window TForm1 Form1 5000
    STARTED="$(Field pid)"
    [ -n "$STARTED" ] || Fail "no PID from: $LAST"
    STARTED_PIDS+=("$STARTED")
}

# Opens the tray menu of PID and chooses the exit command by KEYS (up, or "down 10").
ChooseExit() {
    local pid="$1"
    shift
    Step "tray callback posted to TForm1 of $pid" --pid "$pid" tray TForm1 rdown
    Step "popup menu of $pid open" --pid "$pid" wait-menu "$T_MENU"
    Step "menu key $* sent" --pid "$pid" menu-key "$@"
    Step "menu key return sent" --pid "$pid" menu-key return
}

# Waits until PID has ended and checks that it ended normally.
ExpectCleanExit() {
    local pid="$1"
    Step "process $pid ended" wait-gone "$pid" "$T_EXIT"
    [ "$(Field exit)" = 0 ] || Fail "process $pid ended with exit code $(Field exit)"
    Pass "process $pid exit code 0"
}

# The 23 keys a save writes, in order, with the values a first run writes.
DefaultIniLines() {
    printf '%s\n' '[Main]' 'Top=10' 'Left=10' '[Setting]' \
        Date_OP{1..7}=0 'OP1=1' 'OP2=0' 'H=0' 'M=0' \
        'Coffee1=0' 'CoffeeH1=0' 'CoffeeM1=0' 'Coffee2=0' 'CoffeeH2=0' 'CoffeeM2=0' 'VdtTime=0' \
        '[Options]' 'OP1=0' 'OP_OFF=0' 'OP_SOUND=1'
}

# An INI file's lines as a person reads them: line ends of either kind, blank lines left out.
IniLines() {
    tr -d '\r' <"$1" | grep -v '^[[:space:]]*$'
}

# Compares an INI file with the expected lines, showing the difference: ExpectIni FILE WHAT LINES
ExpectIni() {
    local file="$1" what="$2" expected="$3" diffText
    [ -f "$file" ] || Fail "$what: $file does not exist"
    if ! diffText="$(diff <(printf '%s\n' "$expected") <(IniLines "$file"))"; then
        Fail "$what: $file differs from the expected lines (< expected, > file):"$'\n'"$diffText"
    fi
    Pass "$what"
}

# Checks that the window whose "rect=" LAST holds has a W x H client area (it is borderless) centred on the
# screen, and leaves its left and top edges in WINDOW_LEFT and WINDOW_TOP: ExpectCentred W H
ExpectCentred() {
    local w="$1" h="$2" left top right bottom screen_w screen_h
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    IFS=, read -r left top right bottom <<<"$(Field rect)"
    [ $((right - left)) -eq "$w" ] && [ $((bottom - top)) -eq "$h" ] ||
        Fail "window is $((right - left)) x $((bottom - top)), not $w x $h: $LAST"
    [ "$left" -eq $(((screen_w - w) / 2)) ] && [ "$top" -eq $(((screen_h - h) / 2)) ] ||
        Fail "window at $left,$top is not centred on the $screen_w x $screen_h screen"
    WINDOW_LEFT=$left
    WINDOW_TOP=$top
    Pass "borderless $w x $h, centred"
}

# The colour of one pixel of a screenshot as "R G B", 0 to 255 each: PixelOf PNG X Y
PixelOf() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
