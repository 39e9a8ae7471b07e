#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder, as a packager would with
# "cpack -G DEB", and has lintian check it: no error and no warning may remain. Its Depends must
# name the package of every library the packaged program links, and ffmpeg, which it only runs;
# it recommends Qt's translations and Wayland plugin.
# Usage: tst_packaging_deb.sh CPACK BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tst_packaging_common.sh"

cpack=$1 build=$2
# cpack leaves the library dependencies out, saying so only in passing, when dpkg-shlibdeps is
# missing.
require_tools lintian dpkg-shlibdeps dpkg-deb dpkg-query dpkg-architecture readelf
make_scratch
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" \
    || fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(find "$scratch" -maxdepth 1 -name 'quillmoth_*.deb')
[ -n "$deb" ] || fail "cpack made no quillmoth .deb: $(cat "$scratch/cpack.log")"

# lintian refuses nothing by itself for warnings; --fail-on makes them count.
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
echo "lintian: ${report:-no tags}"

# package_names FIELD: the package names in that control field, one a line, without versions,
# architecture qualifiers or the split between alternatives
package_names() {
    dpkg-deb --field "$deb" "$1" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:.*//; s/[[:space:]]//g' \
        | grep -v '^$' || true
}
depends=$(package_names Depends)
recommends=$(package_names Recommends)
echo "Depends: $(dpkg-deb --field "$deb" Depends)"
echo "Recommends: $(dpkg-deb --field "$deb" Recommends)"

grep -qx ffmpeg <<<"$depends" || fail "Depends does not name ffmpeg"
for package in qt6-translations-l10n qt6-wayland; do
    grep -qx "$package" <<<"$recommends" || fail "Recommends does not name $package"
done

# The program as the package holds it, and the package of each library it links by name.
dpkg-deb --extract "$deb" "$scratch/root"
needed=$(readelf --dynamic "$scratch/root/usr/bin/quillmoth" \
    | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || fail "readelf found no linked library in the packaged quillmoth"
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
missing=()
for library in $needed; do
    owner=$(dpkg-query --search "*/$multiarch/$library" 2>/dev/null | sed -n '1s/[:,].*//p') \
        || true
    [ -n "$owner" ] || fail "no installed package holds $library"
    # Or the package that the library's symbols file tells its users to depend on, as
    # dpkg-shlibdeps does: TagLib's names libtag1v5, which depends on the library's package.
    named=$(dpkg-query --control-show "$owner" symbols 2>/dev/null \
        | awk -v library="$library" '$1 == library { print $2; exit }') || true
    echo "$library: $owner${named:+ (named $named)}"
    grep -qx "$owner" <<<"$depends" || { [ -n "$named" ] && grep -qx "$named" <<<"$depends"; } \
        || missing+=("$owner ($library)")
done
((${#missing[@]} == 0)) || fail "Depends does not name ${missing[*]}"
echo "PASS: $(basename "$deb") is lintian clean and depends on what it links and runs"
