#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game by keys under Xvfb and captures the screen at each step, to look at the focus ring
# as a keyboard or pad player sees it: on Nuvi and on a flower in home play, on a hiding place in
# hide-and-seek, the help card and its parents' corner with the ring on the volume.
#   tools/capture_keys.sh [output-folder] [WIDTHxHEIGHT]
# Needs Xvfb, xdotool and ImageMagick; uses build/release/casa-da-zuli.
set -euo pipefail

CAPTURE_DISPLAYS=60
source "$(dirname "$0")/capture_lib.sh"
DATA=$(mktemp -d /tmp/zuli-capture-keys.XXXX)
extra_cleanup() { rm -rf "$DATA"; }
key() { xdotool key "$1"; sleep "${2:-0.6}"; }
shot() { import -window root "$OUT/keys-$1-${SIZE}.png"; }

start_game HOME="$DATA" XDG_DATA_HOME="$DATA"
key Return 1.5             # "Vamos brincar" has the focus from the start
key Down                   # the first arrow brings the ring to Nuvi
shot ring-nuvi
key Left                   # and on to a flower beside it
shot ring-flower
tap 932 740 1              # "Joguinhos" (a mouse move hides the ring)
key Return 1.5             # the first game, "Cadê o Nuvi?"
xdotool mousemove "$W" "$H"; sleep 0.8   # off the buttons: no tooltip in the picture
key Down                   # the ring on a hiding place
shot ring-hide
key Escape 1
tap 1184 670 1             # "Ajuda"
xdotool mousemove "$W" "$H"; sleep 0.8
shot help
tap 640 624 1              # "Para os adultos"
shot parents
key Left                   # the first arrow shows the ring on the volume
shot parents-ring
echo "captures in $OUT"
