#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two game benchmarks at once: each saves into a folder of its own under TMPDIR, made afresh and
# removed at its end, and a folder that only looks like theirs is left alone.
bench="$1"
tmp="$2/scratch-$$"
rm -rf "$tmp"; mkdir -p "$tmp/zuli-bench-game"
echo "someone else's" > "$tmp/zuli-bench-game/keep"
run() {
  TMPDIR="$tmp" ZULI_BENCH_ONLY=game_still ZULI_BENCH_FRAMES=5 \
    xvfb-run -a -s "-screen 0 1280x800x24" timeout 120 "$bench" > "$tmp/out-$1" 2>&1
  echo $? > "$tmp/status-$1"
}
run 1 & run 2 & wait
fail() { echo "$1"; cat "$tmp"/out-*; rm -rf "$tmp"; exit 1; }
for i in 1 2; do
  [ "$(cat "$tmp/status-$i")" = 0 ] || fail "run $i ended with status $(cat "$tmp/status-$i")"
  grep -q '^game_still: median_ms=' "$tmp/out-$i" || fail "run $i measured nothing"
done
a=$(sed -n 's/^data_folder: //p' "$tmp/out-1"); b=$(sed -n 's/^data_folder: //p' "$tmp/out-2")
case "$a" in "$tmp"/zuli-bench-game-*) ;; *) fail "run 1 used '$a', not a folder of its own in $tmp";; esac
case "$b" in "$tmp"/zuli-bench-game-*) ;; *) fail "run 2 used '$b', not a folder of its own in $tmp";; esac
[ "$a" != "$b" ] || fail "both runs used $a"
[ ! -e "$a" ] && [ ! -e "$b" ] || fail "a scratch folder was left behind"
[ "$(cat "$tmp/zuli-bench-game/keep")" = "someone else's" ] || fail "another folder was touched"
rm -rf "$tmp"
echo "two runs at once, each in its own folder, both removed"
