#!/usr/bin/env bash
# Every text the sources mark for translation has a translated, settled entry in each catalog: the
# texts are extracted afresh (as `make pot` does) and each catalog is compared with them.
# catalogs_complete_test.sh SOURCE_DIR SCRATCH.pot
set -euo pipefail
source_dir=$1
pot=$2
bash "$source_dir/tools/extract_texts.sh" "$pot" "$source_dir"
count=$(grep -c '^msgid ' "$pot")
# The header is one of them; a handful of texts means the extraction found the marks.
if (( count < 5 )); then
  echo "FAIL: only $((count - 1)) texts extracted from the sources"; exit 1
fi
status=0
for lang in $(cat "$source_dir/po/LINGUAS"); do
  # msgcmp fails on a text the catalog lacks, leaves untranslated or marks fuzzy.
  if ! msgcmp "$source_dir/po/$lang.po" "$pot"; then
    echo "FAIL: po/$lang.po lacks translations of texts in the sources (run make pot, then translate)"
    status=1
  fi
  if ! msgfmt --check --output-file=/dev/null "$source_dir/po/$lang.po"; then
    echo "FAIL: po/$lang.po does not compile"; status=1
  fi
done
[[ $status -eq 0 ]] && echo "every one of $((count - 1)) texts is translated in: $(tr '\n' ' ' < "$source_dir/po/LINGUAS")"
exit $status
