#!/usr/bin/env bash
# Takes the README's screenshots of the real program under Xvfb with the real FFmpeg:
# docs/splash.png (the splash during its hold), docs/window-start.png (the window as it opens), docs/window-batch.png (a batch running),
# docs/window-done.png (the batch finished), and the window as it opens in German and in Arabic
# (docs/window-start-de.png, docs/window-start-ar.png). Usage: scripts/screenshot.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
binary=$build/app/quillmoth
[ -x "$binary" ] || { echo "no program at $binary; build first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
finish() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# Clips long enough that each takes a couple of seconds to convert.
mkdir -p "$work/clips" "$work/home"
for name in interview-take-1 interview-take-2 river-ambience; do
    ffmpeg -hide_banner -loglevel error -f lavfi -i "sine=frequency=330:duration=900" \
        -y "$work/clips/$name.flac"
done

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

HOME="$work/home" QT_QPA_PLATFORM=xcb "$binary" >/dev/null 2>&1 &
app_pid=$!

# The splash has the window's title too; the window is the one 1100 pixels wide.
find_window() { # title [width]
    for _ in $(seq 400); do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ -z "${2:-}" ] || xdotool getwindowgeometry --shell "$id" | grep -qx "WIDTH=$2"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    echo "window '$1' did not appear" >&2
    return 1
}
wait_gone() { # title
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "window '$1' did not close" >&2
    return 1
}
# Without a window manager the window sits at the origin, and dialogs centre over it.
shoot() { import -window root -crop 1100x850+0+0 +repage "$root/docs/$1"; }

# The splash holds for 5.4 seconds, centred on the 1280x1024 screen.
sleep 2
import -window root -crop 800x600+240+212 +repage "$root/docs/splash.png"

window=$(find_window Quillmoth 1100)
sleep 0.5
shoot window-start.png

# Add the clips: Tab reaches "Add Files"; the dialog takes several quoted paths at once.
xdotool windowfocus --sync "$window" key Tab space
dialog=$(find_window "Select Media Files")
paths=""
for clip in "$work"/clips/*.flac; do paths+="\"$clip\" "; done
xdotool windowfocus --sync "$dialog" type --delay 5 "$paths"
xdotool key Return
wait_gone "Select Media Files"

# Twelve Tabs on is "Browse..." (checked by its dialog opening), past "Files at once" is "Start
# Encoding".
xdotool windowfocus --sync "$window" key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
find_window "Select Output Directory" >/dev/null
xdotool key Escape
wait_gone "Select Output Directory"
xdotool windowfocus --sync "$window" key Tab Tab space

sleep 6 # past the first seconds, so that both progress lines also show a time left
shoot window-batch.png

find_window Complete >/dev/null
sleep 0.5
shoot window-done.png
# The window as it opens in two of its other languages, each a start of its own.
for shot in de_DE:window-start-de.png ar_EG:window-start-ar.png; do
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    wait_gone Quillmoth
    LANGUAGE="" LC_ALL="" LANG="${shot%%:*}.UTF-8" HOME="$work/home" QT_QPA_PLATFORM=xcb \
        "$binary" >/dev/null 2>&1 &
    app_pid=$!
    find_window Quillmoth 1100 >/dev/null
    sleep 0.5
    shoot "${shot#*:}"
done
echo "screenshots in $root/docs: splash.png window-start.png window-batch.png window-done.png" \
    "window-start-de.png window-start-ar.png"
