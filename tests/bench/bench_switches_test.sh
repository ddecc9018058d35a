#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each benchmark answers --help with its usage and status 0 at once, without opening a window or
# measuring anything, and refuses a switch it does not know with status 2.
for bench in "$@"; do
  name=$(basename "$bench")
  out=$(env -u DISPLAY timeout 10 "$bench" --help 2>&1)
  status=$?
  first=$(printf '%s\n' "$out" | head -n 1)
  if [ "$status" -ne 0 ] || [[ "$first" != "Usage: $name"* ]]; then
    echo "$name --help: status $status, output:"; printf '%s\n' "$out"; exit 1
  fi
  case "$out" in *"_ms"*|*": median"*) echo "$name --help measured something:"; printf '%s\n' "$out"; exit 1;; esac
  env -u DISPLAY timeout 10 "$bench" --no-such-switch >/dev/null 2>&1
  status=$?
  if [ "$status" -ne 2 ]; then echo "$name --no-such-switch: status $status, not 2"; exit 1; fi
done
echo "$# benchmarks answer --help and refuse unknown switches"
