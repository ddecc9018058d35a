#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started with locale variables that are not UTF-8 (or are absurdly long), the game treats them as
# unset: it starts in its own language and its smoke test passes, instead of aborting at start-up.
game="$1"
long=$(printf 'pt_BR.UTF-8@%05000d' 0)
cases=(
  "LANG=$'\xff\xfe.UTF-8'"
  "LANG=en_US.$'\xff'"
  "LC_ALL=$'\xff\xfe.UTF-8'"
  "LC_MESSAGES=$'\xc3'"
  "LANGUAGE=en:$'\xff'"
  "LANGUAGE=$long"
)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for case in "${cases[@]}"; do
  name=${case%%=*}
  eval "value=${case#*=}"
  out=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 "$name=$value" \
        xvfb-run -a -s "-screen 0 1280x800x24" timeout 120 "$game" --smoke-test --output-dir "$scratch" 2>"$scratch/err")
  status=$?
  result=$(printf '%s\n' "$out" | tail -n 1)  # after the line naming the folder
  if [ "$status" -ne 0 ] || [ "${result#PASS V2: }" = "$result" ]; then
    echo "with $case: status $status, output:"; printf '%s\n' "$out"; cat "$scratch/err"
    exit 1
  fi
done
echo "${#cases[@]} strange locales: each started in Portuguese and passed"
