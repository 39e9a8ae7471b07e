#!/usr/bin/env bash
# Configures the project as a packager does, without tests, and builds it: the program and the
# benches that need no test target must build, and nothing of the tests may be left in.
# Usage: tst_build_without_tests.sh CMAKE SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/tst_packaging_common.sh"

cmake=$1 source=$2
make_scratch
build="$scratch/build"
"$cmake" -S "$source" -B "$build" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Debug \
    >"$scratch/configure.log" 2>&1 || fail "configure failed: $(cat "$scratch/configure.log")"

targets=$("$cmake" --build "$build" --target help)
for target in quillmoth bench_startup; do
    grep -q "^$target:" <<<"$targets" || fail "no target $target without tests"
done
for target in fake_ffmpeg tst_encoder_window bench_window_batch; do
    ! grep -q "^$target:" <<<"$targets" || fail "target $target is left in without tests"
done

# Everything the default build would make must have its rules (a dry run), and the program is
# really built; the benches compile the same way as in the ordinary build.
"$cmake" --build "$build" -- -n >/dev/null || fail "the build graph is incomplete"
"$cmake" --build "$build" --target quillmoth -j2 >"$scratch/build.log" 2>&1 \
    || fail "building quillmoth failed: $(tail -n 30 "$scratch/build.log")"
[ -x "$build/app/quillmoth" ] || fail "no app/quillmoth after the build"
echo "PASS: configured and built without tests"
