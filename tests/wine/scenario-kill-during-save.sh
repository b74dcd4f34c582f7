#!/usr/bin/env bash
# The program killed outright (kill -9 of its Wine process, as a crash or a power cut would end it) at
# random moments while the settings dialog's close saves a large settings file: afterwards the file is
# always the complete old one or the complete new one (or, cut between the two steps of Wine's replace,
# the complete old one moved aside, which the next start puts back), and what the cut-short save left
# beside it is gone once the program has started again.
#   scenario-kill-during-save.sh HINOMADO_EXE DRIVER_EXE      (KILL_TRIES tries, 24 unless set)
source "$(dirname "$0")/scenario-lib.sh" "$@"

TRIES="${KILL_TRIES:-24}"
# The kill lands at random up to this many milliseconds after the close was posted to the dialog. Unless
# set, it is twice what the uncut save takes on this machine (measured first), so that about half the
# kills land before or during the save and the rest after it.
SPREAD_MS="${KILL_SPREAD_MS:-}"

CopyProgram hinomado.exe
folder="$LAST"
ini="$folder/hinomado.INI"
tag="$(basename "$folder")"
# Four megabytes of the user's own notes make a save long enough to be cut in the middle (a few ms here).
{
    printf '%s\r\n' '[Setting]' 'H=1'
    for ((i = 0; i < 80000; i++)); do printf '; note %05d: kept by every save of the program\r\n' "$i"; done
} >"$OUT/old.INI"

# The Unix process of the program copy in this scenario's own folder: the one to kill -9.
UnixPidOfCopy() {
    local proc
    for proc in /proc/[0-9]*; do
        if { tr '\0' ' ' <"$proc/cmdline"; } 2>/dev/null | grep -q "$tag.hinomado.exe"; then
            basename "$proc"
            return 0
        fi
    done
    return 1
}

# Starts the copy on the old file and opens the settings dialog: PID. (The dialog's close saves every
# key, which the old file lacks, so the new file differs from it.)
StartAndOpenDialog() {
    cp "$OUT/old.INI" "$ini"
    Drive start-tray "$(WinePath "$folder/hinomado.exe")" "$T_START" || Fail "start: $LAST"
    PID="$(Field pid)"
    STARTED_PIDS+=("$PID")
    [ ! -e "$ini.new" ] && [ ! -e "$ini.old" ] || Fail "the start left what the interrupted save left beside the INI"
    Drive --pid "$PID" tray TForm1 ldown || Fail "tray: $LAST"
    Drive --pid "$PID" wait-visible TForm2 "$T_MENU" && return 0
    # Once in a few hundred restarts on a loaded machine the dialog has not come: this scenario is about
    # the saved file, so the click is repeated once, and the picture of the screen and the count are kept
    # for whoever looks into it (wine.settings checks the tray click itself).
    repeatedClicks=$((repeatedClicks + 1))
    WineScreenshot "$OUT/no-dialog-$repeatedClicks.png"
    echo "no settings dialog $((T_MENU / 1000)) s after the tray click ($LAST): clicking again"
    Drive --pid "$PID" tray TForm1 ldown || Fail "tray: $LAST"
    Drive --pid "$PID" wait-visible TForm2 "$T_MENU" || Fail "no settings dialog after a second click: $LAST"
}
repeatedClicks=0

# Posts the dialog's close and returns as soon as the driver says it is posted (watched without starting
# a process, so no time is lost to the shell); the driver's process is CLICKER.
PostClose() {
    rm -f "$OUT/click.out"
    wine "$DRIVER_EXE" --pid "$PID" click TForm2 "設定" "戻る" </dev/null >"$OUT/click.out" 2>>"$OUT/driver.log" &
    CLICKER=$!
    until [ -s "$OUT/click.out" ]; do kill -0 "$CLICKER" 2>/dev/null || break; done
}

Microseconds() { echo "${EPOCHREALTIME/./}"; }

