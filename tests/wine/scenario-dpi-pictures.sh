#!/usr/bin/env bash
# The icon and the menu pictures on a screen at 150 % (144 dpi, as a laptop's): the tray icon is the one
# drawn for 24 pixels, the size the shell asks for there, and the menu pictures are the 24-pixel ones.
# Runs in a prefix of its own, set to 144 dpi before Wine's desktop (and its tray) first starts.
#   scenario-dpi-pictures.sh HINOMADO_EXE DRIVER_EXE
here="$(dirname "$0")"
DPI=144
# shellcheck source=scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"
unset WINE_SESSION
export WINE_TEST_BUILD_DIR="${WINE_TEST_BUILD_DIR:-$PWD}/dpi$DPI"
mkdir -p "$WINE_TEST_BUILD_DIR"
WinePreparePrefix "$WINE_TEST_BUILD_DIR/wineprefix" || { echo "FAIL - no Wine prefix" >&2; exit 1; }
WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DPI" /f \
    </dev/null >/dev/null 2>&1 || { echo "FAIL - LogPixels" >&2; exit 1; }
wineserver -w
source "$here/scenario-lib.sh" "$@"

# Width x height of the pixels of COLOUR (give or take a little) in the part REGION (WxH+X+Y) of a
# screenshot. Inside a picture's edges its colours are exact at any size; the edges are blended.
ExtentOf() {
    local shot="$1" region="$2" colour="$3"
    convert "$shot" -crop "$region" +repage -fuzz 10% -fill black +opaque "$colour" -format '%@' info: |
        sed 's/+.*//'
}

CopyProgram hinomado.exe
folder="$LAST"
StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon present" --pid "$pid" tray-present "$T_START"
Step "tray callback posted" --pid "$pid" tray TForm1 rdown
Step "popup menu open" --pid "$pid" wait-menu "$T_MENU"
WineScreenshot "$OUT/menu-$DPI.png" || Fail "screenshot"
Pass "screenshot of the icon and the menu in $OUT/menu-$DPI.png"

# Wine's stand-alone tray sits at the top left; the menu opens lower down, where the cursor is.
# The icon's blue disc inside its navy rim is 22 pixels across in the 24-pixel image (14 in the 16-pixel
# one, which a shell that stretched the small icon would show enlarged, with blurred edges).
icon="$(ExtentOf "$OUT/menu-$DPI.png" 200x100+0+0 'rgb(0,0,255)')"
[ "$icon" = 22x22 ] || Fail "the tray icon's blue disc measures $icon, not 22x22 as drawn for 24 pixels"
Pass "tray icon is the image drawn for 24 pixels"
# The shut-down command's red power symbol: 18 x 22 in the 24-pixel picture, 12 x 15 in the 16-pixel one.
symbol="$(ExtentOf "$OUT/menu-$DPI.png" 1280x700+0+100 'rgb(220,20,20)')"
[ "$symbol" = 18x22 ] || Fail "the shut-down picture's red symbol measures $symbol, not 18x22"
Pass "menu pictures are the ones drawn for 24 pixels"

Step "menu key up sent" --pid "$pid" menu-key up
Step "menu key return sent" --pid "$pid" menu-key return
ExpectCleanExit "$pid"
