#!/usr/bin/env bash
# The framework's contract scenarios on the real Win32 backend: the same scenarios that the native
# tests run on the headless backend, in one small program that prints a line per scenario.
#   scenario-contract.sh CONTRACT_EXE DRIVER_EXE
source "$(dirname "$0")/scenario-lib.sh" "$@"

# Through files, not a pipe: a process that Wine starts on the way would hold a pipe open.
timeout 300 wine "$PROGRAM_EXE" >"$OUT/contract.out" 2>"$OUT/contract.log"
status=$?
cat "$OUT/contract.out"
grep -q '^ok - ' "$OUT/contract.out" || Fail "no scenario ran (exit $status): $(tail -n 5 "$OUT/contract.log")"
[ $status -eq 0 ] || Fail "the Win32 backend broke the contract (exit $status)"
Pass "every contract scenario holds on the Win32 backend"
