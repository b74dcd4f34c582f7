#!/usr/bin/env bash
# How much Hinomado costs next to the smallest tray program that looks the same from outside: file size
# of both MinGW builds, and under Wine the time from process start to the tray icon and the idle working
# set, each against min_tray, in one run on one private display. --map adds where the difference in the
# idle working set lies: resident KiB per mapping (DLL, font, heap, anonymous), from /proc/PID/smaps.
#   bench/wine/bench.sh [--runs N] [--idle SECONDS] [--no-build] [--map]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"

runs=7
idleSeconds=5
build=1
map=""
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs="${2:?}"; shift 2 ;;
    --idle) idleSeconds="${2:?}"; shift 2 ;;
    --no-build) build=""; shift ;;
    --map) map=1; shift ;;
    -h | --help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 64 ;;
    esac
done

repo="$WINE_ENV_REPO"
buildDir="$repo/build/mingw-x86_64"
hinomado="$buildDir/bin/hinomado.exe"
minTray="$buildDir/bench/wine/min_tray.exe"
driver="$buildDir/tests/wine/driver.exe"
hinomado32="$repo/build/mingw-i686/bin/hinomado.exe"
minTray32="$repo/build/mingw-i686/bench/wine/min_tray.exe"

trap WineEnvCleanup EXIT
trap 'exit 130' INT TERM

WineEnsurePackages || exit 1
if [ -n "$build" ]; then
    WinePrepareBuild x86_64 || exit 1
    (cd "$repo" && cmake --preset mingw-x86_64 >/dev/null && cmake --build --preset mingw-x86_64 -j2 >/dev/null) ||
        { echo "build failed" >&2; exit 1; }
fi
for file in "$hinomado" "$minTray" "$driver"; do
    [ -f "$file" ] || { echo "$file was not built" >&2; exit 1; }
done

# The prefix scripts/run.sh uses: a prefix costs some 700 MB, and the tests' one is ended by ctest.
WineEnvInit "$buildDir" private wineprefix-run >/dev/null || exit 1
WineTempDir
scratch="$WINE_ENV_TEMP"
log="$scratch/driver.log"

Driver() { wine "$driver" "$@" 2>>"$log"; }
Field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2" | head -n1; }

# Each start gets a fresh folder, so no run finds a settings file an earlier one left, and ends through
# its own exit command, so the next start finds neither the instance guard nor a stale icon.
ExitThroughMenu() {
    local pid="$1"
    Driver --pid "$pid" tray TForm1 rdown >/dev/null &&
        Driver --pid "$pid" wait-menu 15000 >/dev/null &&
        Driver --pid "$pid" menu-key up >/dev/null &&
        Driver --pid "$pid" menu-key return >/dev/null &&
        Driver wait-gone "$pid" 60000 >/dev/null && Driver tray-empty 30000 >/dev/null && return 0
    echo "could not end $pid through its menu; terminating it" >&2
    Driver kill "$pid" >/dev/null
    # Wine takes a while to drop the icon of a killed program, and the next start would wait for it.
    Driver tray-empty 30000 >/dev/null
}

# Starts a copy of EXE as hinomado.exe and waits for its icon; prints "PID MS FOLDER".
StartOnce() {
    local exe="$1" dir line
    dir="$(mktemp -d "$scratch/run.XXXXXX")"
    cp "$exe" "$dir/hinomado.exe"
    line="$(Driver start-tray "$(WinePath "$dir/hinomado.exe")" 60000)" || {
        echo "no tray icon: $line" >&2
        return 1
    }
    echo "$(Field pid "$line") $(Field ms "$line") $dir"
}

# The Linux process that runs the copy in FOLDER: the one whose command line (Wine puts the Windows
# path there) names it.
UnixPid() {
    local proc wanted
    wanted="$(basename "$1")\\hinomado.exe"
    for proc in /proc/[0-9]*; do
        tr '\0' ' ' <"$proc/cmdline" 2>/dev/null | grep -qF "$wanted" && { echo "${proc#/proc/}"; return 0; }
    done
    return 1
}

