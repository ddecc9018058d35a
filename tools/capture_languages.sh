#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the same screens in each language the game speaks, to look at every translation as a
# player would: the welcome card, home play after a care action, hide-and-seek, the album with some
# progress, the help card and its grown-ups' corner. Each language's pictures go to <folder>/<lang>/.
#   tools/capture_languages.sh [output-folder] [WIDTHxHEIGHT]
# Needs Xvfb, xdotool and ImageMagick; uses build/release/casa-da-zuli.
set -euo pipefail

CAPTURE_DISPLAYS=70
source "$(dirname "$0")/capture_lib.sh"
BASE=$OUT
DATA=$(mktemp -d /tmp/zuli-capture-languages.XXXX)
extra_cleanup() { rm -rf "$DATA"; }
rest() { xdotool mousemove "$W" "$H"; sleep "${1:-0.5}"; }  # off the buttons: no tooltip in the picture
shot() { import -window root "$BASE/$language/$1-${SIZE}.png"; }

for language in $(cat "$(dirname "$0")/../po/LINGUAS"); do
    mkdir -p "$BASE/$language"
    rm -rf "${DATA:?}"/*
    mkdir -p "$DATA/casa-da-zuli"
    printf '%s' '{"version":2,"xp":96,"visited":[0,1,2,3],"stats":{"feed":5,"heart":2,"games":3},
      "badges":["hide","bubbles"],"discoveries":[1,4],"milestones":["explore","feed"],"stars":3}' \
        >"$DATA/casa-da-zuli/zuli_save.json"
    # The desktop asks for the language; nothing else in the environment says otherwise.
    start_game -u LC_ALL -u LC_MESSAGES LANGUAGE="$language" LANG="$language.UTF-8" HOME="$DATA" \
        XDG_DATA_HOME="$DATA"
    shot welcome
    tap 640 535 1; rest    # "Vamos brincar"
    tap 347 740 1.5; rest  # "Comidinha"
    shot home
    tap 932 740 1; rest    # "Joguinhos"
    tap 411 430 1.5; rest  # hide-and-seek
    shot game
    xdotool key Escape; sleep 0.8
    tap 74 516 1; rest     # the album
    shot album
    xdotool key Escape; sleep 0.5
    tap 1184 670 1; rest   # help
    shot help
    tap 640 624 1; rest    # the grown-ups' corner
    shot corner
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
done
echo "captures in $BASE/{pt_BR,en,es}"
