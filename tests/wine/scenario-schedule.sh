#!/usr/bin/env bash
# The weekly moment and a coffee break on the real clock: with today ticked for a shutdown two minutes
# ahead and coffee break 1 two minutes after that, the countdown opens at second 30 of the minute before
# the moment, naming the shutdown; 停止(中止) cancels it with no request; then the coffee window opens
# at second 30 of the minute before its own.
#   scenario-schedule.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram hinomado.exe
folder="$LAST"

# Whole minutes: the moment at least 90 s away, so the program's first ticks see it coming.
now=$(date +%s)
moment=$(( (now / 60 + 2) * 60 ))
[ $((moment - now)) -ge 90 ] || moment=$((moment + 60))
coffee=$((moment + 120))
weekday=$(date -d "@$moment" +%w)     # 0 Sunday .. 6 Saturday, the program's own reading of Wine's clock
{
    printf '[Setting]\r\nDate_OP%d=1\r\nOP1=1\r\nOP2=0\r\n' $((weekday + 1))
    printf 'H=%d\r\nM=%d\r\n' "$((10#$(date -d "@$moment" +%H)))" "$((10#$(date -d "@$moment" +%M)))"
    printf 'Coffee1=1\r\nCoffeeH1=%d\r\nCoffeeM1=%d\r\n' "$((10#$(date -d "@$coffee" +%H)))" "$((10#$(date -d "@$coffee" +%M)))"
    printf '[Options]\r\nOP_SOUND=0\r\n'
} >"$folder/hinomado.INI"
Pass "schedule at $(date -d "@$moment" +%H:%M) and coffee break at $(date -d "@$coffee" +%H:%M), weekday $weekday"

StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"

# Seconds (with a fraction) from the due second to when the window is seen shown.
WaitShown() {
    local class="$1" due="$2" what="$3" seen
    Step "$what shown" --pid "$pid" wait-visible "$class" $(( (due - $(date +%s) + 60) * 1000 ))
    seen=$(date +%s.%N)
    LATE=$(awk -v s="$seen" -v d="$due" 'BEGIN { printf "%.2f", s - d }')
}

WaitShown TForm3 $((moment - 30)) "countdown"
awk -v l="$LATE" 'BEGIN { exit !(l >= 0 && l < 1.5) }' ||
    Fail "the countdown opened $LATE s from second 30 of the minute before the moment"
Pass "countdown opened $LATE s after second 30 of the minute before the moment"
Step "countdown texts read" --pid "$pid" child-texts TForm3 Form3
grep -q 'text=シャットダウンまで$' <<<"$LAST" || Fail "the countdown does not name the shutdown: $LAST"
Pass "the countdown reads シャットダウンまで"
WineScreenshot "$OUT/countdown.png" || Fail "screenshot"
Step "停止(中止) clicked" --pid "$pid" click TForm3 Form3 "停止(中止)"

WaitShown TForm4 $((coffee - 30)) "coffee window"
awk -v l="$LATE" 'BEGIN { exit !(l >= 0 && l < 1.5) }' ||
    Fail "the coffee window opened $LATE s from second 30 of the minute before its break"
Pass "coffee window opened $LATE s after second 30 of the minute before its break"
WineScreenshot "$OUT/coffee.png" || Fail "screenshot"
