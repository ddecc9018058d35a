#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays home play under Xvfb and captures the screen at each step, to look at the screens by eye:
# the welcome card, the whole house, a room, following the kitten with its bubble, a care action,
# the games menu, help and the pause.
#   tools/capture_home.sh [output-folder] [WIDTHxHEIGHT]
# Needs Xvfb, xdotool and ImageMagick; uses build/release/casa-da-zuli.
set -euo pipefail

CAPTURE_DISPLAYS=80
source "$(dirname "$0")/capture_lib.sh"
DATA=$(mktemp -d /tmp/zuli-capture-home.XXXX)
extra_cleanup() { rm -rf "$DATA"; }
rest() { xdotool mousemove "$W" "$H"; sleep "${1:-0.5}"; }  # off the buttons: no tooltip in the picture
shot() { import -window root "$OUT/home-$1-${SIZE}.png"; }

start_game HOME="$DATA" XDG_DATA_HOME="$DATA"
shot welcome
tap 640 535 1; rest
shot whole-house
tap 1184 306 3; rest       # "Cozinha": the camera goes to the kitchen and Nuvi walks there
shot room
tap 1086 587 2; rest       # follow the kitten
shot follow
tap 347 740 1.5; rest      # "Comidinha"
shot care
tap 932 740 1; rest          # "Joguinhos"
shot games-menu
xdotool key Escape; sleep 0.5
tap 1184 670 1; rest         # "Ajuda"
shot help
xdotool key Escape; sleep 0.5
tap 1192 58 1; rest          # pause
shot pause
echo "captures in $OUT"
