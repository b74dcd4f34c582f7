#!/usr/bin/env bash
# A settings file that cannot be written: the exit command reports it in a message box naming the file,
# the program stays in the tray and the file keeps every byte; once the file is writable again the next
# exit saves, changing values in place and keeping the hand-written comment.
#   scenario-readonly-ini.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram hinomado.exe
folder="$LAST"
ini="$folder/hinomado.INI"
# Written by hand: a comment, hex, a negative position, an hour out of range, a word, a flag stored as 2
# and an empty value.
printf '%s\r\n' '; written by hand, keep this line' '[Main]' 'Top=0x20' 'Left=-1200' '[Setting]' 'H=99' \
    'OP1=abc' 'Date_OP3=2' '[Options]' 'OP_SOUND=' >"$ini"
cp "$ini" "$OUT/original.INI"
before="$(cd "$folder" && ls -A | sort | tr '\n' ' ')"

WineMakeReadOnly "$ini"
Drive can-write "$(WinePath "$ini")"
[ $? -eq 1 ] || Fail "the INI file can still be written or replaced under Wine: $LAST"
Pass "INI file refused for writing and for replacing ($LAST)"

StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"
ChooseExit "$pid" up

expected="$(WinePath "$ini") に書き込めません。"
Step "message box titled Hinomado shown" --pid "$pid" find-dialog-text Hinomado "$T_BOX"
[ "$LAST" = "$expected" ] || Fail "message box text: '$LAST', expected '$expected'"
Pass "message box names the file"
WineScreenshot "$OUT/write-error.png" || Fail "screenshot"

Step "main form still there" --pid "$pid" wait-window TForm1 Form1 1000
Step "tray icon still there" --pid "$pid" tray-present 5000
Step "processes counted" count-processes hinomado.exe
[ "$(Field pids)" = "$pid" ] || Fail "the program did not keep running: $LAST"
Pass "program keeps running after the failed save"
cmp -s "$ini" "$OUT/original.INI" || Fail "the read-only INI file was changed"
Pass "INI file bytes unchanged"
after="$(cd "$folder" && ls -A | sort | tr '\n' ' ')"
[ "$after" = "$before" ] || Fail "the failed save left files behind: '$after', before: '$before'"
Pass "no stray file from the failed save"

WineMakeWritable "$ini"
Step "INI file writable again" can-write "$(WinePath "$ini")"
Step "OK pressed in the message box" --pid "$pid" click '#32770' Hinomado OK
Step "message box closed" --pid "$pid" wait-gone '#32770' "$T_BOX"
Step "tray icon still there once the box is closed" --pid "$pid" tray-present 5000
ChooseExit "$pid" down 10
ExpectCleanExit "$pid"

# Existing lines change in place, missing keys follow the last line of their section in write order.
saved="$(printf '%s\n' '; written by hand, keep this line' '[Main]' 'Top=32' 'Left=-1200' '[Setting]' 'H=99' \
    'OP1=1' 'Date_OP3=1' 'Date_OP1=0' 'Date_OP2=0' Date_OP{4..7}=0 'OP2=0' 'M=0' 'Coffee1=0' \
    'CoffeeH1=0' 'CoffeeM1=0' 'Coffee2=0' 'CoffeeH2=0' 'CoffeeM2=0' 'VdtTime=0' \
    '[Options]' 'OP_SOUND=1' 'OP1=0' 'OP_OFF=0')"
ExpectIni "$ini" "second exit saved in place, comment kept" "$saved"
