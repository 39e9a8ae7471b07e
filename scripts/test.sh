#!/usr/bin/env bash
# Builds Quillmoth (installing what is missing) and runs the whole test suite twice: once in an
# ordinary optimised build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh" "$root/build"
echo "== Test suite"
(cd "$root/build" && ctest --output-on-failure -j2)

"$root/scripts/setup.sh" "$root/build-asan" -DQUILLMOTH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== Test suite under AddressSanitizer + UndefinedBehaviorSanitizer"
supp="$root/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
(cd "$root/build-asan" && ctest --output-on-failure -j2)

# ThreadSanitizer over the worker's own tests: its cancel and kill paths are where the two
# threads meet. (The wider suite is left out: see tests/sanitizers/tsan.supp for why Qt's
# locking is invisible to it.)
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQUILLMOTH_SANITIZE_THREAD=ON >/dev/null
cmake --build "$root/build-tsan" --target tst_encoding_thread fake_ffmpeg quillmoth
echo "== Worker tests under ThreadSanitizer"
# QProcess forks from a multi-threaded program; the child only sets its death signal and execs.
export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:suppressions=$supp/tsan.supp"
(cd "$root/build-tsan" && ctest --output-on-failure -R '^tst_encoding_thread$')
