#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game into a fresh prefix as a parent would, checks what launchers and software centres
# read with their own validators, then starts the installed program from an unrelated folder and
# waits until it has drawn its window.
#   install_test.sh <build dir> <version>
set -euo pipefail

if [[ ${1:-} == --draw ]]; then
  # Inside xvfb-run: $2 the program, $3 the folder Xvfb keeps its screen in, $4 the working folder.
  program=$2 fbdir=$3 workdir=$4
  screen=$fbdir/Xvfb_screen0
  pixel_bytes=$((1280 * 800 * 4))  # the screen's pixels are the file's last bytes
  cd "$workdir"
  "$program" 2>"$workdir/stderr" &
  pid=$!
  # An empty screen is all zero bytes; the game's pastel frame is hardly any.
  for _ in $(seq 1 120); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      echo "FAIL: the installed game stopped with status $status before drawing:" >&2
      cat "$workdir/stderr" >&2
      exit 1
    fi
    lit=$(tail -c "$pixel_bytes" "$screen" | tr -d '\0' | wc -c)
    if ((lit > pixel_bytes / 2)); then
      echo "the installed game drew its window ($lit of $pixel_bytes screen bytes lit)"
      kill -TERM "$pid"
      # A game that ignores the request to close is stopped for good after a while.
      for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" || true
      exit 0
    fi
    sleep 0.5
  done
  kill -KILL "$pid" 2>/dev/null || true
  echo "FAIL: the installed game ran for a minute without drawing anything" >&2
  exit 1
fi

build=$1 version=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
mkdir -p "$scratch/elsewhere" "$scratch/fb" "$scratch/data"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/casa-da-zuli share/casa-da-zuli/assets/cat.svg share/casa-da-zuli/assets/app_icon.svg \
  share/casa-da-zuli/assets/models/nuvi.glb share/applications/casa-da-zuli.desktop \
  share/icons/hicolor/scalable/apps/casa-da-zuli.svg share/icons/hicolor/256x256/apps/casa-da-zuli.png \
  share/man/man6/casa-da-zuli.6.gz; do
  [[ -s $prefix/$f ]] || fail "$f is not installed"
done
# The screenshots are for the software centres' pages, published apart: they stay in the sources.
[[ ! -e $prefix/share/casa-da-zuli/screenshots ]] || fail "the screenshots are installed"
# What only the Debian package carries stays out of a plain install.
for f in games share/doc share/lintian; do
  [[ ! -e $prefix/$f ]] || fail "$f is installed, though it belongs to the package only"
done
[[ -x $prefix/bin/casa-da-zuli ]] || fail "bin/casa-da-zuli cannot be run"
svgs=$(find "$prefix/share/casa-da-zuli/assets" -maxdepth 1 -name '*.svg' | wc -l)
sources=$(find "$(dirname "$0")/../../assets" -maxdepth 1 -name '*.svg' | wc -l)
((svgs == sources)) || fail "$svgs of the $sources icons are installed"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png=$prefix/share/icons/hicolor/256x256/apps/casa-da-zuli.png
[[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the 256 px icon is no PNG"
size=$(od -An -tu4 --endian=big -j 16 -N 8 "$png" | xargs)
[[ $size == "256 256" ]] || fail "the 256 px icon is $size"

desktop=$prefix/share/applications/casa-da-zuli.desktop
out=$(desktop-file-validate --warn-kde "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate complains: $out"
echo "desktop-file-validate: no complaints"
grep -qx 'Exec=casa-da-zuli' "$desktop" || fail "the launcher does not start casa-da-zuli"
grep -qx 'Icon=casa-da-zuli' "$desktop" || fail "the launcher's icon is not the installed one"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -s ${metainfo[0]} ]] || fail "there is no single metainfo file"
appstreamcli validate --pedantic --no-net "${metainfo[0]}" || fail "appstreamcli rejects ${metainfo[0]##*/}"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo does not name version $version"
grep -q '<launchable type="desktop-id">casa-da-zuli.desktop</launchable>' "${metainfo[0]}" ||
  fail "the metainfo does not point at the launcher"

# The launcher and the software centre speak English where no translation is asked for, and the
# languages of the catalogs; the metainfo names the game's own catalogs.
for lang in $(cat "$source/po/LINGUAS"); do
  [[ -s $prefix/share/locale/$lang/LC_MESSAGES/casa-da-zuli.mo ]] || fail "the $lang catalog is not installed"
  [[ $lang == en ]] && continue
  grep -q "^Comment\[$lang\]=" "$desktop" || fail "the launcher has no $lang comment"
  grep -q "<summary xml:lang=\"$lang\">" "${metainfo[0]}" || fail "the metainfo has no $lang summary"
done
grep -q '<translation type="gettext"[^>]*>casa-da-zuli</translation>' "${metainfo[0]}" ||
  fail "the metainfo does not name its gettext domain"
grep -q '<summary>Look after Nuvi, a kitten in a dolls'"'"' house</summary>' "${metainfo[0]}" ||
  fail "the metainfo's own summary is not the English one"
# What a desktop in each language shows: the key of its locale (language_COUNTRY, then language),
# else the untranslated one.
shown() {
  local key=$1 locale=${2%%.*} value
  for k in "$key[$locale]" "$key[${locale%%_*}]" "$key"; do
    value=$(awk -v k="$k=" 'index($0, k) == 1 { print substr($0, length(k) + 1); exit }' "$desktop")
    [[ -n $value ]] && { echo "$value"; return; }
  done
}
while IFS='|' read -r locale name comment; do
  [[ $(shown Name "$locale") == "$name" ]] || fail "a $locale desktop shows the name '$(shown Name "$locale")'"
  [[ $(shown Comment "$locale") == "$comment" ]] ||
    fail "a $locale desktop shows the comment '$(shown Comment "$locale")', not '$comment'"
done <<'EOF'
en_US.UTF-8|Casa da Zuli|Look after Nuvi, a kitten in a dolls' house
en_GB.UTF-8|Casa da Zuli|Look after Nuvi, a kitten in a dolls' house
es_ES.UTF-8|Casa da Zuli|Cuida de Nuvi, un gatito en una casita de muñecas
es_MX.UTF-8|Casa da Zuli|Cuida de Nuvi, un gatito en una casita de muñecas
pt_BR.UTF-8|Casa da Zuli|Cuide do Nuvi, um gatinho numa casinha de bonecas
EOF
answer=$(cd "$scratch/elsewhere" && env -u LC_ALL -u LC_MESSAGES LANGUAGE=es LANG=es_ES.UTF-8 \
  "$prefix/bin/casa-da-zuli" --help | head -n 1)
[[ $answer == "Uso: casa-da-zuli [opción]" ]] || fail "the installed game's help in Spanish begins '$answer'"
echo "the launcher, the metainfo and the installed game speak English and Spanish"

# From a folder with no assets anywhere above it, so only the prefix can supply them.
answer=$(cd "$scratch/elsewhere" && "$prefix/bin/casa-da-zuli" --version)
[[ $answer == "Casa da Zuli $version" ]] || fail "--version printed '$answer'"

# The player's data goes to the scratch folder, not to the home of whoever runs the tests.
XDG_DATA_HOME=$scratch/data xvfb-run -a -s "-screen 0 1280x800x24 -fbdir $scratch/fb" \
  bash "$0" --draw "$prefix/bin/casa-da-zuli" "$scratch/fb" "$scratch/elsewhere"
