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
