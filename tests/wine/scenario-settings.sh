#!/usr/bin/env bash
# The settings dialog: a left-button press on the tray icon opens it where the file says, with its
# Japanese captions; ticking a weekday, changing the hour and pressing "戻る" writes the new values.
#   scenario-settings.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

CopyProgram hinomado.exe
folder="$LAST"
printf '[Main]\r\nTop=150\r\nLeft=200\r\n' >"$folder/hinomado.INI"
StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"
# The common controls library serves the dialogs only: it is loaded when the first one opens, and then
# it is the version the manifest names, once (by its full system path it would be the older copy, a
# second library beside the first and unthemed controls).
Step "modules at start" modules "$pid"
grep -qi 'comctl32' <<<"$LAST" && Fail "comctl32 loaded before any dialog opened: $(grep -i comctl32 <<<"$LAST")"
Pass "no comctl32 before a dialog opens"

Step "left press posted" --pid "$pid" tray TForm1 ldown
Step "settings dialog shown" --pid "$pid" wait-visible TForm2 "設定" "$T_BOX"
[ "$(Field rect)" = "$(Field rect)" ] && rect="$(Field rect)"
[ "${rect%%,*}" = 200 ] && [ "$(cut -d, -f2 <<<"$rect")" = 150 ] ||
    Fail "the dialog is at $rect, expected its top-left corner at 200,150"
Pass "dialog at Main/Left 200, Main/Top 150"
Step "modules with the dialog shown" modules "$pid"
comctl="$(grep -i 'comctl32\.dll$' <<<"$LAST")"
[ "$(grep -c . <<<"$comctl")" = 1 ] && grep -qi 'common-controls_[0-9a-f]*_6\.' <<<"$comctl" ||
    Fail "expected one comctl32, the manifest's version 6: ${comctl:-none}"
Pass "comctl32 version 6 loaded with the dialog: $comctl"
WineScreenshot "$OUT/settings.png" || Fail "screenshot"
Pass "screenshot of the dialog in $OUT/settings.png"
Step "controls listed" --pid "$pid" children TForm2
for caption in "曜日設定" "シャットダウン" "スタンバイ" "日曜日" "土曜日" "戻る" "休憩(コーヒータイム)" "目の休憩" \
    "各起動前に音で知らせる" "起動３０秒前はｽｸﾘｰﾝｾｰﾊﾞｰを停止する"; do
    grep -q "text=$caption\$" <<<"$LAST" || Fail "no control reads $caption: $LAST"
done
Pass "the captions read in Japanese"
# The dialog's windows are made when it first shows: the ticks the settings give are on them from the start.
for expected in "シャットダウン=1" "スタンバイ=0" "各起動前に音で知らせる=1" "月曜日=0"; do
    grep -q "checked=${expected#*=} text=${expected%=*}\$" <<<"$LAST" ||
        Fail "${expected%=*} is not shown with checked=${expected#*=}: $LAST"
done
Pass "the ticks follow the settings at the first showing"

Step "Monday ticked" --pid "$pid" click TForm2 "設定" "月曜日"
Step "hour typed" --pid "$pid" set-text TForm2 0 21
Step "戻る pressed" --pid "$pid" click TForm2 "設定" "戻る"
for ((i = 0; i < 100; i++)); do
    [ -f "$folder/hinomado.INI" ] && grep -q '^H=21' "$folder/hinomado.INI" && break
    sleep 0.1
done
expected="$(DefaultIniLines | sed 's/^Top=10$/Top=150/; s/^Left=10$/Left=200/; s/^Date_OP2=0$/Date_OP2=1/; s/^H=0$/H=21/')"
ExpectIni "$folder/hinomado.INI" "the close wrote the ticked weekday, the new hour and the position" "$expected"
Step "dialog hidden again" --pid "$pid" wait-window TForm2 "設定" 5000
[ "$(Field visible)" = 0 ] || Fail "the dialog is still shown: $LAST"
Pass "dialog hidden after 戻る"

# The hour field's own keys and buttons: the arrows and the up-down buttons step within 0..23 without
# wrapping round, and leaving it with Tab sets an out-of-range value to the nearest bound.
Step "left press posted" --pid "$pid" tray TForm1 ldown
Step "settings dialog shown for the keys" --pid "$pid" wait-visible TForm2 "設定" "$T_BOX"
Step "hour field clicked" --pid "$pid" edit-key TForm2 0 click
ExpectEdit() {
    local want="$1" what="$2" i got=""
    for ((i = 0; i < 50; i++)); do
        Drive --pid "$pid" children TForm2
        got="$(grep -m1 'class=Edit' <<<"$LAST" | sed 's/.* text=//')"
        [ "$got" = "$want" ] && break
        sleep 0.1
    done
    [ "$got" = "$want" ] || Fail "$what: the hour field shows '$got', expected '$want'"
    Pass "$what: $want"
}
Step "up arrow" --pid "$pid" edit-key TForm2 0 up
ExpectEdit 22 "up arrow from 21"
Step "up arrow" --pid "$pid" edit-key TForm2 0 up
Step "up arrow" --pid "$pid" edit-key TForm2 0 up
ExpectEdit 23 "held at the maximum"
Step "down arrow" --pid "$pid" edit-key TForm2 0 down
ExpectEdit 22 "down arrow"
Step "up button" --pid "$pid" edit-key TForm2 0 spin-up
ExpectEdit 23 "up button"
Step "down button" --pid "$pid" edit-key TForm2 0 spin-down
Step "down button" --pid "$pid" edit-key TForm2 0 spin-down
ExpectEdit 21 "down button twice"
Step "hour typed out of range" --pid "$pid" set-text TForm2 0 99
Step "Tab pressed" --pid "$pid" edit-key TForm2 0 tab
ExpectEdit 23 "left with Tab, 99"
Step "hour typed back" --pid "$pid" set-text TForm2 0 21
Step "戻る pressed" --pid "$pid" click TForm2 "設定" "戻る"

