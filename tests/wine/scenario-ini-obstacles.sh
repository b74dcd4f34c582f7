#!/usr/bin/env bash
# The settings file where a user's machine gets in its way: a folder that refuses every write (the exit
# command reports it and the program ends all the same), a hidden file (still hidden after a save), a
# file another program holds without sharing for half a second (saved once it is free) and for five
# seconds (the message box; the file untouched; the program ends after OK).
#   scenario-ini-obstacles.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

# The saved form of the hand-written file below: its lines kept, the missing keys added after the last
# line of their section or in new sections at the end, in write order.
SAVED="$(printf '%s\n' '; written by hand, keep this line' '[Setting]' 'H=5' Date_OP{1..7}=0 'OP1=1' 'OP2=0' \
    'M=0' 'Coffee1=0' 'CoffeeH1=0' 'CoffeeM1=0' 'Coffee2=0' 'CoffeeH2=0' 'CoffeeM2=0' 'VdtTime=0' \
    '[Main]' 'Top=10' 'Left=10' '[Options]' 'OP1=0' 'OP_OFF=0' 'OP_SOUND=1')"

# A fresh copy of the program beside a hand-written INI file, started: FOLDER, INI and PID.
StartWithHandWrittenIni() {
    CopyProgram hinomado.exe
    FOLDER="$LAST"
    INI="$FOLDER/hinomado.INI"
    printf '%s\r\n' '; written by hand, keep this line' '[Setting]' 'H=5' >"$INI"
    cp "$INI" "$OUT/original.INI"
    "$@"
    StartCopy "$FOLDER/hinomado.exe"
    PID="$STARTED"
    Step "tray icon present" --pid "$PID" tray-present "$T_START"
}

# The message box of a failed save: shown, naming the file.
ExpectWriteErrorBox() {
    Step "message box titled Hinomado shown" --pid "$PID" find-dialog-text Hinomado "$T_BOX"
    [ "$LAST" = "$(WinePath "$INI") に書き込めません。" ] || Fail "message box text: '$LAST'"
    Pass "message box names the file"
}

ExpectUntouched() {
    cmp -s "$INI" "$OUT/original.INI" || Fail "$1: the INI file was changed"
    Pass "$1: INI file bytes unchanged"
}

# OK in the box ends the program within a few seconds (about two of them go to removing the tray icon).
ExpectEndAfterOk() {
    Step "OK pressed in the message box" --pid "$PID" click '#32770' Hinomado OK
    Step "program ended within 10 s of OK" wait-gone "$PID" 10000
    [ "$(Field exit)" = 0 ] || Fail "exit code $(Field exit)"
    Pass "exit code 0"
}

# 1. The program's folder cannot be written (immutable for root, no write permission otherwise).
LockFolder() {
    if [ "$(id -u)" -eq 0 ]; then
        chattr +i "$FOLDER" && WINE_ENV_UNLOCK+=("$FOLDER")
    else
        chmod a-w "$FOLDER"
    fi
}
StartWithHandWrittenIni LockFolder
ChooseExit "$PID" up
ExpectWriteErrorBox
ExpectEndAfterOk
ExpectUntouched "unwritable folder"
[ "$(id -u)" -eq 0 ] && chattr -i "$FOLDER"
chmod u+w "$FOLDER"

# 2. A hidden settings file stays hidden: the save replaces its contents, not what the user set on it.
HideIni() {
    wine attrib +h "$(WinePath "$INI")" </dev/null >/dev/null 2>&1
    Drive attributes "$(WinePath "$INI")"
    [ "$(Field hidden)" = 1 ] || Fail "the INI file could not be hidden: $LAST"
}
StartWithHandWrittenIni HideIni
ChooseExit "$PID" up
ExpectCleanExit "$PID"
ExpectIni "$INI" "hidden file saved" "$SAVED"
Step "attributes read" attributes "$(WinePath "$INI")"
[ "$(Field hidden)" = 1 ] || Fail "the save dropped the hidden attribute: $LAST"
Pass "still hidden after the save ($LAST)"

# 3. Held without sharing for half a second while the exit command saves: saved once free, no message.
StartWithHandWrittenIni
Step "tray callback posted" --pid "$PID" tray TForm1 rdown
Step "popup menu open" --pid "$PID" wait-menu "$T_MENU"
Step "exit command selected" --pid "$PID" menu-key up
Step "file held for 0.5 s, exit chosen meanwhile" --pid "$PID" hold "$(WinePath "$INI")" 500 menu-key return
ExpectCleanExit "$PID"
ExpectIni "$INI" "file held for 0.5 s saved" "$SAVED"

# 4. Held for five seconds: the retries give up after about one, the box says so, the file is untouched.
StartWithHandWrittenIni
Step "tray callback posted" --pid "$PID" tray TForm1 rdown
Step "popup menu open" --pid "$PID" wait-menu "$T_MENU"
Step "exit command selected" --pid "$PID" menu-key up
WineBackground wine "$DRIVER_EXE" --pid "$PID" hold "$(WinePath "$INI")" 5000 menu-key return \
    </dev/null >"$OUT/hold.out" 2>>"$OUT/driver.log"
holder=$!
ExpectWriteErrorBox
wait "$holder" || Fail "holding the file failed: $(cat "$OUT/hold.out")"
Pass "file held for 5 s ($(cat "$OUT/hold.out"))"
ExpectEndAfterOk
ExpectUntouched "file held for 5 s"
