#!/usr/bin/env bash
# Writes the catalogs' template: every text of the game marked for translation in the sources.
# tools/extract_texts.sh OUTPUT.pot [SOURCE_ROOT]
set -euo pipefail
out=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
mapfile -t sources < <(find src/game app -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tr --keyword=tr_n:1,2 --keyword=tr_context:1c,2 \
  --keyword=tr_context_n:1c,2,3 --keyword=tr_context_noop:1c,2 --keyword=tr_noop \
  --add-comments=TRANSLATORS: --sort-by-file --package-name="Casa da Zuli" --msgid-bugs-address="equipe@casadazuli.br" \
  --copyright-holder="Casa da Zuli" --output="$out" "${sources[@]}"
# The launcher entry's name, comment and keywords, and the software centre's texts.
xgettext --language=Desktop --join-existing --output="$out" app/desktop/casa-da-zuli.desktop.in
xgettext --its=/usr/share/gettext/its/metainfo.its --join-existing --output="$out" app/desktop/metainfo.xml.in
