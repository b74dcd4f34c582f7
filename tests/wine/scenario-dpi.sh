#!/usr/bin/env bash
# The windows on screens of 144 and 192 pixels per inch: the countdown, the eye exercise, the coffee break
# and the settings dialog open at their layouts' sizes scaled by DPI/96 (halves rounded up), their
# buttons where the scaled layout puts them, and a screenshot of each at both DPIs is part of the output.
#   scenario-dpi.sh HINOMADO_EXE DRIVER_EXE
# The DPI is a setting of the whole prefix, so this scenario runs on a display and prefix of its own, never
# on the shared session's. The coffee window comes from coffee_preview.exe beside the driver.
unset WINE_SESSION
export WINE_TEST_PREFIX=wineprefix-dpi
source "$(dirname "$0")/scenario-lib.sh" "$@"

T_SHOW=15000
COFFEE_EXE="$(dirname "$DRIVER_EXE")/coffee_preview.exe"
[ -f "$COFFEE_EXE" ] || Fail "$COFFEE_EXE does not exist (build the mingw-x86_64 preset)"

# value * dpi / 96, halves rounded up, as MulDiv rounds: Scaled VALUE DPI
Scaled() { echo $((($1 * $2 + 48) / 96)); }

# Sets the prefix's DPI; programs started afterwards lay themselves out for it.
SetDpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 ||
        Fail "LogPixels $1"
    # The server writes the registry out and every process of this private prefix ends with it, so
    # nothing started at the former DPI is left.
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    WineStartServer
    Pass "prefix at $1 dpi"
}

# Checks the size of the window whose "rect=" LAST holds: ExpectSize WHAT W H
ExpectSize() {
    local left top right bottom
    IFS=, read -r left top right bottom <<<"$(Field rect)"
    [ $((right - left)) -eq "$2" ] && [ $((bottom - top)) -eq "$3" ] ||
        Fail "$1: window is $((right - left)) x $((bottom - top)), not $2 x $3: $LAST"
    Pass "$1: $2 x $3"
    echo "$1: window $left,$top $((right - left)) x $((bottom - top))" >>"$OUT/sizes.txt"
}

# Checks the rectangle of the child whose text is TEXT in the children list LAST holds:
# ExpectChild WHAT TEXT LEFT TOP WIDTH HEIGHT
ExpectChild() {
    local what="$1" text="$2" line left top right bottom
    line="$(grep -F " text=$text" <<<"$LAST" | head -n1)"
    [ -n "$line" ] || Fail "$what: no control $text: $LAST"
    IFS=, read -r left top right bottom <<<"$(Field rect "$line")"
    [ "$left,$top,$((right - left)),$((bottom - top))" = "$3,$4,$5,$6" ] ||
        Fail "$what: $text at $left,$top $((right - left)) x $((bottom - top)), not $3,$4 $5 x $6"
    Pass "$what: $text at $3,$4 $5 x $6"
}

Shot() {
    sleep 1
    WineScreenshot "$OUT/$1.png" || Fail "screenshot $1"
    Pass "screenshot $OUT/$1.png"
}

# Opens tray command N of program PID and waits for window CLASS TITLE.
OpenFromMenu() {
    local pid="$1" n="$2" cls="$3" title="$4"
    Step "$title: tray callback posted" --pid "$pid" tray TForm1 rdown
    Step "$title: popup menu open" --pid "$pid" wait-menu "$T_MENU"
    Step "$title: command $n selected" --pid "$pid" menu-key down "$n"
    Step "$title: command chosen" --pid "$pid" menu-key return
    Step "$title: window shown" --pid "$pid" wait-visible "$cls" "$title" "$T_SHOW"
}

