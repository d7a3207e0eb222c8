#!/usr/bin/env bash
# run-bench-smoke.sh PROGRAM...
# Runs each benchmark program once in its smoke mode (HYPOS_BENCH_SMOKE=1: a
# small shop, every benchmark once) and fails when a program exits with an
# error, a benchmark reports one, or a program prints no time at all.
set -u
status=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for program in "$@"; do
    name=$(basename "$program")
    start=$SECONDS
    HYPOS_BENCH_SMOKE=1 QT_QPA_PLATFORM=offscreen timeout 900 "$program" >"$out" 2>&1
    code=$?
    sed -i 's/\x1b\[[0-9;]*m//g' "$out" # colours out of what is read
    problem=""
    if [ $code -ne 0 ]; then
        problem="exited with code $code"
    elif grep -q "ERROR OCCURRED" "$out"; then
        problem="a benchmark reported an error"
    elif ! grep -Eq '^BM_[^ ]+ +[0-9.]+ (ns|us|ms|s) ' "$out"; then
        problem="printed no time"
    fi
    if [ -n "$problem" ]; then
        echo "FAILED $name: $problem"
        sed 's/^/    /' "$out"
        status=1
    else
        echo "ok     $name ($((SECONDS - start)) s)"
    fi
done
exit $status
