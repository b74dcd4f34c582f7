# shellcheck shell=bash
# Shared set-up for running the Windows build under Wine: packages, a private X display, a prepared Wine
# prefix, screenshots, and a cleanup that ends exactly what this shell started. Source it, then call
# WineEnvInit (or the pieces one by one) and WineEnvCleanup from your own trap.

WINE_ENV_REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WINE_ENV_PACKAGES=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 xvfb xdotool imagemagick
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-wine cmake ninja-build e2fsprogs procps)

# Wine's chatter on stderr drowns a failing test's own output; the mono and gecko installers would
# each cost a download prompt that cannot be answered here.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# The driver's Japanese arguments and output pass through the Unix locale as UTF-8.
export LC_ALL=C.UTF-8

WINE_ENV_PIDS=()          # processes this shell started and must end
WINE_ENV_XVFB_PID=""      # set only when this shell started the X server
WINE_ENV_OWNS_SERVER=""   # set when this shell started the prefix's wineserver
WINE_ENV_UNLOCK=()        # files made immutable that must be released even on failure
WINE_ENV_REMOVE=()        # temporary folders to delete

WineLog() { printf '[wine-env] %s\n' "$*" >&2; }

# Installs what is missing, with one apt-get update at most, so a warm machine starts at once.
WineEnsurePackages() {
    local missing=() pkg
    for pkg in "${WINE_ENV_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        WineLog "missing packages (run as root to install): ${missing[*]}"
        return 1
    fi
    WineLog "installing: ${missing[*]}"
    # With their recommended packages: Wine's X11 driver gets XRender, XInput and the rest only that way.
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 && apt-get install -y -qq "${missing[@]}" >&2
}

# What building the Windows program needs beyond the Wine packages: Python with Pillow draws the resources and
# packs the release, libjpeg for each ARCH (x86_64, i686) is built once into the cache by
# libjpeg-mingw.sh.
#   WinePrepareBuild ARCH...
WinePrepareBuild() {
    WineEnsurePackages python3 python3-pil || return 1
    bash "$WINE_ENV_REPO/scripts/libjpeg-mingw.sh" "$@"
}

# True when DISPLAY names an X server that answers.
WineDisplayReachable() {
    [ -n "${DISPLAY:-}" ] && timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

# Starts a private Xvfb on a display number it picks itself (no race with other users of the machine)
# and exports DISPLAY. Its stdio goes to LOG so a caller's pipes (ctest's) are not held open.
WineStartXvfb() {
    local log="${1:-/dev/null}" numberFile number i
    numberFile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$numberFile" </dev/null >"$log" 2>&1 &
    WINE_ENV_XVFB_PID=$!
    for ((i = 0; i < 100; i++)); do
        number="$(tr -dc '0-9' <"$numberFile")"
        [ -n "$number" ] && break
        kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberFile"
    if [ -z "$number" ]; then
        WineLog "Xvfb did not start (see $log)"
        return 1
    fi
    export DISPLAY=":$number"
    WineLog "Xvfb pid $WINE_ENV_XVFB_PID on $DISPLAY"
}

# The font substitutes the program's Japanese faces need: Wine does not fall back through fontconfig,
# and Tahoma (menus, message boxes) has no Japanese glyphs of its own, so it links to IPA fonts.
WineFontRegistry() {
    local link
    link="$(printf 'ipagp.ttf,IPAPGothic\0ipag.ttf,IPAGothic\0\0' | iconv -f UTF-8 -t UTF-16LE |
        od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//; s/,$//')"
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    printf '"%s"="IPAPGothic"\r\n' "ＭＳ Ｐゴシック" "MS UI Gothic" "MS PGothic" "ＭＳ ＵＩ ゴシック"
    printf '"%s"="IPAGothic"\r\n' "ＭＳ ゴシック" "MS Gothic"
    printf '"%s"="IPAPMincho"\r\n' "ＭＳ Ｐ明朝" "MS PMincho"
    printf '"%s"="IPAMincho"\r\n' "ＭＳ 明朝" "MS Mincho"
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    printf '"%s"=hex(7):%s\r\n' "Tahoma" "$link" "Microsoft Sans Serif" "$link" "MS Shell Dlg" "$link"
}

# Creates the prefix once (wineboot, fonts) and reuses it afterwards; a marker carrying the hash of the
# registry content makes a changed font list rebuild it. Several tests may ask at the same time.
WinePreparePrefix() {
    local prefix="$1" marker regFile hash
    export WINEPREFIX="$prefix"
    mkdir -p "$(dirname "$prefix")"
    hash="$(WineFontRegistry | md5sum | cut -c1-12)"
    marker="$prefix/.hinomado-prefix-$hash"
    (
        flock 9
        [ -f "$marker" ] && exit 0
        WineLog "preparing Wine prefix $prefix"
        rm -rf "$prefix"
        wineboot -i </dev/null >"$prefix.boot.log" 2>&1 || { WineLog "wineboot failed, see $prefix.boot.log"; exit 1; }
        regFile="$prefix/hinomado-fonts.reg"
        { printf '\xff\xfe'; WineFontRegistry | iconv -f UTF-8 -t UTF-16LE; } >"$regFile"
        wine regedit /S "$(WinePath "$regFile")" </dev/null >>"$prefix.boot.log" 2>&1
        # The registry reaches disk when the server ends; only then is the prefix complete.
        wineserver -w
        touch "$marker"
    ) 9>"$prefix.lock"
}

# True when a wineserver serves WINEPREFIX: the server works inside a folder named after the prefix's
# device and inode, so a process whose working folder that is, is it.
WineServerRunning() {
    local dev ino name proc
    read -r dev ino < <(stat -c '%d %i' "$WINEPREFIX" 2>/dev/null) || return 1
    # The parent folder differs between builds of Wine (/tmp/.wine-UID, /tmp/wine-XXXXXX).
    name="$(printf 'server-%x-%x' "$dev" "$ino")"
    for proc in /proc/[0-9]*; do
        case "$(readlink "$proc/cwd" 2>/dev/null)" in */"$name") return 0 ;; esac
    done
    return 1
}

