#!/usr/bin/env bash
# An installed copy whose shared folder cannot be written: the self-checks put their files in the
# player's data folder instead, and say so.
#   installed_copy_test.sh <build dir>
set -euo pipefail

build=$1
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
shared=$prefix/share/casa-da-zuli
[[ -d $shared/assets ]] || fail "the install has no $shared/assets"
chmod -R a-w "$shared"
# Whoever may write anyway (root) still cannot make a folder where a file stands.
if touch "$shared/.probe" 2>/dev/null; then
  rm -f "$shared/.probe"
  chmod u+w "$shared"
  echo "stands in the way" >"$shared/verificacao"
  chmod a-w "$shared"
fi
fallback=$scratch/data/casa-da-zuli/verificacao

run() {
  XDG_DATA_HOME=$scratch/data xvfb-run -a -s "-screen 0 1280x800x24" "$prefix/bin/casa-da-zuli" "$1" \
    >"$scratch/out" 2>"$scratch/err" || echo "status $?" >>"$scratch/err"
  echo "== $1"
  cat "$scratch/out"
  cat "$scratch/err"
}

run --screenshots
grep -qF "$fallback" "$scratch/out" || fail "--screenshots does not say its files went to $fallback"
grep -qx "CAPTURAS V2 OK" "$scratch/out" || fail "--screenshots did not end with CAPTURAS V2 OK"
! grep -q "^status" "$scratch/err" || fail "--screenshots ended with a failure status"
images=$(find "$fallback" -maxdepth 1 -name '*.png' | wc -l)
((images == 14)) || fail "$images of the 14 captures are in $fallback"
[[ ! -d $shared/verificacao ]] || fail "a verification folder was made in the installed copy"

run --smoke-test
grep -qF "$fallback" "$scratch/out" || fail "--smoke-test does not say its files went to $fallback"
grep -q "^PASS V2: " "$scratch/out" || fail "--smoke-test did not pass"
[[ -z $(find "$fallback" -name 'test_v2.json*') ]] || fail "the scratch save was left behind"
# The unattended runs open as asked and leave the player's window settings alone.
[[ ! -e $scratch/data/casa-da-zuli/settings.json ]] || fail "a self-check run wrote the player's settings.json"
echo "the installed copy's checks wrote to $fallback"
