#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every tracked source and build file the SPDX line that names its licence, at its top (after
# a "#!" line or an XML declaration), in the comment form of its kind; a file that has one already is
# left as it is, so running it again changes nothing. With --check it changes nothing and lists the
# files that lack the line (failing when there is one).
#   tools/spdx_headers.sh [--check] [SOURCE_ROOT]
set -euo pipefail
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

GPL=GPL-3.0-or-later

# The comment that carries the line for `file`, or nothing for a file that takes none (pictures,
# data, documents, licence texts, files whose format has no comments, and lintian overrides, whose
# comment lintian reads as the override's reason).
line_for() {
  case $1 in
  .ci/* | */LINGUAS | LICENSE | LICENSES/* | debian/changelog | debian/copyright | debian/source/* | \
    *.lintian-overrides) ;;
  *.cpp | *.hpp | *.h) echo "// SPDX-License-Identifier: $GPL" ;;
  *CMakeLists.txt | *.cmake | *.sh | *.py | Makefile | */Makefile | tools/setup | debian/rules | debian/tests/*)
    echo "# SPDX-License-Identifier: $GPL" ;;
  debian/control | *.supp | *.po | *.pot | *.desktop.in) echo "# SPDX-License-Identifier: $GPL" ;;
  # What software centres read of the game is under the licence its own metadata_license names.
  *.metainfo.xml.in | */metainfo.xml.in) echo "<!-- SPDX-License-Identifier: CC0-1.0 -->" ;;
  *.[1-9].in) echo ".\\\" SPDX-License-Identifier: $GPL" ;;
  esac
}

missing=()
while IFS= read -r -d '' file; do
  [[ -f $file && ! -L $file ]] || continue
  line=$(line_for "$file")
  [[ -n $line ]] || continue
  head -n 5 "$file" | grep -q 'SPDX-License-Identifier:' && continue
  missing+=("$file")
  ((check)) && continue
  first=$(head -n 1 "$file")
  if [[ $first == '#!'* || $first == '<?xml'* ]]; then
    { printf '%s\n%s\n' "$first" "$line"; tail -n +2 "$file"; } >"$file.spdx"
  else
    { printf '%s\n' "$line"; cat "$file"; } >"$file.spdx"
  fi
  chmod --reference="$file" "$file.spdx"
  mv "$file.spdx" "$file"
done < <(git ls-files -z)

if ((check)); then
  ((${#missing[@]} == 0)) && exit 0
  echo "files without an SPDX line (tools/spdx_headers.sh adds them):"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "tools/spdx_headers.sh: an SPDX line added to ${#missing[@]} files"
