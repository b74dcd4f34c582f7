#!/usr/bin/env bash
# Long runs leak nothing: opens and closes each window of the program (the tray menu, the settings
# dialog, the countdown, the eye exercise) ROUNDS times under Wine and reads what the program holds from
# outside before and after each; then the program is killed (kill -9) during saves KILLS times over, the
# INI file always found whole. A benchmark: it prints figures and fails only when the driving fails.
#   bench/wine/soak.sh [--rounds N] [--kills N] [--no-build]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"

rounds=300
kills=200
build=1
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds="${2:?}"; shift 2 ;;
    --kills) kills="${2:?}"; shift 2 ;;
    --no-build) build=""; shift ;;
    -h | --help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 64 ;;
    esac
done

repo="$WINE_ENV_REPO"
buildDir="$repo/build/mingw-x86_64"
hinomado="$buildDir/bin/hinomado.exe"
driver="$buildDir/tests/wine/driver.exe"

trap WineEnvCleanup EXIT
trap 'exit 130' INT TERM

WineEnsurePackages || exit 1
if [ -n "$build" ]; then
    (cd "$repo" && cmake --preset mingw-x86_64 >/dev/null && cmake --build --preset mingw-x86_64 -j2 >/dev/null) ||
        { echo "build failed" >&2; exit 1; }
fi
for file in "$hinomado" "$driver"; do
    [ -f "$file" ] || { echo "$file was not built" >&2; exit 1; }
done

# The prefix scripts/run.sh uses: a prefix costs some 700 MB, and the tests' one is ended by ctest.
WineEnvInit "$buildDir" private wineprefix-run >/dev/null || exit 1
WineTempDir
folder="$WINE_ENV_TEMP"
log="$folder/driver.log"
cp "$hinomado" "$folder/hinomado.exe"

Driver() { wine "$driver" "$@" 2>>"$log"; }
Field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2" | head -n1; }
Die() {
    echo "soak: $*" >&2
    tail -n 5 "$log" >&2
    [ -n "${pid:-}" ] && Driver kill "$pid" >/dev/null
    exit 1
}

out="$(Driver start-tray "$(WinePath "$folder/hinomado.exe")" 60000)" || Die "start: $out"
pid="$(Field pid "$out")"

# The Unix process of this copy (its folder is ours alone).
unixPid=""
for proc in /proc/[0-9]*; do
    if { tr '\0' ' ' <"$proc/cmdline"; } 2>/dev/null | grep -q "$(basename "$folder").hinomado.exe"; then
        unixPid="$(basename "$proc")"
        break
    fi
done
[ -n "$unixPid" ] || Die "no Unix process for the program"

# What the program holds: USER and GDI objects and kernel handles as Windows counts them (Wine 8 answers
# 0 to all three: GetGuiResources and the handle count are stubs there), then the private bytes Windows
# reports and what Wine's Unix process holds (open descriptors, resident memory).
Resources() {
    local line memory
    line="$(Driver resources "$pid")" || Die "resources: $line"
    memory="$(Driver workingset "$pid")" || Die "workingset: $memory"
    echo "$line private=$(($(Field private "$memory") / 1024)) fds=$(ls "/proc/$unixPid/fd" | wc -l)" \
        "rss=$(awk '/^VmRSS/ {print $2}' "/proc/$unixPid/status")"
}
Figures() {
    printf '%s/%s/%s %s %s/%s' "$(Field user "$1")" "$(Field gdi "$1")" "$(Field handles "$1")" \
        "$(Field private "$1")" "$(Field fds "$1")" "$(Field rss "$1")"
}

# Each window's open-and-close as driver steps; the pause lets the program leave the window's modal
# loop before the next tray click, which it would otherwise ignore as "a window is open".
declare -A cycles=(
    [menu]="tray TForm1 rdown ; wait-menu 15000 ; menu-key escape ; wait-hidden #32768 15000 ; sleep 100"
    [settings]="tray TForm1 ldown ; wait-visible TForm2 設定 15000 ; click TForm2 設定 戻る ; wait-hidden TForm2 15000 ; sleep 100"
    [countdown]="tray TForm1 rdown ; wait-menu 15000 ; menu-key down 6 ; menu-key return ; wait-visible TForm3 Form3 15000 ; click TForm3 Form3 停止(中止) ; wait-hidden TForm3 15000 ; sleep 100"
    [eye-exercise]="tray TForm1 rdown ; wait-menu 15000 ; menu-key down 8 ; menu-key return ; wait-visible TForm5 目の体操(VDT) 15000 ; click TForm5 目の体操(VDT) 閉 ; wait-hidden TForm5 15000 ; sleep 100"
)
order=(menu settings countdown eye-exercise)

# Two rounds each first: what a window allocates once for good (classes, fonts, pictures) is no leak.
for window in "${order[@]}"; do
    # shellcheck disable=SC2086
    out="$(Driver --pid "$pid" repeat 2 ${cycles[$window]})" || Die "warm-up of $window: $out"
done

echo "figures: USER/GDI/handles (Windows' counts) private KB (Windows) fds/RSS KB (Wine's Unix process)"
printf '%-13s %6s %8s   %-28s %-28s\n' window rounds seconds before after
start="$(Resources)"
for window in "${order[@]}"; do
    before="$(Resources)"
    # shellcheck disable=SC2086
    out="$(Driver --pid "$pid" repeat "$rounds" ${cycles[$window]})" || Die "$window: $out"
    after="$(Resources)"
    printf '%-13s %6s %8s   %-28s %-28s\n' "$window" "$rounds" "$(($(Field ms "$out") / 1000))" \
        "$(Figures "$before")" "$(Figures "$after")"
done
end="$(Resources)"
echo "whole run: $(Figures "$start") -> $(Figures "$end")"
Driver kill "$pid" >/dev/null

# The kill -9 loop, many times over: the scenario's own check, with more tries.
if [ "$kills" -gt 0 ]; then
    echo "==== kill -9 during saves, $kills tries"
    KILL_TRIES="$kills" WINE_TEST_OUTPUT="$buildDir/soak-kill" WINE_TEST_BUILD_DIR="$buildDir" \
        bash "$repo/tests/wine/scenario-kill-during-save.sh" "$hinomado" "$driver" | grep -E 'kills:|^FAIL'
fi
