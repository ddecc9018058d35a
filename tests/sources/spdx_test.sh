#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx_headers.sh on a small made-up tree: each kind of file gets its line in its own comment
# form and place, what takes none is left alone, and a second run changes nothing. Then every tracked
# source file of the project has its line (when the sources are a git checkout).
#   spdx_test.sh <source dir>
set -euo pipefail
source=$(cd "$1" && pwd)
script=$source/tools/spdx_headers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tree=$scratch/tree
mkdir -p "$tree/src" "$tree/tools" "$tree/app" "$tree/debian/source" "$tree/po" "$tree/assets"
cd "$tree"
git init -q .
printf '#pragma once\nint f();\n' >src/a.hpp
printf '// SPDX-License-Identifier: MIT\nint g() { return 1; }\n' >src/kept.cpp
printf '#!/bin/sh\necho hi\n' >tools/run.sh
chmod 755 tools/run.sh
printf 'project(x)\n' >CMakeLists.txt
printf '<?xml version="1.0"?>\n<component/>\n' >app/metainfo.xml.in
printf '.TH X 6\n' >app/x.6.in
printf 'msgid ""\nmsgstr ""\n' >po/es.po
printf 'es\n' >po/LINGUAS
printf '3.0 (native)\n' >debian/source/format
printf '# why\nx: tag\n' >debian/x.lintian-overrides
printf '<svg/>\n' >assets/icon.svg
printf 'int h();\n' >src/untracked.hpp
git add src/a.hpp src/kept.cpp tools/run.sh CMakeLists.txt app po debian assets
git -c user.name=t -c user.email=t@t commit -qm tree

bash "$script" --check "$tree" >/dev/null && fail "--check passes on files without the line"
bash "$script" "$tree" >/dev/null
# file | expected first lines (\n between them)
while IFS='|' read -r file expected; do
  actual=$(head -n "$(printf '%b\n' "$expected" | wc -l)" "$file")
  [[ $actual == "$(printf '%b' "$expected")" ]] || fail "$file begins '$actual', not '$(printf '%b' "$expected")'"
done <<'CASES'
src/a.hpp|// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once
src/kept.cpp|// SPDX-License-Identifier: MIT\nint g() { return 1; }
tools/run.sh|#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\necho hi
CMakeLists.txt|# SPDX-License-Identifier: GPL-3.0-or-later\nproject(x)
app/metainfo.xml.in|<?xml version="1.0"?>\n<!-- SPDX-License-Identifier: CC0-1.0 -->\n<component/>
app/x.6.in|.\\" SPDX-License-Identifier: GPL-3.0-or-later\n.TH X 6
po/es.po|# SPDX-License-Identifier: GPL-3.0-or-later\nmsgid ""
po/LINGUAS|es
debian/source/format|3.0 (native)
debian/x.lintian-overrides|# why\nx: tag
assets/icon.svg|<svg/>
src/untracked.hpp|int h();
CASES
[[ -x tools/run.sh ]] || fail "the script lost its mode"
changed=$(git status --porcelain | grep -v '^??' | sed 's/^ *[A-Z]* //' | sort | tr '\n' ' ')
[[ $changed == "CMakeLists.txt app/metainfo.xml.in app/x.6.in po/es.po src/a.hpp tools/run.sh " ]] ||
  fail "the script changed: $changed"
git -c user.name=t -c user.email=t@t commit -qam lines
bash "$script" "$tree" >/dev/null
[[ -z $(git status --porcelain | grep -v '^??') ]] || fail "a second run changed $(git status --porcelain)"
bash "$script" --check "$tree" >/dev/null || fail "--check fails after the lines were added"
echo "the script adds each kind of line once, in its place"

if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  bash "$script" --check "$source" || fail "tracked files without an SPDX line; run tools/spdx_headers.sh"
  echo "every tracked source file names its licence"
else
  echo "the sources are no git checkout: their own files are not listed"
fi
