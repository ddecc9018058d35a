#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The capture run (--screenshots, its fixed clock and seed) in windows of other shapes: the same
# screens as the kept references, byte for byte the same from run to run, at each size asked.
#   tools/capture_shapes.sh [output-folder] [WIDTHxHEIGHT ...]   (default 390x844 820x1180)
# Needs Xvfb; uses build/release/casa-da-zuli.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
GAME=$ROOT/build/release/casa-da-zuli
OUT=${1:-/tmp/zuli-shapes}
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(390x844 820x1180)
if [ ! -x "$GAME" ]; then
    echo "$(basename "$0"): build the game first (make build)" >&2
    exit 1
fi
for size in "${SIZES[@]}"; do
    folder=$(mktemp -d /tmp/zuli-shape.XXXX)
    ZULI_WINDOW_SIZE=$size xvfb-run -a -s "-screen 0 2600x2600x24" "$GAME" --screenshots --output-dir "$folder" >/dev/null
    mkdir -p "$OUT/$size"
    cp "$folder"/*.png "$OUT/$size/"
    rm -rf "$folder"
done
echo "captures in $OUT"
