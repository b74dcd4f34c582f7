#!/usr/bin/env bash
# Builds libjpeg-turbo for both MinGW targets from Debian's own source package, into a cache folder
# outside the repository, once per version: the Windows builds link it statically and CMake finds it
# there through CMAKE_PREFIX_PATH (see CMakePresets.json). Nothing of the library enters the repo.
# Usage: scripts/libjpeg-mingw.sh [x86_64|i686 ...]   (both when none is given)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="$HOME/.cache/hinomado-deps"
version="2.1.5"
arches=("$@")
[ ${#arches[@]} -eq 0 ] && arches=(x86_64 i686)

log() { printf '[libjpeg-mingw] %s\n' "$*" >&2; }

needed=()
for arch in "${arches[@]}"; do
    stamp="$cache/mingw-$arch/.libjpeg-turbo-$version"
    [ -f "$stamp" ] || needed+=("$arch")
done
[ ${#needed[@]} -eq 0 ] && exit 0

work="$cache/src"
mkdir -p "$work"
if [ ! -d "$work/libjpeg-turbo-$version" ]; then
    if ! ls "$work"/libjpeg-turbo_"$version"*.orig.tar.gz >/dev/null 2>&1; then
        # apt-get source needs the source lists: a file of our own beside the system's binary ones.
        if ! apt-get source --download-only -qq libjpeg-turbo >/dev/null 2>&1 </dev/null; then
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
        fi
        (cd "$work" && apt-get source --download-only -qq libjpeg-turbo >&2)
    fi
    tar -xzf "$(ls "$work"/libjpeg-turbo_"$version"*.orig.tar.gz | head -n 1)" -C "$work"
fi

for arch in "${needed[@]}"; do
    prefix="$cache/mingw-$arch"
    build="$work/build-$arch"
    log "building libjpeg-turbo $version for $arch into $prefix"
    rm -rf "$build"
    cmake -S "$work/libjpeg-turbo-$version" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$arch.cmake" \
        -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" >"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
    cmake --build "$build" -j2 >>"$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1
    touch "$prefix/.libjpeg-turbo-$version"
done
