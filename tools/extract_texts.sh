#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the catalogs' template. It holds two kinds of text: the game's own, marked for translation
# in the sources and written in Brazilian Portuguese; and what the desktop, the software centres and
# `man` show of it (the launcher entry, the metainfo, the manual page), written in English.
# tools/extract_texts.sh [--only game|outside] OUTPUT.pot [SOURCE_ROOT]
set -euo pipefail
only=
if [[ ${1:-} == --only ]]; then
  only=$2
  shift 2
fi
out=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
# The template names its licence, as every source file does.
spdx() { sed -i '1i # SPDX-License-Identifier: GPL-3.0-or-later' "$out"; }
join=()
if [[ $only != outside ]]; then
  mapfile -t sources < <(find src/game app -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort)
  xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tr --keyword=tr_n:1,2 --keyword=tr_context:1c,2 \
    --keyword=tr_context_n:1c,2,3 --keyword=tr_context_noop:1c,2 --keyword=tr_noop \
    --keyword=own_name_noop:1c,2 --add-comments=TRANSLATORS: --sort-by-file --package-name="Casa da Zuli" \
    --copyright-holder="Equipe da Casa da Zuli" --output="$out" "${sources[@]}"
  join=(--join-existing)
fi
if [[ $only == game ]]; then
  spdx
  exit 0
fi
# The launcher entry's name, comment and keywords, and the software centre's texts.
xgettext --language=Desktop "${join[@]}" --package-name="Casa da Zuli" --output="$out" app/desktop/casa-da-zuli.desktop.in
xgettext --its=/usr/share/gettext/its/metainfo.its --join-existing --output="$out" app/desktop/metainfo.xml.in
# The manual page's paragraphs, as po4a finds them (its build translates the page from the catalogs).
manual=$(mktemp -d)
trap 'rm -rf "$manual"' EXIT
po4a-updatepo --format man --master app/package/casa-da-zuli.6.in --master-charset UTF-8 --po "$manual/man.pot" \
  --package-name "Casa da Zuli" --copyright-holder "Equipe da Casa da Zuli" >/dev/null 2>&1
msgcat --use-first --output-file="$out" "$out" "$manual/man.pot"
spdx
