#!/usr/bin/env bash
# The size of both MinGW builds of the program per component (our libraries, libjpeg, the runtime's
# parts, resources), from the link maps the builds leave beside the executables.
#   bench/size/size.sh [--no-build] [--members N]
set -uo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build=1
members=4
while [ $# -gt 0 ]; do
    case "$1" in
    --no-build) build=""; shift ;;
    --members) members="${2:?}"; shift 2 ;;
    -h | --help) sed -n '2,4p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 64 ;;
    esac
done
for preset in mingw-i686 mingw-x86_64; do
    if [ -n "$build" ]; then
        (cd "$repo" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j2 >/dev/null) ||
            { echo "build of $preset failed" >&2; exit 1; }
    fi
    exe="$repo/build/$preset/bin/hinomado.exe"
    [ -f "$exe" ] || { echo "$exe was not built" >&2; exit 1; }
    printf '\n%s: %s bytes\n\n' "$preset" "$(stat -c %s "$exe")"
    python3 "$repo/bench/size/link_map.py" "$repo/build/$preset/bin/hinomado.map" --members "$members"
done