# Keeps one wineserver up for the prefix so each later wine start takes a tenth of a second; one that
# was already there belongs to someone else and is left alone by the cleanup.
WineStartServer() {
    if ! WineServerRunning; then
        wineserver -p </dev/null >/dev/null 2>&1
        WINE_ENV_OWNS_SERVER=1
    fi
    # The prefix's services and desktop stay up with the server and keep the standard output and error
    # of whoever started them: started here they hold /dev/null, not a test runner's pipe.
    wineboot </dev/null >/dev/null 2>&1
}

# The Windows path of a Unix path through the Z: drive every new prefix maps to /.
WinePath() {
    local path
    path="$(realpath -m "$1")"
    printf 'Z:%s\n' "${path//\//\\}"
}

# Starts a command in the background, remembering its PID for the cleanup; the PID is in $!.
WineBackground() {
    "$@" &
    WINE_ENV_PIDS+=($!)
}

WineScreenshot() {
    import -display "$DISPLAY" -window root "$1"
}

# Makes FILE read-only in a way Wine honours for root as well: the DOS attribute for an ordinary user
# and, because root's writes ignore permission bits, the file system's immutable flag on top.
WineMakeReadOnly() {
    local file="$1"
    wine attrib +r "$(WinePath "$file")" </dev/null >/dev/null 2>&1
    if [ "$(id -u)" -eq 0 ]; then
        chattr +i "$file" && WINE_ENV_UNLOCK+=("$file")
    else
        chmod a-w "$(dirname "$file")"
    fi
}

WineMakeWritable() {
    local file="$1"
    if [ "$(id -u)" -eq 0 ]; then
        chattr -i "$file"
    else
        chmod u+w "$(dirname "$file")"
    fi
    wine attrib -r "$(WinePath "$file")" </dev/null >/dev/null 2>&1
}

# A scratch folder removed by the cleanup; its path lands in WINE_ENV_TEMP. (Not printed: called inside
# $(...) it would be registered in a subshell and outlive the cleanup.)
WineTempDir() {
    WINE_ENV_TEMP="$(mktemp -d "${TMPDIR:-/tmp}/hinomado-wine.XXXXXX")"
    WINE_ENV_REMOVE+=("$WINE_ENV_TEMP")
}

# Ends what this shell started, by PID only, and the wineserver of its own prefix when it started it.
WineEnvCleanup() {
    local pid file dir
    for pid in "${WINE_ENV_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for file in "${WINE_ENV_UNLOCK[@]}"; do
        [ -e "$file" ] && chattr -i "$file" 2>/dev/null
    done
    if [ -n "$WINE_ENV_OWNS_SERVER" ] && [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null
        WINE_ENV_OWNS_SERVER=""
    fi
    for pid in "${WINE_ENV_PIDS[@]}"; do
        wait "$pid" 2>/dev/null
    done
    WINE_ENV_PIDS=()
    if [ -n "$WINE_ENV_XVFB_PID" ]; then
        kill "$WINE_ENV_XVFB_PID" 2>/dev/null
        wait "$WINE_ENV_XVFB_PID" 2>/dev/null
        WINE_ENV_XVFB_PID=""
    fi
    for dir in "${WINE_ENV_REMOVE[@]}"; do
        chmod -R u+w "$dir" 2>/dev/null
        rm -rf "$dir"
    done
    WINE_ENV_REMOVE=()
    return 0
}

# The usual start: packages, a display (the caller's when reachable and allowed, else a private Xvfb),
# the prefix BUILD_DIR/PREFIX_NAME and a running wineserver.
#   WineEnvInit BUILD_DIR [private|any] [PREFIX_NAME]
WineEnvInit() {
    local buildDir="$1" displayChoice="${2:-private}" prefixName="${3:-wineprefix}"
    mkdir -p "$buildDir"
    WineEnsurePackages || return 1
    if [ "$displayChoice" = any ] && WineDisplayReachable; then
        WineLog "using the display $DISPLAY"
    else
        WineStartXvfb "$buildDir/xvfb.log" || return 1
    fi
    WinePreparePrefix "$buildDir/$prefixName" || return 1
    WineStartServer
}
