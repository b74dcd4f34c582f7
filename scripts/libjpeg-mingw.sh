#!/usr/bin/env bash
# Builds libjpeg-turbo for both MinGW targets from Debian's own source package, into a cache folder
# outside the repository, once per version: the Windows builds link it statically and CMake finds it
# there as a root of the toolchain's search (cmake/mingw-common.cmake). Nothing of the library enters
# the repo.
# Usage: scripts/libjpeg-mingw.sh [x86_64|i686 ...]   (both when none is given)
# An interrupted run leaves nothing that a later one takes for finished: the source is unpacked beside
# its final place and renamed, and a prefix is only marked done once installed.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$HOME/.cache/hinomado-deps"
# Prefixes and builds sit under a layout number, raised whenever the options below change in a way
# older checkouts must not pick up, so that two checkouts on one machine never overwrite each
# other's library; the downloaded source is shared. cmake/mingw-common.cmake names the same folder.
cache="$deps/4"
version="2.1.5"
arches=("$@")
[ ${#arches[@]} -eq 0 ] && arches=(x86_64 i686)

# Only the decoder's needs: no getenv/sscanf for JPEGMEM (it drags the C library's whole scanf and
# strtod into the executable), no arithmetic coding (the program's picture is baseline Huffman),
# sections per function so the linker drops what the program never calls.
flags="-Os -DNO_GETENV -DNO_PUTENV -ffunction-sections -fdata-sections"
# No unwind tables: the library's C code is never unwound through. Its errors leave it by longjmp, and
# the program's setjmp asks for a plain jump that follows no table (on x86_64 too, where the C library
# would otherwise unwind the frames with the system's unwinder).
flags="$flags -fno-asynchronous-unwind-tables"
# As the program's own i686 code (CMakeLists.txt): arguments pushed, the stack at Windows' 4-byte
# alignment, and no frame large enough to need a probe.
i686Flags="-mno-stack-arg-probe -mpreferred-stack-boundary=2 -Werror=frame-larger-than=4000"
options=(-DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF
    -DCMAKE_BUILD_TYPE=Release)
# The decoder's optional features, switched off in jmorecfg.h (the library's place for it; they are no
# build options). The program decodes one baseline picture of its own at full size with the default
# accurate IDCT and fancy upsampling into RGB: progressive and multi-scan files, scaled output, the
# fast and float IDCTs, merged upsampling and colour quantisation are code it never runs, reached only
# through the library's tables of methods, so the linker cannot drop them by itself.
features=(D_MULTISCAN_FILES D_PROGRESSIVE BLOCK_SMOOTHING IDCT_SCALING UPSAMPLE_MERGING DCT_IFAST DCT_FLOAT
    QUANT_1PASS QUANT_2PASS)
# A changed option builds the library again: the stamp carries their hash.
stampName=".libjpeg-turbo-$version-$(printf '%s\n' "${options[@]}" "$flags" "$i686Flags" "${features[@]}" | md5sum | cut -c1-8)"

log() { printf '[libjpeg-mingw] %s\n' "$*" >&2; }

mkdir -p "$cache"
# run.sh and test.sh may both get here at once (or two users of one HOME): one builds, the other waits.
exec 8>"$cache/.libjpeg-mingw.lock"
flock 8

needed=()
for arch in "${arches[@]}"; do
    stamp="$cache/mingw-$arch/$stampName"
    [ -f "$stamp" ] || needed+=("$arch")
done
[ ${#needed[@]} -eq 0 ] && exit 0

work="$deps/src"
mkdir -p "$work"
# Debian's source package, downloaded into the cache folder (never into the caller's folder).
Download() {
    # apt-get source needs the source lists: a file of our own beside the system's binary ones.
    if ! (cd "$work" && apt-get source --download-only -qq libjpeg-turbo >/dev/null 2>&1 </dev/null); then
        if [ ! -f /etc/apt/sources.list.d/hinomado-src.sources ]; then
            log "adding Debian source lists"
            cat >/etc/apt/sources.list.d/hinomado-src.sources <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        fi
        apt-get update -qq >&2
        (cd "$work" && apt-get source --download-only -qq libjpeg-turbo >&2)
    fi
}

# A download cut short leaves a tarball that does not unpack: it is fetched again, once.
Unpack() {
    local tarball
    tarball="$(ls "$work"/libjpeg-turbo_"$version"*.orig.tar.gz 2>/dev/null | head -n 1)"
    [ -n "$tarball" ] || return 1
    rm -rf "$work/unpack"
    mkdir -p "$work/unpack"
    tar -xzf "$tarball" -C "$work/unpack" || { rm -f "$tarball"; return 1; }
    mv "$work/unpack/libjpeg-turbo-$version" "$work/libjpeg-turbo-$version"
    rm -rf "$work/unpack"
}

if [ ! -d "$work/libjpeg-turbo-$version" ]; then
    Unpack || { Download && Unpack; } || { log "could not get the libjpeg-turbo source"; exit 1; }
fi

# The configured copy of the source belongs to this layout; the shared download stays as Debian ships it.
source="$cache/source-$version"
if ! cmp -s "$source/.features" <(printf '%s\n' "${features[@]}"); then
    rm -rf "$source" "$source.part"
    cp -r "$work/libjpeg-turbo-$version" "$source.part"
    for feature in "${features[@]}"; do
        sed -i "s|^#define ${feature}_SUPPORTED\b|#undef ${feature}_SUPPORTED|" "$source.part/jmorecfg.h"
        # A source whose header is laid out otherwise would silently keep the feature.
        grep -q "^#undef ${feature}_SUPPORTED\b" "$source.part/jmorecfg.h" ||
            { log "jmorecfg.h has no ${feature}_SUPPORTED to switch off"; exit 1; }
    done
    printf '%s\n' "${features[@]}" >"$source.part/.features"
    mv "$source.part" "$source"
fi

for arch in "${needed[@]}"; do
    prefix="$cache/mingw-$arch"
    build="$cache/build-$arch"
    archFlags="$flags"
    [ "$arch" = i686 ] && archFlags="$flags $i686Flags"
    log "building libjpeg-turbo $version for $arch into $prefix"
    # What an older build or an interrupted install left there must not mix with this one.
    rm -rf "$build" "$prefix"
    cmake -S "$source" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$arch.cmake" "${options[@]}" "-DCMAKE_C_FLAGS_RELEASE=$archFlags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" >"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
    cmake --build "$build" -j2 >>"$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }
    touch "$prefix/$stampName"
done
