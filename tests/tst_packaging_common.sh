# shellcheck shell=bash
# Shared by the packaging tests: a scratch folder, failure reporting and starting Quillmoth until
# it has written its start-up log (written before the 5.4-second splash hold, so nothing waits
# for the window).

app_pid=""
owned_scratch=""
# A safety net for every wait, never what decides a pass: long enough for a sanitizer build on
# a loaded two-core machine.
WAIT_SECONDS=60
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ -n "$owned_scratch" ]; then
        rm -rf "$owned_scratch"
    fi
}
trap cleanup EXIT

# make_scratch: a fresh folder in $scratch, removed on exit
make_scratch() {
    scratch=$(mktemp -d)
    scratch=$(cd "$scratch" && pwd -P) # the program reports resolved paths
    owned_scratch=$scratch
}

fail() {
    echo "FAIL: $*" >&2
    if [ -f "${log_file:-}" ]; then
        echo "--- start-up log:" >&2
        cat "$log_file" >&2
    fi
    exit 1
}

# require_tools TOOL...: a missing checker fails the test, since a skipped check would pass
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
    done
}

# start_quillmoth EXECUTABLE: runs it in the background with HOME and the working directory in
# the scratch folder; returns once the seven-line start-up log exists.
start_quillmoth() {
    mkdir -p "$scratch/home" "$scratch/work"
    log_file="$scratch/home/quillmoth_debug.log"
    (cd "$scratch/work" && HOME="$scratch/home" exec "$1" >"$scratch/stdout" 2>"$scratch/stderr") &
    app_pid=$!
    local deadline=$((SECONDS + WAIT_SECONDS))
    while ((SECONDS < deadline)); do
        if [ -f "$log_file" ] && [ "$(wc -l <"$log_file")" -ge 7 ]; then
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "$1 ended before writing its log: $(cat "$scratch/stderr")"
        sleep 0.05
    done
    fail "no start-up log from $1 after $WAIT_SECONDS s"
}

# is_red PIXEL: ImageMagick's txt: line for one pixel shows a solid red
is_red() {
    [[ $1 =~ :\ \(([0-9]+),([0-9]+),([0-9]+) ]] \
        && ((BASH_REMATCH[1] >= 240 && BASH_REMATCH[2] <= 15 && BASH_REMATCH[3] <= 15))
}

# log_line N: line N of the start-up log
log_line() {
    sed -n "${1}p" "$log_file"
}

# expect_line N TEXT: line N is exactly TEXT
expect_line() {
    [ "$(log_line "$1")" = "$2" ] || fail "log line $1 is '$(log_line "$1")', expected '$2'"
}

# expect_line_end N TEXT: line N is a label ending in ": " followed by TEXT
expect_line_end() {
    case "$(log_line "$1")" in
        *": $2") ;;
        *) fail "log line $1 is '$(log_line "$1")', expected it to end in ': $2'" ;;
    esac
}
