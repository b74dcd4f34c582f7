#!/usr/bin/env bash
# On a Windows that lacks ＭＳ Ｐゴシック and ＭＳ ゴシック (here: their substitutes taken out of the prefix,
# so Wine's mapper picks a face without Japanese characters), the program makes its fonts with a
# Japanese UI face the system has: MS UI Gothic. The relay trace shows the faces tried and the face
# chosen; the dialog's captions show in Japanese (screenshot).
#   scenario-font-fallback.sh HINOMADO_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

missing=("ＭＳ Ｐゴシック" "MS PGothic" "ＭＳ ゴシック" "MS Gothic")
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
# The prefix is shared by every scenario: its fonts are put back whatever happens here.
RestoreFonts() {
    wine regedit /S "$(WinePath "$WINEPREFIX/hinomado-fonts.reg")" </dev/null >/dev/null 2>&1
}
trap 'status=$?; RestoreFonts; (exit $status); ScenarioCleanup' EXIT
for face in "${missing[@]}"; do
    wine reg delete "$substitutes" /v "$face" /f </dev/null >/dev/null 2>&1 || Fail "substitute $face not removed"
done
Pass "substitutes of ${missing[*]} removed from the prefix"

CopyProgram hinomado.exe
folder="$LAST"
printf '[Main]\r\nTop=150\r\nLeft=200\r\n' >"$folder/hinomado.INI"
trace="$OUT/relay.log"
StartTraced "$folder/hinomado.exe" "gdi32.CreateFontW;gdi32.GetTextFaceW;gdi32.GetTextCharset" "$trace"
pid="$STARTED"
Step "left press posted" --pid "$pid" tray TForm1 ldown
Step "settings dialog shown" --pid "$pid" wait-visible TForm2 "設定" "$T_BOX"
WineScreenshot "$OUT/settings.png" || Fail "screenshot"
Pass "screenshot of the dialog in $OUT/settings.png"

# Every font of the program is made once per face tried, the one asked for first; the last face tried is
# the one kept. Each of the two missing faces goes through its English name and the three UI faces to MS
# UI Gothic, the one of them this prefix has.
faces="$(grep 'Call gdi32.CreateFontW(' "$trace" | grep -o 'L"[^"]*"' | tr -d '"' | sed 's/^L//' | paste -sd'|')"
pgothic='\ff2d\ff33 \ff30\30b4\30b7\30c3\30af|MS PGothic|Yu Gothic UI|Meiryo UI|MS UI Gothic'
gothic='\ff2d\ff33 \30b4\30b7\30c3\30af|MS Gothic|Yu Gothic UI|Meiryo UI|MS UI Gothic'
[ -n "$faces" ] || Fail "no CreateFontW in the relay trace $trace"
grep -qF "$pgothic" <<<"$faces" || Fail "ＭＳ Ｐゴシック did not fall back to MS UI Gothic: $faces"
grep -qF "$gothic" <<<"$faces" || Fail "ＭＳ ゴシック did not fall back to MS UI Gothic: $faces"
rest="$(sed "s/$(sed 's/[\\|]/\\&/g' <<<"$pgothic")//g; s/$(sed 's/[\\|]/\\&/g' <<<"$gothic")//g; s/|//g" <<<"$faces")"
[ -z "$rest" ] || Fail "fonts made other than through the fallback to MS UI Gothic: $rest (all: $faces)"
Pass "every font fell back from ＭＳ Ｐゴシック / ＭＳ ゴシック to MS UI Gothic, the last face tried kept"
# The mapper's answer for MS UI Gothic: its own name (12 characters and the terminator).
grep -A3 'CreateFontW(.*L"MS UI Gothic")' "$trace" | grep -q 'Ret  gdi32.GetTextFaceW() retval=0000000d' ||
    Fail "GetTextFaceW did not answer MS UI Gothic for MS UI Gothic"
Pass "the mapper selected MS UI Gothic as itself"

Step "controls listed" --pid "$pid" children TForm2
for caption in "曜日設定" "戻る" "休憩(コーヒータイム)"; do
    grep -q "text=$caption\$" <<<"$LAST" || Fail "no control reads $caption: $LAST"
done
Pass "the captions read in Japanese"
Step "戻る pressed" --pid "$pid" click TForm2 "設定" "戻る"
ChooseExit "$pid" up
ExpectCleanExit "$pid"
