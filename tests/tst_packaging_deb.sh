#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder, as a packager would with
# "cpack -G DEB", and has lintian check it: no error and no warning may remain.
# Usage: tst_packaging_deb.sh CPACK BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tst_packaging_common.sh"

cpack=$1 build=$2
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
make_scratch
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" \
    || fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(find "$scratch" -maxdepth 1 -name 'quillmoth_*.deb')
[ -n "$deb" ] || fail "cpack made no quillmoth .deb: $(cat "$scratch/cpack.log")"

# lintian refuses nothing by itself for warnings; --fail-on makes them count.
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
echo "lintian: ${report:-no tags}"
echo "PASS: $(basename "$deb") is lintian clean"