# The reference: the same close, not cut short, gives the new file; how long it takes sets the spread.
StartAndOpenDialog
PostClose
posted=$(Microseconds)
# Watched with the shell's own tests only, so each look takes microseconds: the save writes its new file
# beside the INI and then moves it into place.
begun="" saved=""
while (($(Microseconds) - posted < 10000000)); do
    if [ -e "$ini.new" ]; then
        [ -n "$begun" ] || begun=$(Microseconds)
    elif [ -n "$begun" ] && [ -e "$ini" ] && [ ! -e "$ini.old" ]; then
        saved=$(Microseconds)
        break
    fi
done
[ -n "$saved" ] || Fail "the reference save was not seen writing its new file and moving it into place"
saveMs=$(((saved - posted) / 1000))
wait "$CLICKER" || Fail "reference click: $(cat "$OUT/click.out")"
cp "$ini" "$OUT/new.INI"
cmp -s "$OUT/new.INI" "$OUT/old.INI" && Fail "the reference close did not save"
grep -q '^VdtTime=0' "$OUT/new.INI" || Fail "the reference save lacks the keys"
[ -n "$SPREAD_MS" ] || SPREAD_MS=$((saveMs < 5 ? 10 : 2 * saveMs))
Pass "reference save: $(wc -c <"$OUT/new.INI") bytes, begun $(((begun - posted) / 1000)) ms and done $saveMs ms" \
    "after the close was posted; kills spread over 0..$SPREAD_MS ms"
Drive kill "$PID"

old=0 new=0 aside=0 leftovers=0
for ((try = 1; try <= TRIES; try++)); do
    StartAndOpenDialog
    unixPid="$(UnixPidOfCopy)" || Fail "try $try: no Unix process for $tag"
    # The kill is timed from the moment the driver says the close is posted.
    delay=$((RANDOM % (SPREAD_MS + 1)))
    PostClose
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -9 "$unixPid" 2>/dev/null
    wait "$CLICKER" || Fail "try $try: click: $(cat "$OUT/click.out")"
    Drive wait-gone "$PID" 30000 || Fail "try $try: process $PID still there"
    outcome=""
    [ -e "$ini.new" ] || [ -e "$ini.old" ] && leftovers=$((leftovers + 1)) && outcome=" (with a leftover beside it)"
    if [ ! -e "$ini" ] && cmp -s "$ini.old" "$OUT/old.INI"; then
        # Cut between the two steps of the replace (Wine's moves the old file aside, then the new one
        # in): the old file is whole under its backup name, and the next start puts it back.
        aside=$((aside + 1))
        Drive start-tray "$(WinePath "$folder/hinomado.exe")" "$T_START" || Fail "try $try: restart: $LAST"
        STARTED_PIDS+=("$(Field pid)")
        cmp -s "$ini" "$OUT/old.INI" || Fail "try $try: the next start did not put the old file back"
        [ ! -e "$ini.old" ] && [ ! -e "$ini.new" ] || Fail "try $try: the next start left files beside the INI"
        Drive kill "$(Field pid)"
        echo "try $try: killed after $delay ms: old file moved aside, put back by the next start"
    elif cmp -s "$ini" "$OUT/old.INI"; then
        old=$((old + 1))
        echo "try $try: killed after $delay ms: old file$outcome"
    elif cmp -s "$ini" "$OUT/new.INI"; then
        new=$((new + 1))
        echo "try $try: killed after $delay ms: new file$outcome"
    else
        cp "$ini" "$OUT/broken-$try.INI" 2>/dev/null
        ls -la "$folder" >"$OUT/broken-$try.folder"
        Fail "try $try (kill after $delay ms): the INI file is neither the old nor the new one (see $OUT/broken-$try.*)"
    fi
done
Pass "$TRIES kills: $old times the old file, $new times the new one, $aside times the old file moved aside" \
    "and put back at the next start; $leftovers times a leftover beside it; $repeatedClicks tray clicks repeated"
# The last leftover, if any, goes at the next start.
StartAndOpenDialog
Pass "the next start removed what the last kill left"
