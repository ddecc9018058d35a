#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed copy's self-checks write into the player's cache folder and name it, and leave every
# file of the install as it was, even for root, who could write there; run again as a plain user
# (when the test has root to become one), they pass the same way.
#   installed_copy_test.sh <build dir>
set -euo pipefail

build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"  # the plain user reads the install from here
prefix=$scratch/prefix
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -d $prefix/share/casa-da-zuli/assets ]] || fail "the install has no share/casa-da-zuli/assets"
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort); }
before=$(snapshot)

# run <home> <mode> [command prefix...]: the installed game with its own data and cache in <home>.
run() {
  local home=$1 mode=$2
  shift 2
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" "$@" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$prefix/bin/casa-da-zuli" "$mode" \
    >"$home/out" 2>"$home/err" || echo "status $?" >>"$home/err"
  echo "== $mode${user:+ as $user}"
  cat "$home/out" "$home/err"
}

# check <home>: the three runs, each where it should write.
check() {
  local home=$1
  shift
  local folder=$home/cache/casa-da-zuli/verificacao
  run "$home" --screenshots "$@"
  grep -qx "Arquivos de verificação em $folder" "$home/out" || fail "--screenshots does not name $folder"
  grep -qx "CAPTURAS V2 OK" "$home/out" || fail "--screenshots did not end with CAPTURAS V2 OK"
  ! grep -q "^status" "$home/err" || fail "--screenshots ended with a failure status"
  images=$(find "$folder" -maxdepth 1 -name '*.png' | wc -l)
  ((images == 18)) || fail "$images of the 18 captures are in $folder"

  run "$home" --smoke-test "$@"
  grep -qx "Arquivos de verificação em $folder" "$home/out" || fail "--smoke-test does not name $folder"
  grep -q "^PASS V2: " "$home/out" || fail "--smoke-test did not pass"
  [[ -z $(find "$folder" -name 'test_v2.json*') ]] || fail "the scratch save was left behind"

  run "$home" --ui-test "$@"
  grep -q "^PASS UI V2: " "$home/out" || fail "--ui-test did not pass"
  # The unattended runs open as asked and leave the player's window settings alone.
  [[ ! -e $home/data/casa-da-zuli/settings.json ]] || fail "a self-check run wrote the player's settings.json"
}

mkdir "$scratch/me"
user=
check "$scratch/me"
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
  mkdir "$scratch/nobody"
  chown nobody "$scratch/nobody"
  user=nobody
  check "$scratch/nobody" setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
else
  echo "not root: the run as another user is left out"
fi

after=$(snapshot)
[[ $before == "$after" ]] || fail "the runs changed the install: $(diff <(echo "$before") <(echo "$after"))"
echo "the installed copy's checks wrote only to the cache; the install is unchanged"
