#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the mini-games, the album and the wardrobe with the mouse and the keyboard under Xvfb and
# captures the screen at each step, to look at the screens by eye.
#   tools/capture_games.sh [output-folder] [WIDTHxHEIGHT]
# Needs Xvfb, xdotool and ImageMagick; uses build/release/casa-da-zuli.
set -euo pipefail

CAPTURE_DISPLAYS=90
source "$(dirname "$0")/capture_lib.sh"
key() { xdotool key "$@"; sleep 0.5; }
shot() { import -window root "$OUT/$1-${SIZE}.png"; }
# Whether the screen is greener than red at a canvas point (a matched pairs card).
greenish_at() {
    import -window root "$OUT/.probe.png"
    local at
    at=$(px "$1" "$2" | tr ' ' ',')
    [ "$(convert "$OUT/.probe.png" -format "%[fx:p{$at}.g > p{$at}.r + 0.03 ? 1 : 0]" info:)" = 1 ]
}

# Whether the celebration's yellow star stands in the middle of the screen.
celebrating() {
    import -window root "$OUT/.probe.png"
    local at
    at=$(px 640 300 | tr ' ' ',')
    [ "$(convert "$OUT/.probe.png" -format "%[fx:p{$at}.r > 0.85 && p{$at}.b < 0.6 ? 1 : 0]" info:)" = 1 ]
}

# Starts the game on a fresh data folder holding `save` (JSON, may be empty) and leaves the welcome.
launch() {
    local save=$1
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null || true
    local data
    data=$(mktemp -d /tmp/zuli-capture-data.XXXX)
    mkdir -p "$data/casa-da-zuli"
    [ -n "$save" ] && printf '%s' "$save" >"$data/casa-da-zuli/zuli_save.json"
    start_game HOME="$data" XDG_DATA_HOME="$data"
    tap 640 535 1  # "Vamos brincar"
}
games_menu() { tap 932 740; }  # "Joguinhos"

# Hide-and-seek: the start, then the paw hint after 8 s, then a closer look with the zoom button.
launch ""
games_menu
shot menu
tap 411 430 1.5
shot hide-start
sleep 8
shot hide-hint
tap 1144 588 1.2  # zoom in
shot hide-hint-closer
key Escape

# Bubbles in progress.
games_menu
tap 640 430 1.2
shot bubbles

# Pairs: turn two cards and look; then play until the celebration, reading the matched cards'
# green from the screen.
launch ""
games_menu
tap 869 430 1
card() { echo "$((388 + 174 * ($1 % 3) + 78)) $((251 + 175 * ($1 / 3) + 77))"; }
matched() { local x y; read -r x y <<<"$(card "$1")"; greenish_at $((x - 70)) "$y"; }
tap $(card 0) 0.2
tap $(card 4) 0.1
shot pairs-look
sleep 1.2
shot pairs
for a in 0 1 2 3 4; do
    celebrating && break
    matched "$a" && continue
    for b in $(seq $((a + 1)) 5); do
        celebrating && break
        matched "$b" && continue
        tap $(card "$a") 0.2
        tap $(card "$b") 1.3
        if matched "$a"; then
            [ -e "$OUT/pairs-matched-${SIZE}.png" ] || shot pairs-matched
            break
        fi
    done
done
sleep 0.3
shot celebration
sleep 2
shot celebration-later
key Tab
key Tab
shot celebration-focus
key Return
sleep 1
shot pairs-again

# Album: empty, then with progress.
launch ""
tap 74 516 1
shot album-empty
launch '{"version":2,"xp":96,"visited":[0,1,2,3],"stats":{"feed":5,"heart":2,"games":3},
  "badges":["hide","bubbles"],"discoveries":[1,4],"milestones":["explore","feed"],"stars":3}'
tap 74 516 1
shot album-progress

# Wardrobe at level 1, then level 5 with a choice made by keyboard and one by mouse.
launch ""
tap 196 516 1
shot wardrobe-level1
launch '{"version":2,"xp":190}'
tap 196 516 1
shot wardrobe-level5
tap 640 438 1  # "Coroa · N4"
shot wardrobe-crown
key Escape

# The kitten in each scarf colour and accessory, close up; the three rug themes on the whole house.
for look in "0 0" "1 0" "2 0" "0 1" "0 2" "2 2"; do
    read -r scarf accessory <<<"$look"
    launch "{\"version\":2,\"xp\":190,\"scarf_color\":$scarf,\"accessory\":$accessory}"
    tap 1086 588 2  # follow the pet
    shot "kitten-scarf$scarf-accessory$accessory"
done
for theme in 0 1 2; do
    launch "{\"version\":2,\"xp\":190,\"theme\":$theme}"
    shot "theme$theme"
done
echo "captures in $OUT"
