#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the game with SIGKILL at random moments of play, a few hundred times, and checks after each
# kill that the save it left loads as it stands. Usage: kill_test.sh SOAK_DRIVER SCRATCH_DIR [KILLS]
set -u
driver=$1 dir=$2 kills=${3:-300}
seed=${ZULI_KILL_SEED:-20260105}
echo "kill test: seed $seed, $kills kills"
RANDOM=$seed
rm -rf "$dir"
for ((i = 1; i <= kills; i++)); do
  "$driver" --seed $((seed + i)) --events 100000000 --data "$dir" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 250 + 20)))"
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
  if ! "$driver" --verify "$dir"; then
    echo "kill $i (seed $((seed + i))) left a save that does not load"
    exit 1
  fi
done
echo "kill test: every save loaded after $kills kills"