# Resident KiB per mapping name in two smaps files, the names whose totals differ, largest difference
# first; the copies' own paths and Wine's temporary mappings read the same in both.
MapDifference() {
    awk 'FNR == 1 { file++ }
        /^[0-9a-f]+-[0-9a-f]+ / {
            name = $6
            for (i = 7; i <= NF; i++) name = name " " $i
            if (name == "") name = "[anonymous]"
            sub(/.*\/hinomado\.exe$/, "[the executable]", name)
            sub(/.*\/tmpmap-.*/, "[wineserver mapping]", name)
            next
        }
        /^Rss:/ { rss[name, file] += $2; names[name] = 1 }
        END {
            for (n in names)
                if (rss[n, 1] != rss[n, 2]) printf "%8d %8d %8d  %s\n", rss[n, 1] - rss[n, 2], rss[n, 1], rss[n, 2], n
        }' "$1" "$2" | sort -rn
}

Median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
Ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
Kib() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1024 }'; }

declare -A startTimes workingSet peakWorkingSet
names=(hinomado min_tray)
declare -A exeOf=([hinomado]="$hinomado" [min_tray]="$minTray")

# One start each that is not counted: the first start in a prefix loads what later ones find cached.
for name in "${names[@]}"; do
    read -r pid _ < <(StartOnce "${exeOf[$name]}") || exit 1
    ExitThroughMenu "$pid"
done

# Turns alternate so that a slow spell of the machine does not fall on one program only.
for ((run = 1; run <= runs; run++)); do
    for name in "${names[@]}"; do
        read -r pid ms dir < <(StartOnce "${exeOf[$name]}") || exit 1
        startTimes[$name]+="$ms "
        if [ "$run" -eq "$runs" ]; then
            # Idle means settled: the measurement is what stays resident while nothing happens.
            sleep "$idleSeconds"
            memory="$(Driver workingset "$pid")" || { echo "no memory figures for $pid" >&2; exit 1; }
            workingSet[$name]="$(Field workingset "$memory")"
            peakWorkingSet[$name]="$(Field peak "$memory")"
            if [ -n "$map" ]; then
                unixPid="$(UnixPid "$dir")" && cp "/proc/$unixPid/smaps" "$scratch/$name.smaps" ||
                    echo "no smaps for $name" >&2
            fi
        fi
        ExitThroughMenu "$pid"
    done
done

sizeOf() { [ -f "$1" ] && stat -c %s "$1" || echo ""; }
medianH="$(tr ' ' '\n' <<<"${startTimes[hinomado]}" | grep . | Median)"
medianM="$(tr ' ' '\n' <<<"${startTimes[min_tray]}" | grep . | Median)"

printf '\nHinomado against min_tray (Wine %s, %d runs, idle %d s)\n\n' "$(wine --version 2>/dev/null)" "$runs" "$idleSeconds"
printf '%-34s %14s %14s %8s\n' "figure" "hinomado" "min_tray" "ratio"
Row() { printf '%-34s %14s %14s %8s\n' "$1" "${2:--}" "${3:--}" "$( [ -n "$2" ] && [ -n "$3" ] && Ratio "$2" "$3" || echo -)"; }
Row "file size x86_64 (bytes)" "$(sizeOf "$hinomado")" "$(sizeOf "$minTray")"
Row "file size i686 (bytes)" "$(sizeOf "$hinomado32")" "$(sizeOf "$minTray32")"
Row "start to tray icon, median (ms)" "$medianH" "$medianM"
Row "idle working set (KiB)" "$(Kib "${workingSet[hinomado]}")" "$(Kib "${workingSet[min_tray]}")"
Row "peak working set (KiB)" "$(Kib "${peakWorkingSet[hinomado]}")" "$(Kib "${peakWorkingSet[min_tray]}")"
printf '\nstart times (ms): hinomado %s| min_tray %s\n' "${startTimes[hinomado]}" "${startTimes[min_tray]}"
if [ -n "$map" ] && [ -f "$scratch/hinomado.smaps" ] && [ -f "$scratch/min_tray.smaps" ]; then
    printf '\nidle resident memory by mapping (KiB), where the two differ\n%8s %8s %8s  %s\n' \
        "more" "hinomado" "min_tray" "mapping"
    MapDifference "$scratch/hinomado.smaps" "$scratch/min_tray.smaps"
fi
