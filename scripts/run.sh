#!/usr/bin/env bash
# Builds Quillmoth (installing what is missing) and launches it. Without a display it starts
# the program inside a virtual X server and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running Quillmoth under Xvfb (a virtual X server, nothing visible)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/app/quillmoth"
fi
exec "$root/build/app/quillmoth"
