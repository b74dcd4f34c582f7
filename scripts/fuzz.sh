#!/usr/bin/env bash
# Fuzzes the settings file's reader and writer with libFuzzer for a given time, then measures the line
# coverage the corpus reaches. Starts from the committed seed corpus (tests/fuzz/corpus) and grows a
# working corpus in build/fuzz/corpus; an input that fails lands in build/fuzz/artifacts: fix the fault
# and add the input to tests/fuzz/corpus. Installs clang and its fuzzer runtime when missing (as root).
#   scripts/fuzz.sh [SECONDS]        (600 unless given)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh

seconds="${1:-600}"
work="build/fuzz"
WineEnsurePackages clang libclang-rt-dev llvm || exit 1
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j2 || exit 1

mkdir -p "$work/corpus" "$work/artifacts"
echo "==== fuzzing for $seconds s"
"$work/tests/fuzz/ini_fuzzer" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" tests/fuzz/corpus 2>&1 | tee "$work/fuzz.log" |
    grep -E '^#[0-9]+ +(INITED|REDUCE|pulse|DONE)|^stat::|ERROR|SUMMARY|Test unit written'
status=${PIPESTATUS[0]}

# Line coverage of the core files the target exercises, over both corpora, from a build of its own.
echo "==== coverage of the corpus"
cov="$work/coverage"
mkdir -p "$cov"
clang++ -std=c++17 -O1 -fprofile-instr-generate -fcoverage-mapping -Isrc tests/fuzz/IniFuzzer.cpp \
    tests/fuzz/ReplayMain.cpp src/core/IniFile.cpp src/core/Settings.cpp src/core/TextEncoding.cpp \
    src/core/IntegerText.cpp -o "$cov/ini_replay" || exit 1
LLVM_PROFILE_FILE="$cov/replay.profraw" "$cov/ini_replay" "$work/corpus" tests/fuzz/corpus
llvm-profdata merge -o "$cov/replay.profdata" "$cov/replay.profraw" &&
    llvm-cov report "$cov/ini_replay" -instr-profile="$cov/replay.profdata" src/core/IniFile.cpp \
        src/core/Settings.cpp src/core/TextEncoding.cpp src/core/IntegerText.cpp
exit "$status"
