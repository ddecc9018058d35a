#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the game with SIGKILL at random moments of play, a few hundred times, and checks after each
# kill that the save it left loads as it stands. The moment is a number of events drawn from the
# seed: the game kills itself from another thread once they are in, so the time goes into playing,
# not into waiting. Usage: kill_test.sh SOAK_DRIVER SCRATCH_DIR [KILLS]
set -u
driver=$1 dir=$2 kills=${3:-300}
seed=${ZULI_KILL_SEED:-20260105}
echo "kill test: seed $seed, $kills kills"
RANDOM=$seed
rm -rf "$dir"
for ((i = 1; i <= kills; i++)); do
  "$driver" --seed $((seed + i)) --events 100000000 --kill-after $((RANDOM % 600 + 20)) --data "$dir" \
    >/dev/null 2>&1 &
  wait $! 2>/dev/null
  status=$?
  if [ $status -ne 137 ]; then
    echo "kill $i (seed $((seed + i))) ended with status $status instead of being killed"
    exit 1
  fi
  if ! "$driver" --verify "$dir"; then
    echo "kill $i (seed $((seed + i))) left a save that does not load"
    exit 1
  fi
done
echo "kill test: every save loaded after $kills kills"
