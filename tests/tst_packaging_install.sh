#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks what lands there, then starts the installed
# program under a virtual X server: its start-up log must name the installed executable and the
# ffmpeg found on the PATH, and its splash must be the picture in share/quillmoth. That picture
# is 800 x 400, a size the drawn splash (800 x 600) never has, and solid red, so the splash
# window's size and colour show which folder the program took its own files from.
# Usage: tst_packaging_install.sh CMAKE BUILD_DIR FAKE_FFMPEG
set -euo pipefail
source "$(dirname "$0")/tst_packaging_common.sh"

# Second half, run by xvfb-run: start the installed program, wait for the splash window and
# print its geometry and the colour at its middle (clear of the painted title and footer bands).
# A window can be mapped before it has painted, so the colour is read until it is the picture's
# red or the splash has gone; the last colour read is printed either way.
if [ "${1:-}" = --observe-splash ]; then
    scratch=$2 prefix=$3
    start_quillmoth "$prefix/bin/quillmoth"
    window="" seen="" pixel=""
    deadline=$((SECONDS + WAIT_SECONDS))
    while ((SECONDS < deadline)); do
        window=$(xwininfo -root -tree | awk '/ 800x[0-9]+\+/ { print $1, $(NF-1); exit }')
        if [ -n "$window" ]; then
            seen=$window
            pixel=$(import -window "${window%% *}" -crop 1x1+400+200 -depth 8 txt:- 2>/dev/null \
                | tail -n 1) || true
            is_red "$pixel" && break
        elif [ -n "$seen" ]; then
            break # the splash has come and gone
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "quillmoth ended early: $(cat "$scratch/stderr")"
        sleep 0.05
    done
    [ -n "$seen" ] || fail "no splash window 800 pixels wide appeared"
    echo "splash window: $seen"
    echo "$pixel"
    exit 0
fi

cmake=$1 build=$2 fake_ffmpeg=$3
require_tools desktop-file-validate appstreamcli
make_scratch
prefix="$scratch/prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# Only the program and its data are installed: no tests, benches or fakes.
id=com.tarnwick.quillmoth
expected_files="./bin/quillmoth
./bin/quillmoth-convert
./share/applications/$id.desktop
./share/doc/quillmoth/changelog.gz
./share/doc/quillmoth/copyright
./share/icons/hicolor/scalable/apps/$id.svg
./share/man/man1/quillmoth-convert.1.gz
./share/man/man1/quillmoth.1.gz
./share/metainfo/$id.metainfo.xml"
# A splash picture is installed only when the build names one.
installed_files=$(cd "$prefix" && find . -type f -o -type l | LC_ALL=C sort \
    | grep -v '^\./share/quillmoth/splash\.png$')
[ "$installed_files" = "$expected_files" ] \
    || fail "installed files differ from the expected ones:
$(diff <(echo "$expected_files") <(echo "$installed_files"))"
[ -x "$prefix/bin/quillmoth" ] || fail "bin/quillmoth is not installed"
[ -d "$prefix/share/quillmoth" ] || fail "share/quillmoth is not installed"

# The desktop entry opens files and names the icon installed beside it.
desktop="$prefix/share/applications/$id.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "quillmoth %F" ] || fail "the desktop entry runs '$exec_line', not 'quillmoth %F'"
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "the desktop entry runs '$exec_line', not in bin/"
mime_types=";$(sed -n 's/^MimeType=//p' "$desktop")"
for type in audio/mpeg audio/flac audio/x-wav video/mp4 video/x-matroska video/quicktime; do
    [[ $mime_types == *";$type;"* ]] || fail "the desktop entry does not open $type"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] \
    || fail "the desktop entry names the icon '$icon', which is not installed"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || fail "the icon is not an SVG"

# Hints and warnings leave the exit status at 0: only silence is clean.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
echo "desktop-file-validate: no complaints"

# The software-centre entry, checked with the desktop entry and icon it refers to; --strict fails
# on anything above pedantic, informational notes included.
report=$(appstreamcli validate-tree --strict --no-net "$prefix" 2>&1) \
    || fail "appstreamcli: $report"
echo "appstreamcli: $report"