# An emptied minute field stops the close box's close with the framework's error box; corrected, Alt+F4
# closes and saves.
Step "left press posted" --pid "$pid" tray TForm1 ldown
Step "settings dialog shown again" --pid "$pid" wait-visible TForm2 "設定" "$T_BOX"
Step "minute emptied" --pid "$pid" set-text TForm2 1 ""
Step "close box (WM_SYSCOMMAND SC_CLOSE)" --pid "$pid" post TForm2 0x112 0xF060 0
Step "error box titled Hinomado shown" --pid "$pid" find-dialog-text Hinomado "$T_BOX"
[ "$LAST" = "'' は整数ではありません。" ] || Fail "error box text: '$LAST'"
Pass "error box reads: $LAST"
WineScreenshot "$OUT/not-an-integer.png" || Fail "screenshot"
Step "error box dismissed" --pid "$pid" click "#32770" Hinomado OK
Step "dialog still shown" --pid "$pid" wait-visible TForm2 "設定" 5000
ExpectIni "$folder/hinomado.INI" "the failed close left the file alone" "$expected"
Step "minute typed" --pid "$pid" set-text TForm2 1 30
Step "Alt+F4 pressed" --pid "$pid" post TForm2 0x104 0x73 0x20000001
for ((i = 0; i < 100; i++)); do
    grep -q '^M=30' "$folder/hinomado.INI" && break
    sleep 0.1
done
ExpectIni "$folder/hinomado.INI" "Alt+F4 saved the corrected minute" "$(sed 's/^M=0$/M=30/' <<<"$expected")"

# The Startup shortcut, chosen twice from the menu bar with the keyboard: F10's menu mode, Right to
# "ショートカット", Return to open it and Return on its one command.
Step "all-users Startup folder" special-folder 0x18
startup="$(sed -n 's/^path=//p' <<<"$LAST")"  # the whole line: the path holds blanks
case "$startup" in
[Cc]:\\*) startupUnix="$WINEPREFIX/drive_c/$(sed 's/^..//; s|\\|/|g' <<<"$startup")" ;;
*) Fail "the all-users Startup folder is not on drive C: $startup" ;;
esac
rm -f "$startupUnix/Hinomado.lnk"
for round in 1 2; do
    Step "left press posted ($round)" --pid "$pid" tray TForm1 ldown
    Step "settings dialog shown ($round)" --pid "$pid" wait-visible TForm2 "設定" "$T_BOX"
    Step "menu mode ($round)" --pid "$pid" post TForm2 0x112 0xF100 0
    Step "to the second menu ($round)" --pid "$pid" post TForm2 0x100 0x27 1
    Step "opened ($round)" --pid "$pid" post TForm2 0x100 0x0D 1
    Step "shortcut menu open ($round)" --pid "$pid" wait-menu "$T_MENU"
    Step "command chosen ($round)" --pid "$pid" menu-key return
    for ((i = 0; i < 100; i++)); do
        [ -f "$startupUnix/Hinomado.lnk" ] && break
        sleep 0.1
    done
    [ -f "$startupUnix/Hinomado.lnk" ] || Fail "no Hinomado.lnk in $startupUnix after choice $round"
    Pass "Hinomado.lnk written ($round)"
    [ "$round" = 1 ] && { touch -d '2000-01-01' "$startupUnix/Hinomado.lnk"; }
    Step "dialog closed ($round)" --pid "$pid" click TForm2 "設定" "戻る"
done
[ "$(find "$startupUnix" -maxdepth 1 -name '*.lnk' | wc -l)" = 1 ] || Fail "more than one shortcut: $(ls "$startupUnix")"
[ "$(stat -c %Y "$startupUnix/Hinomado.lnk")" -gt "$(date -d '2001-01-01' +%s)" ] ||
    Fail "the second choice did not rewrite the shortcut"
Pass "one shortcut, rewritten by the second choice"
Step "shortcut read back" read-link "$startup\Hinomado.lnk"
exe="$(WinePath "$folder/hinomado.exe")"
grep -qxF "target=$exe" <<<"$LAST" || Fail "target is not $exe: $LAST"
grep -qxF "workdir=${exe%\\*}\\" <<<"$LAST" || Fail "working directory is not ${exe%\\*}\\: $LAST"
grep -qxF "icon=$exe" <<<"$LAST" && grep -qxF "iconindex=0" <<<"$LAST" || Fail "icon is not $exe,0: $LAST"
Pass "shortcut points at the program, works in its folder and shows its icon 0"
rm -f "$startupUnix/Hinomado.lnk"

ChooseExit "$pid" up
ExpectCleanExit "$pid"
