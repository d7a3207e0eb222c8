#!/usr/bin/env bash
# check-bench-smoke.sh PLANTED
# Proves run-bench-smoke.sh catches a broken benchmark: PLANTED (the
# smoke_planted program) must pass healthy and fail with each planted fault.
set -u
here=$(dirname "$0")
planted=$1
if ! "$here/run-bench-smoke.sh" "$planted" >/dev/null; then
    echo "the healthy planted program already fails the smoke run"
    exit 1
fi
for fault in error unchecked silent; do
    if HYPOS_PLANT=$fault "$here/run-bench-smoke.sh" "$planted" >/dev/null; then
        echo "the smoke run let a planted '$fault' pass"
        exit 1
    fi
done
echo "the smoke run caught every planted fault"
