#!/usr/bin/env bash
# Builds all presets and runs every test: the native tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the settings-file fuzz target (clang), both MinGW builds, and the 64-bit
# build end to end under Wine.
# Installs what it needs first (Debian, as root). The closing line sums up every ctest run.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh

WineEnsurePackages g++ cmake ninja-build libgtest-dev libgmock-dev python3 python3-pil git libjpeg62-turbo-dev \
    clang libclang-rt-dev || exit 1
# libjpeg for the Windows builds, from Debian's source package, built once into a cache outside the repo.
WinePrepareBuild x86_64 i686 || exit 1

passed=0
failed=0
status=0
logdir="build/test-logs"
mkdir -p "$logdir"

step() { printf '\n==== %s\n' "$*"; }

# Runs one ctest preset, keeps going when it fails, and adds its counts to the totals.
run_ctest() {
    local preset="$1" log="$logdir/ctest-$1.log"
    shift
    step "ctest --preset $preset $*"
    ctest --preset "$preset" "$@" 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]}
    local line total fails
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    if [ -n "$line" ]; then
        passed=$((passed + total - fails))
        failed=$((failed + fails))
    fi
    if [ "$rc" -ne 0 ] || [ -z "$line" ]; then
        status=1
        [ -z "$line" ] && failed=$((failed + 1))
    fi
}

build() {
    local preset="$1"
    step "build $preset"
    if ! { cmake --preset "$preset" >"$logdir/configure-$preset.log" 2>&1 &&
           cmake --build --preset "$preset" -j2; }; then
        cat "$logdir/configure-$preset.log"
        echo "build of $preset failed"
        status=1
        failed=$((failed + 1))
        return 1
    fi
}

build native && run_ctest native -j2
build native-sanitize && run_ctest native-sanitize -j2
# The settings-file fuzz target built with libFuzzer (clang), replaying the committed corpus.
build fuzz && run_ctest fuzz
build mingw-i686 && run_ctest mingw-i686
build mingw-x86_64 && run_ctest mingw-x86_64

step "summary"
[ -f build/mingw-i686/bin/hinomado.exe ] && ls -l build/mingw-i686/bin/hinomado.exe
[ -f build/mingw-x86_64/bin/hinomado.exe ] && ls -l build/mingw-x86_64/bin/hinomado.exe
echo "ctest: $passed passed, $failed failed"
exit "$status"
