#!/usr/bin/env bash
# Plays home play under Xvfb and captures the screen at each step, to look at the screens by eye:
# the welcome card, the whole house, a room, following the kitten with its bubble, a care action,
# the games menu, help and the pause.
#   tools/capture_home.sh [output-folder] [WIDTHxHEIGHT]
# Needs Xvfb, xdotool and ImageMagick; uses build/release/casa-da-zuli.
set -euo pipefail

OUT=${1:-/tmp/zuli-captures}
SIZE=${2:-1280x800}
W=${SIZE%x*}
H=${SIZE#*x}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=$ROOT/build/release/casa-da-zuli
DISPLAY_NUMBER=:$((80 + RANDOM % 9))
DATA=$(mktemp -d /tmp/zuli-capture-home.XXXX)
mkdir -p "$OUT"

Xvfb "$DISPLAY_NUMBER" -screen 0 "${W}x${H}x24" >/dev/null 2>&1 &
XVFB_PID=$!
GAME_PID=
export DISPLAY=$DISPLAY_NUMBER
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$DATA"
}
trap cleanup EXIT
sleep 1

# Canvas point (design pixels) to window pixel, as the game maps them.
px() { awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
    s = h / 800; if (w / 1280 < s) s = w / 1280;
    printf "%d %d", w / 2 + (x - 640) * s, h / 2 + (y - 400) * s }'; }
tap() { xdotool mousemove $(px "$1" "$2") click 1; sleep "${3:-1}"; }
rest() { xdotool mousemove "$W" "$H"; sleep "${1:-0.5}"; }  # off the buttons: no tooltip in the picture
shot() { import -window root "$OUT/home-$1-${SIZE}.png"; }

HOME=$DATA XDG_DATA_HOME=$DATA "$GAME" &
GAME_PID=$!
sleep 4
window=$(xdotool search --sync --pid "$GAME_PID" | head -1)
xdotool windowmove "$window" 0 0 windowsize "$window" "$W" "$H"
sleep 1
shot welcome
tap 640 535; rest
shot whole-house
tap 1184 306 3; rest       # "Cozinha": the camera goes to the kitchen and Nuvi walks there
shot room
tap 1086 587 2; rest       # follow the kitten
shot follow
tap 347 740 1.5; rest      # "Comidinha"
shot care
tap 932 740; rest          # "Joguinhos"
shot games-menu
xdotool key Escape; sleep 0.5
tap 1184 670; rest         # "Ajuda"
shot help
xdotool key Escape; sleep 0.5
tap 1192 58; rest          # pause
shot pause
echo "captures in $OUT"
