#!/usr/bin/env bash
# Builds Quillmoth (installing what is missing) and runs the test suites: the whole suite in an
# optimised build and under AddressSanitizer + UndefinedBehaviorSanitizer, and the worker's tests
# under ThreadSanitizer (scripts/suites.sh).
set -euo pipefail
source "$(dirname "$0")/suites.sh"

for suite in "${SUITES[@]}"; do
    build_suite "$suite"
    echo "== Test suite: $suite"
    run_suite "$suite"
done