RunAt() {
    local dpi="$1" pid S
    S() { Scaled "$1" "$dpi"; }
    SetDpi "$dpi"
    # First, while the tray is empty: an icon still being removed holds up the next program's own.
    Drive tray-empty 30000 || Fail "an icon stays in the tray: $LAST"
    WineTempDir
    cp "$COFFEE_EXE" "$WINE_ENV_TEMP/"
    StartCopy "$WINE_ENV_TEMP/coffee_preview.exe"
    pid="$STARTED"
    if ! Drive --pid "$pid" wait-visible TForm4 Form4 "$T_SHOW"; then
        Drive wait-window TForm4 Form4 1000
        Fail "coffee window not shown ($LAST)"
    fi
    Pass "coffee window shown"
    ExpectSize "coffee break at $dpi dpi" "$(S 220)" "$(S 124)"
    Step "coffee controls listed" --pid "$pid" children TForm4 Form4
    ExpectChild "coffee break at $dpi dpi" "閉" "$(S 184)" "$(S 96)" "$(S 33)" "$(S 25)"
    Shot "coffee-break-$dpi"
    Step "閉 clicked" --pid "$pid" click TForm4 Form4 "閉"
    ExpectCleanExit "$pid"

    Drive tray-empty 30000 || Fail "the coffee window's icon stays in the tray: $LAST"
    CopyProgram hinomado.exe
    StartCopy "$LAST/hinomado.exe"
    pid="$STARTED"
    Step "$dpi dpi: tray icon present" tray-present "$T_START"

    # The countdown for the screen saver: harmless should it ever reach zero.
    OpenFromMenu "$pid" 6 TForm3 Form3
    ExpectSize "countdown at $dpi dpi" "$(S 172)" "$(S 117)"
    Step "countdown controls listed" --pid "$pid" children TForm3 Form3
    ExpectChild "countdown at $dpi dpi" "停止(中止)" "$(S 50)" "$(S 72)" "$(S 80)" "$(S 33)"
    Shot "countdown-$dpi"
    Step "停止(中止) clicked" --pid "$pid" click TForm3 Form3 "停止(中止)"
    Step "countdown closed" --pid "$pid" wait-hidden TForm3 Form3 "$T_SHOW"

    OpenFromMenu "$pid" 8 TForm5 "目の体操(VDT)"
    ExpectSize "eye exercise at $dpi dpi" "$(S 292)" "$(S 136)"
    Step "eye exercise controls listed" --pid "$pid" children TForm5 "目の体操(VDT)"
    ExpectChild "eye exercise at $dpi dpi" "閉" "$(S 260)" "$(S 112)" "$(S 33)" "$(S 25)"
    sleep 2  # a pupil step or two
    Shot "eye-exercise-$dpi"
    Step "閉 clicked" --pid "$pid" click TForm5 "目の体操(VDT)" "閉"
    Step "eye exercise closed" --pid "$pid" wait-hidden TForm5 "目の体操(VDT)" "$T_SHOW"

    Step "settings: tray callback posted" --pid "$pid" tray TForm1 ldown
    Step "settings dialog shown" --pid "$pid" wait-visible TForm2 "設定" "$T_SHOW"
    echo "settings at $dpi dpi: $LAST" >>"$OUT/sizes.txt"
    Step "dialog controls listed" --pid "$pid" children TForm2 "設定"
    echo "$LAST" >"$OUT/dialog-children-$dpi.txt"
    ExpectChild "dialog at $dpi dpi" "戻る" "$(S 340)" "$(S 255)" "$(S 70)" "$(S 33)"
    ExpectChild "dialog at $dpi dpi" "各起動前に音で知らせる" "$(S 20)" "$(S 250)" "$(S 150)" "$(S 17)"
    Shot "settings-$dpi"
    Step "戻る clicked" --pid "$pid" click TForm2 "設定" "戻る"
    Step "dialog closed" --pid "$pid" wait-hidden TForm2 "設定" "$T_SHOW"
    ChooseExit "$pid" up
    ExpectCleanExit "$pid"

}

rm -f "$OUT/sizes.txt"
# WINE_TEST_DPIS chooses others by hand (96 gives the unscaled look to compare with).
for dpi in ${WINE_TEST_DPIS:-144 192}; do
    RunAt "$dpi"
done
