#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with dpkg-buildpackage from a copy of the sources in <work folder>, so
# the source tree stays clean and nothing lands beside it; the .deb is then moved to <output folder>.
#   tools/build_package.sh <work folder> <output folder>
# Prints the .deb's path. The copy holds the files git knows (tracked, or new and not ignored), or,
# outside a git checkout, everything but build/.
set -euo pipefail
work=$1 output=$2
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
source=$work/casa-da-zuli-$version
rm -rf "$work"
mkdir -p "$source" "$output"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1" || true' _ {} |
    tar --null -T - -cf -) | tar -C "$source" -xf -
else
  tar -C "$root" --exclude=./build -cf - . | tar -C "$source" -xf -
fi
(cd "$source" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  echo "tools/build_package.sh: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
  exit 1
}
deb=casa-da-zuli_${version}_$(dpkg --print-architecture).deb
mv "$work/$deb" "$output/$deb"
echo "$output/$deb"
