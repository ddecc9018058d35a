#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package twice from the same sources in two folders of different names and depths, and
# compares the two .debs byte for byte; prints both checksums.
#   tools/reproducible_package.sh <scratch folder>
set -euo pipefail
scratch=$1
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"
first=$(bash "$root/tools/build_package.sh" "$scratch/a" "$scratch/out-a")
second=$(bash "$root/tools/build_package.sh" "$scratch/second/build-b" "$scratch/out-b")
sha256sum "$first" "$second"
if cmp -s "$first" "$second"; then
  echo "the two builds give the same package"
else
  echo "FAIL: the two builds differ" >&2
  if command -v diffoscope >/dev/null; then diffoscope "$first" "$second" >&2 || true; fi
  exit 1
fi
