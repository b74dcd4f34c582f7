#!/usr/bin/env bash
# The release archive as a user gets it: it unpacks to the executable, the read-me and the licence
# notices, every sum in it matches, and the executable it holds starts from the unpacked folder, puts
# its icon in the tray, ends through 終了 and leaves its settings file beside itself.
#   scenario-release.sh RELEASE_ZIP DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

WineTempDir
folder="$WINE_ENV_TEMP"
python3 -m zipfile -e "$PROGRAM_EXE" "$folder" || Fail "could not unpack $PROGRAM_EXE"
for name in hinomado.exe README.txt LICENSE-libjpeg-turbo.md README-ijg.txt NOTICE-mingw-w64.txt SHA256SUMS.txt; do
    [ -s "$folder/$name" ] || Fail "$name is missing from the archive"
done
Pass "the archive holds the executable, the read-me, the notices and the sums"
(cd "$folder" && tr -d '\r' <SHA256SUMS.txt | sha256sum --check --strict --quiet) ||
    Fail "a file does not match its sum in SHA256SUMS.txt"
Pass "every file matches its SHA-256 sum"
grep -q 'Independent JPEG Group' "$folder/LICENSE-libjpeg-turbo.md" ||
    Fail "the libjpeg-turbo licence lacks the Independent JPEG Group's terms"
Pass "the libjpeg-turbo licence carries the Independent JPEG Group's terms"

StartCopy "$folder/hinomado.exe"
pid="$STARTED"
Step "tray icon of the unpacked executable present" --pid "$pid" tray-present "$T_START"
ChooseExit "$pid" up
ExpectCleanExit "$pid"
[ -f "$folder/hinomado.INI" ] || Fail "no hinomado.INI beside the unpacked executable"
Pass "settings written beside the unpacked executable"
