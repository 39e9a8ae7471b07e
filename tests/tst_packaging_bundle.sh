#!/usr/bin/env bash
# Assembles the application bundle's shape with a fake FFmpeg as the bundled one, starts the real
# binary from inside it and checks from the start-up log that it knows itself packaged and takes
# the bundle's Contents/Frameworks/ffmpeg, absolute, over the one on the PATH; and that the
# bundle carries Qt's own translations for the program's languages.
# Usage: tst_packaging_bundle.sh CMAKE BUNDLE_LAYOUT_SCRIPT INFO_PLIST QUILLMOTH FAKE_FFMPEG
#        QT_TRANSLATIONS_DIR LANGUAGES (comma-separated)
set -euo pipefail
cmake=$1 layout_script=$2 info_plist=$3 quillmoth=$4 fake_ffmpeg=$5
qt_translations=$6 languages=$7
source "$(dirname "$0")/tst_packaging_common.sh"
make_scratch

plist_value() {
    grep -A1 "<key>$1</key>" "$info_plist" | sed -n 's:.*<string>\(.*\)</string>.*:\1:p'
}
executable_name=$(plist_value CFBundleExecutable)
[ -n "$executable_name" ] || fail "Info.plist names no CFBundleExecutable"
[ "$(plist_value CFBundleName)" = Quillmoth ] || fail "CFBundleName is not Quillmoth"
[ "$(plist_value CFBundleDisplayName)" = Quillmoth ] || fail "CFBundleDisplayName is not Quillmoth"

# Given through a symbolic link, as a Homebrew ffmpeg would be: the bundle must hold the program.
ln -s "$fake_ffmpeg" "$scratch/ffmpeg-link"
printf 'not a picture, only carried\n' >"$scratch/picture.png"
bundle="$scratch/Quillmoth.app"
"$cmake" -DQUILLMOTH_BUNDLE_DIR="$bundle" -DQUILLMOTH_EXECUTABLE="$quillmoth" \
    -DQUILLMOTH_EXECUTABLE_NAME="$executable_name" -DQUILLMOTH_INFO_PLIST="$info_plist" \
    -DQUILLMOTH_BUNDLED_FFMPEG="$scratch/ffmpeg-link" \
    -DQUILLMOTH_SPLASH_IMAGE="$scratch/picture.png" \
    -DQUILLMOTH_QT_TRANSLATIONS_DIR="$qt_translations" -DQUILLMOTH_LANGUAGES="$languages" \
    -P "$layout_script"

bundled_ffmpeg="$bundle/Contents/Frameworks/ffmpeg"
if [ ! -f "$bundled_ffmpeg" ] || [ -L "$bundled_ffmpeg" ]; then fail "no ffmpeg file in Frameworks"; fi
[ -x "$bundled_ffmpeg" ] || fail "the bundled ffmpeg lost its execute permission"
cmp -s "$bundle/Contents/Resources/splash.png" "$scratch/picture.png" \
    || fail "splash.png is not in Contents/Resources"
cmp -s "$bundle/Contents/Info.plist" "$info_plist" || fail "Info.plist is not in Contents"
# English is the source and needs none; every other language's dialogs come from the bundle.
for language in ${languages//,/ }; do
    [ "$language" = en ] && continue
    cmp -s "$bundle/Contents/Resources/translations/qtbase_$language.qm" \
        "$qt_translations/qtbase_$language.qm" \
        || fail "Qt's $language translation is not in Contents/Resources/translations"
done

# Another ffmpeg along the PATH, which the packaged program must not prefer.
mkdir "$scratch/path"
cp "$fake_ffmpeg" "$scratch/path/ffmpeg"
export PATH="$scratch/path:$PATH"

start_quillmoth "$bundle/Contents/MacOS/$executable_name"
expect_line_end 3 "$bundle/Contents/MacOS/$executable_name"
expect_line_end 4 True
expect_line 5 "FFmpeg path: $bundled_ffmpeg"
expect_line 6 "FFmpeg exists: True"
expect_line 7 "FFmpeg executable: True"
echo "PASS: the bundle's own ffmpeg is used: $bundled_ffmpeg"
