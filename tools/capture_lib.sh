# SPDX-License-Identifier: GPL-3.0-or-later
# What the capture scripts share, sourced by them after they set CAPTURE_DISPLAYS (the first of nine
# display numbers to try): the output folder and screen size from the arguments, a private Xvfb
# that goes away with the script (with the game, GAME_PID, and anything `extra_cleanup` removes),
# and the mapping from design-canvas points to screen pixels.
#   $1 output folder (default /tmp/zuli-captures), $2 WIDTHxHEIGHT (default 1280x800)
for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "$(basename "$0"): $tool is missing (Debian: sudo apt-get install xvfb xdotool imagemagick)" >&2
        exit 1
    fi
done
OUT=${1:-/tmp/zuli-captures}
SIZE=${2:-1280x800}
W=${SIZE%x*}
H=${SIZE#*x}
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GAME=$ROOT/build/release/casa-da-zuli
if [ ! -x "$GAME" ]; then
    echo "$(basename "$0"): build the game first (make run, or make build)" >&2
    exit 1
fi
DISPLAY_NUMBER=:$((${CAPTURE_DISPLAYS:-90} + RANDOM % 9))
mkdir -p "$OUT"

Xvfb "$DISPLAY_NUMBER" -screen 0 "${W}x${H}x24" >/dev/null 2>&1 &
XVFB_PID=$!
GAME_PID=
export DISPLAY=$DISPLAY_NUMBER
extra_cleanup() { :; }
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    extra_cleanup
}
trap cleanup EXIT
sleep 1

# Canvas point (design pixels) to window pixel, as the game maps them at a density of 1 (a portrait
# window has a canvas of its own, and its HUD other places: these scripts play the landscape one).
px() { awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
    if (w < h) { s = w / 380; if (h / 680 < s) s = h / 680; if (s > 1.5) s = 1.5 }
    else { s = h / 800; if (w / 1280 < s) s = w / 1280 }
    printf "%d %d", w / 2 + (x - 640) * s, h / 2 + (y - 400) * s }'; }
# A click at a canvas point, then a pause of $3 seconds (default 0.6).
tap() { xdotool mousemove $(px "$1" "$2") click 1; sleep "${3:-0.6}"; }

# Starts the game with these `env` arguments (variables to set or -u to unset), waits for its
# window and fits it to the screen, as a player would.
start_game() {
    env "$@" "$GAME" &
    GAME_PID=$!
    sleep 4
    local window
    window=$(xdotool search --sync --pid "$GAME_PID" | head -1)
    xdotool windowmove "$window" 0 0 windowsize "$window" "$W" "$H"
    sleep 1
}
