# shellcheck shell=bash
# The test suites, as scripts/test.sh and scripts/soak.sh build and run them:
#   optimised  the whole suite in an optimised build (build/)
#   sanitizer  the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   thread     the worker's tests under ThreadSanitizer (build-tsan/): its cancel and kill paths
#              are where the threads meet, and with several files at once its lanes too. The wider suite is left out: see
#              tests/sanitizers/tsan.supp for why Qt's locking is invisible to it.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SUITES=(optimised sanitizer thread)

supp="$root/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
# QProcess forks from a multi-threaded program; the child only makes its group, sets its death
# signal, forks its watchdog with a bare system call and execs.
export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:suppressions=$supp/tsan.supp"

suite_dir() { # SUITE
    case "$1" in
        optimised) echo "$root/build" ;;
        sanitizer) echo "$root/build-asan" ;;
        thread) echo "$root/build-tsan" ;;
    esac
}

# build_suite SUITE: installs what is missing and builds what the suite runs
build_suite() {
    case "$1" in
        optimised) "$root/scripts/setup.sh" "$root/build" ;;
        sanitizer)
            "$root/scripts/setup.sh" "$root/build-asan" -DQUILLMOTH_SANITIZE=ON \
                -DCMAKE_BUILD_TYPE=Debug
            ;;
        thread)
            cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
                -DQUILLMOTH_SANITIZE_THREAD=ON >/dev/null
            cmake --build "$root/build-tsan" --target tst_encoding_thread tst_parallel_jobs tst_job_queue fake_ffmpeg \
                quillmoth
            ;;
    esac
}

# run_suite SUITE [CTEST OPTIONS...]: runs the suite's tests once
run_suite() {
    local suite=$1
    shift
    local only=()
    [ "$suite" = thread ] && only=(-R "^tst_(encoding_thread|parallel_jobs|job_queue)$")
    (cd "$(suite_dir "$suite")" && ctest --output-on-failure -j2 "${only[@]}" "$@")
}
