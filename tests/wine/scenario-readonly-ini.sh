#!/usr/bin/env bash
# A settings file that cannot be written: the exit command reports it in a message box naming the file,
# the program ends once the box is closed and the file keeps every byte; once the file is writable again
# the next run's exit saves, changing values in place and keeping the hand-written comment.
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

cmp -s "$ini" "$OUT/original.INI" || Fail "the read-only INI file was changed"
Pass "INI file bytes unchanged while the box is shown"
Step "OK pressed in the message box" --pid "$pid" click '#32770' Hinomado OK
Step "program ended within 10 s of OK" wait-gone "$pid" 10000
[ "$(Field exit)" = 0 ] || Fail "process $pid ended with exit code $(Field exit)"
Pass "process $pid exit code 0"
cmp -s "$ini" "$OUT/original.INI" || Fail "the read-only INI file was changed"
Pass "INI file bytes unchanged"
after="$(cd "$folder" && ls -A | sort | tr '\n' ' ')"
[ "$after" = "$before" ] || Fail "the failed save left files behind: '$after', before: '$before'"
Pass "no stray file from the failed save"

WineMakeWritable "$ini"
Step "INI file writable again" can-write "$(WinePath "$ini")"
StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"
ChooseExit "$pid" up
ExpectCleanExit "$pid"

# Existing lines change in place, missing keys follow the last line of their section in write order.
saved="$(printf '%s\n' '; written by hand, keep this line' '[Main]' 'Top=32' 'Left=-1200' '[Setting]' 'H=99' \
    'OP1=1' 'Date_OP3=1' 'Date_OP1=0' 'Date_OP2=0' Date_OP{4..7}=0 'OP2=0' 'M=0' 'Coffee1=0' \
    'CoffeeH1=0' 'CoffeeM1=0' 'Coffee2=0' 'CoffeeH2=0' 'CoffeeM2=0' 'VdtTime=0' \
    '[Options]' 'OP_SOUND=1' 'OP1=0' 'OP_OFF=0')"
ExpectIni "$ini" "next run's exit saved in place, comment kept" "$saved"