# The languages the desktop metadata speaks: each text of both files in every one of them and in
# no other, so a language dropped, or added to one file and forgotten in the other, fails here.
languages="ar de es fr it ja pt_BR zh_CN"
desktop_languages() {
    sed -n "s/^$1\[\([^]]*\)\]=.\+/\1/p" "$desktop" | LC_ALL=C sort | xargs
}
for key in GenericName Comment Keywords; do
    [ "$(desktop_languages "$key")" = "$languages" ] \
        || fail "the desktop entry has $key in '$(desktop_languages "$key")', not in '$languages'"
done
# A search for an English keyword, such as ffmpeg, finds the program in every language.
IFS=';' read -ra english_keywords <<<"$(sed -n 's/^Keywords=//p' "$desktop")"
for language in $languages; do
    keywords=";$(sed -n "s/^Keywords\[$language\]=//p" "$desktop");"
    for word in "${english_keywords[@]}"; do
        [[ ${keywords,,} == *";${word,,};"* ]] || fail "Keywords[$language] leaves out '$word'"
    done
done
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -q '<summary>' "$metainfo" || fail "the metainfo has no summary in English"
texts='summary\|p\|li\|caption'
metainfo_languages=$({ grep -o "<\($texts\) xml:lang=\"[^\"]*\"" "$metainfo" || true; } \
    | sed 's/.*"\(.*\)"/\1/' | LC_ALL=C sort -u | xargs)
[ "$metainfo_languages" = "$languages" ] \
    || fail "the metainfo is translated into '$metainfo_languages', not '$languages'"
# count_of TEXT: how often TEXT occurs in the metainfo, 0 included (where grep fails)
count_of() {
    { grep -o "$1" "$metainfo" || true; } | wc -l
}
for tag in summary p li caption; do
    english=$(count_of "<$tag>")
    for language in $languages; do
        translated=$(count_of "<$tag xml:lang=\"$language\">")
        ((translated == english)) \
            || fail "the metainfo has $translated <$tag> in $language, against $english in English"
    done
done
echo "translated into: $languages"

# The manual page reads without a formatting warning and documents the options.
manual=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/quillmoth.1.gz" 2>&1) \
    || fail "man cannot read the manual page"
! grep -q 'warning' <<<"$manual" || fail "the manual page has formatting warnings: $manual"
for word in --help --version --new-instance FFmpeg quillmoth_debug.log; do
    grep -q -- "$word" <<<"$manual" || fail "the manual page does not mention $word"
done

manual=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/quillmoth-convert.1.gz" \
    2>&1) || fail "man cannot read quillmoth-convert's manual page"
! grep -q 'warning' <<<"$manual" || fail "quillmoth-convert's manual page has warnings: $manual"
for word in --part --dry-run --json --existing 143; do
    grep -q -- "$word" <<<"$manual" || fail "quillmoth-convert's manual page does not mention $word"
done

# The real ffmpeg draws the picture; the fake one is what the program must find on the PATH.
ffmpeg -v error -f lavfi -i color=c=red:s=800x400,format=rgb24 -frames:v 1 -y \
    "$prefix/share/quillmoth/splash.png"
PATH="$(dirname "$fake_ffmpeg"):$PATH"
export PATH

observation=$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$0" --observe-splash "$scratch" "$prefix")
echo "$observation"

log_file="$scratch/home/quillmoth_debug.log"
[ "$(wc -l <"$log_file")" -eq 7 ] || fail "the start-up log does not have seven lines"
expect_line 2 "Working directory: $scratch/work"
expect_line_end 3 "$prefix/bin/quillmoth"
expect_line_end 4 False
expect_line 5 "FFmpeg path: $fake_ffmpeg"
expect_line 6 "FFmpeg exists: True"
expect_line 7 "FFmpeg executable: True"
grep -q ' 800x400+' <<<"$observation" || fail "the splash is not the 800 x 400 picture"
is_red "$(tail -n 1 <<<"$observation")" \
    || fail "the splash does not show the red picture: $(tail -n 1 <<<"$observation")"
echo "PASS: installed under $prefix; the program found its files in share/quillmoth"
