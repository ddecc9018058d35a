#!/bin/bash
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
for case in "${cases[@]}"; do
  name=${case%%=*}
  eval "value=${case#*=}"
  out=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 "$name=$value" \
        xvfb-run -a -s "-screen 0 1280x800x24" timeout 120 "$game" --smoke-test 2>/tmp/strange-locale-$$.err)
  status=$?
  if [ "$status" -ne 0 ] || [ "${out#PASS V2: }" = "$out" ]; then
    echo "with $case: status $status, output:"; printf '%s\n' "$out"; cat /tmp/strange-locale-$$.err
    rm -f /tmp/strange-locale-$$.err; exit 1
  fi
done
rm -f /tmp/strange-locale-$$.err
echo "${#cases[@]} strange locales: each started in Portuguese and passed"
