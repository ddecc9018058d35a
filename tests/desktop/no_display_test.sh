#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no window can be shown, the game says so in one line and ends with status 1,
# self-check switches included, instead of running unseen.
game="$1"
for args in "" "--smoke-test"; do
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" $args 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -q "display"; then
    echo "with '$args': status $status, error output:"; printf '%s\n' "$err"; exit 1
  fi
done
echo "no display: one line, status 1"
