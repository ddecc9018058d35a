#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text has a translated, settled entry in each catalog that needs it: the game's own texts
# (Brazilian Portuguese) in every catalog but Portuguese, and what the desktop and the software
# centres show (English) in every catalog but English. The texts are extracted afresh, as `make pot`
# does, and each catalog is compared with them.
# catalogs_complete_test.sh SOURCE_DIR SCRATCH_FOLDER
set -euo pipefail
source_dir=$1 scratch=$2
mkdir -p "$scratch"
bash "$source_dir/tools/extract_texts.sh" --only game "$scratch/game.pot" "$source_dir"
bash "$source_dir/tools/extract_texts.sh" --only outside "$scratch/outside.pot" "$source_dir"
game=$(($(grep -c '^msgid ' "$scratch/game.pot") - 1))
outside=$(($(grep -c '^msgid ' "$scratch/outside.pot") - 1))
# A handful of texts of each kind means the extraction found the marks.
if ((game < 5 || outside < 5)); then
  echo "FAIL: only $game of the game's texts and $outside of the desktop's extracted"
  exit 1
fi
status=0
for lang in $(cat "$source_dir/po/LINGUAS"); do
  po=$source_dir/po/$lang.po
  [[ -f $po ]] || { echo "FAIL: po/LINGUAS names $lang, which has no po/$lang.po"; status=1; continue; }
  # msgcmp fails on a text the catalog lacks, leaves untranslated or marks fuzzy.
  if [[ $lang != pt_BR ]] && ! msgcmp "$po" "$scratch/game.pot" 2>"$scratch/err"; then
    head -5 "$scratch/err"
    echo "FAIL: po/$lang.po lacks translations of the game's texts (run make pot, then translate)"
    status=1
  fi
  if [[ $lang != en ]] && ! msgcmp "$po" "$scratch/outside.pot" 2>"$scratch/err"; then
    head -5 "$scratch/err"
    echo "FAIL: po/$lang.po lacks translations of the desktop's texts (run make pot, then translate)"
    status=1
  fi
  if ! msgfmt --check --output-file=/dev/null "$po"; then
    echo "FAIL: po/$lang.po does not compile"
    status=1
  fi
done
((status == 0)) && echo "$game game texts and $outside desktop texts translated in: $(tr '\n' ' ' <"$source_dir/po/LINGUAS")"
exit $status
