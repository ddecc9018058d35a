#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows that what the tests find does not depend on how busy the machine is: the whole suite runs with
# every core kept busy beside it, then the capture run at 1, 2 and 8 renderer threads under the same
# load, each compared with the references and byte for byte with a capture run on a quiet machine.
# Usage: tools/steady_check.sh   (after a build; `make steady` builds first). JOBS=N sets ctest's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
game=$build/casa-da-zuli
compare=$build/tests/selfcheck/zuli-capture-compare
jobs=${JOBS:-$(nproc)}
scratch=$(mktemp -d)
load_pids=()
stop_load() {
  ((${#load_pids[@]})) && kill "${load_pids[@]}" 2>/dev/null
  load_pids=()
  return 0
}
trap 'stop_load; rm -rf "$scratch"' EXIT

# One capture run, its pictures kept in $scratch/NAME; prints their checksums' checksum.
capture() {
  local name=$1 threads=$2
  mkdir -p "$scratch/$name"
  env -u LC_ALL -u LC_MESSAGES LANGUAGE=pt_BR LANG=pt_BR.UTF-8 LP_NUM_THREADS="$threads" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$game" --screenshots --output-dir "$scratch/$name" \
    >"$scratch/$name.log" 2>&1
  "$compare" check "$scratch/$name" tests/reference >"$scratch/$name.compare" ||
    { cat "$scratch/$name.compare"; echo "steady check: captures at $threads threads unlike the references"; exit 1; }
  (cd "$scratch/$name" && md5sum -- *.png) >"$scratch/$name.md5"
  md5sum <"$scratch/$name.md5" | cut -d' ' -f1
}

quiet=$(capture quiet "${LP_NUM_THREADS:-$(nproc)}")
echo "steady check: quiet capture run: $quiet"

for ((i = 0; i < $(nproc); i++)); do
  (while :; do :; done) &
  load_pids+=($!)
done
echo "steady check: ${#load_pids[@]} busy loops beside the whole suite (ctest -j $jobs)"
ctest --preset release -j "$jobs" --output-on-failure >"$scratch/suite.log" 2>&1 ||
  { tail -40 "$scratch/suite.log"; echo "steady check: the suite failed under load"; exit 1; }
grep -E '^[0-9]+% tests passed' "$scratch/suite.log"

status=0
for threads in 1 2 8; do
  busy=$(capture "busy-$threads" "$threads")
  if [[ $busy == "$quiet" ]]; then
    echo "steady check: capture run at $threads threads under load: $busy (the same bytes)"
  else
    echo "steady check: capture run at $threads threads under load: $busy DIFFERS from the quiet run"
    diff "$scratch/quiet.md5" "$scratch/busy-$threads.md5" || true
    status=1
  fi
done
stop_load
cat "$scratch/quiet.md5"
exit $status
