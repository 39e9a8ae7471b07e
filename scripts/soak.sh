#!/usr/bin/env bash
# Runs the test suites of scripts/test.sh RUNS times (20 by default) and prints, per suite and
# test, how many runs failed. The output of each test's first failing run is kept in
# build-soak/<suite>-<test>.log. A tool to run by hand or in a later CI stage, not part of
# scripts/test.sh.
#
# Usage: scripts/soak.sh [RUNS]
#   SOAK_BUSY=N   also keep N busy processes running meanwhile (e.g. 2 on a 2-core machine)
#   SOAK_SUITES="optimised sanitizer"   soak only these suites (all of them by default)
set -euo pipefail
source "$(dirname "$0")/suites.sh"

runs=${1:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/soak.sh [RUNS]" >&2; exit 2; }
read -r -a suites <<<"${SOAK_SUITES:-${SUITES[*]}}"
out="$root/build-soak"
rm -rf "$out"
mkdir -p "$out"

busy_pids=()
stop_busy() { ((${#busy_pids[@]})) && kill "${busy_pids[@]}" 2>/dev/null || true; }
trap stop_busy EXIT

for suite in "${suites[@]}"; do
    build_suite "$suite" >"$out/build-$suite.log" 2>&1 \
        || { echo "building the $suite suite failed: see $out/build-$suite.log" >&2; exit 1; }
done
for _ in $(seq "${SOAK_BUSY:-0}"); do
    yes >/dev/null &
    busy_pids+=($!)
done

declare -A failed ran
order=()
started=$SECONDS
for run in $(seq "$runs"); do
    for suite in "${suites[@]}"; do
        log="$out/run.log"
        run_suite "$suite" >"$log" 2>&1 || true
        # ctest's status lines: "  3/15 Test  #3: tst_name ....   Passed    0.12 sec"
        while read -r name status; do
            key="$suite $name"
            [ -n "${ran[$key]+set}" ] || order+=("$key")
            ran[$key]=$((${ran[$key]:-0} + 1))
            if [ "$status" != Passed ]; then
                failed[$key]=$((${failed[$key]:-0} + 1))
                [ "${failed[$key]}" -eq 1 ] && cp "$log" "$out/$suite-$name.log"
            fi
        done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+[ *]*([A-Za-z]+).*/\1 \2/p' "$log")
        if ! grep -q "tests passed" "$log"; then
            echo "run $run, $suite: ctest reported no result; its output is in $out/$suite-run$run.log"
            cp "$log" "$out/$suite-run$run.log"
            key="$suite (no-result)"
            [ -n "${ran[$key]+set}" ] || order+=("$key")
            ran[$key]=$run
            failed[$key]=$((${failed[$key]:-0} + 1))
        fi
    done
    echo "run $run/$runs done after $((SECONDS - started)) s"
done

total=0
printf '\n%-10s %-28s %s\n' suite test "failed/runs"
for key in "${order[@]}"; do
    printf '%-10s %-28s %d/%d\n' ${key} "${failed[$key]:-0}" "${ran[$key]}"
    total=$((total + ${failed[$key]:-0}))
done
printf '%d failures in %d runs of %s (busy processes: %s)\n' \
    "$total" "$runs" "${suites[*]}" "${SOAK_BUSY:-0}"
((total == 0)) || { echo "first failures kept in $out" >&2; exit 1; }
