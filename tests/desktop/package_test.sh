#!/usr/bin/env bash
# Builds the Debian package from the build, as `make package` does, and checks what it holds: its
# control fields, every file in its place with root's ownership, a dependency for every library the
# program links to, a manual page that knows every switch, a software-centre entry whose screenshots
# are the shipped ones; then unpacks it into a scratch root and starts the game there with the menu
# entry's command from /, and, where lintian is installed, has lintian look at it.
#   package_test.sh <build dir> <version> <release date> <source dir>
set -euo pipefail

build=$1 version=$2 release_date=$3 source=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack could not build the package: $(cat "$scratch/cpack.log")"
deb=$scratch/out/casa-da-zuli_${version}_$(dpkg --print-architecture).deb
[[ -s $deb ]] || fail "no ${deb##*/}; cpack made: $(ls "$scratch/out")"
echo "built ${deb##*/}"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == casa-da-zuli ]] || fail "the package is called '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "the package's version is '$(field Version)'"
[[ $(field Section) == games ]] || fail "the package's section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "the maintainer '$(field Maintainer)' has no address"
description=$(field Description)
[[ $(head -1 <<<"$description") == "$(head -1 "$source/app/package/description.txt")" ]] ||
  fail "the package's summary is '$(head -1 <<<"$description")'"
grep -q '^ \.$' <<<"$description" || fail "the long description has no second (Portuguese) paragraph"
! grep -q '&[a-z]*;' <<<"$description" || fail "the description came out escaped: $description"

# Every library the program asks for comes from a package it depends on.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//; s/:.*//')
root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/casa-da-zuli
[[ -x $program ]] || fail "usr/games/casa-da-zuli is not in the package, or cannot be run"
libraries=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n $libraries ]] || fail "readelf found no libraries the program needs"
for library in $libraries; do
  owners=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/: .*//; s/, /\n/g; s/:.*//' | sort -u) ||
    fail "no installed package holds $library"
  grep -qxFf <(echo "$owners") <<<"$depends" ||
    fail "$library comes from $(echo $owners), which the package does not depend on: $(field Depends)"
done
for runtime in libgl1 fonts-quicksand; do
  grep -qx "$runtime" <<<"$depends" || fail "the package does not depend on $runtime"
done
echo "a dependency for each of the $(wc -w <<<"$libraries") libraries the program links to"

# The files, each in its place, all root's, nothing outside /usr and no second copy of the program.
listing=$(dpkg-deb -c "$deb")
for f in usr/games/casa-da-zuli usr/share/casa-da-zuli/assets/app_icon.svg \
  usr/share/casa-da-zuli/assets/models/nuvi.glb usr/share/applications/casa-da-zuli.desktop \
  usr/share/icons/hicolor/scalable/apps/casa-da-zuli.svg usr/share/icons/hicolor/256x256/apps/casa-da-zuli.png \
  usr/share/man/man6/casa-da-zuli.6.gz usr/share/doc/casa-da-zuli/copyright \
  usr/share/doc/casa-da-zuli/changelog.gz; do
  grep -q " \./$f$" <<<"$listing" || fail "$f is not in the package"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/games/casa-da-zuli$' <<<"$listing" ||
  fail "the program is not root's with mode 755: $(grep games/casa <<<"$listing")"
! grep -v ' root/root ' <<<"$listing" || fail "files in the package that are not root's"
! grep -v ' \./usr/' <<<"$listing" | grep -v ' \./$' || fail "files in the package outside /usr"
[[ ! -e $root/usr/bin ]] || fail "the package also has a usr/bin"
svgs=$(find "$root/usr/share/casa-da-zuli/assets" -maxdepth 1 -name '*.svg' | wc -l)
sources=$(find "$source/assets" -maxdepth 1 -name '*.svg' | wc -l)
((svgs == sources)) || fail "$svgs of the $sources icons are in the package"

# The copyright file in the machine-readable form, and a changelog whose newest entry is this version.
head -1 "$root/usr/share/doc/casa-da-zuli/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
[[ $(zcat "$root/usr/share/doc/casa-da-zuli/changelog.gz" | head -1) == "casa-da-zuli ($version) "* ]] ||
  fail "the changelog's newest entry is not version $version"

# The manual page: compressed as Debian wants (best, no name or time in the header), rendered without
# complaint, in section 6, and naming every switch that the program itself lists.
manual=$root/usr/share/man/man6/casa-da-zuli.6.gz
[[ $(od -An -tx1 -j 3 -N 6 "$manual" | tr -d ' \n') == 000000000002 ]] ||
  fail "the manual page was not compressed with gzip -9n"
page=$(MANWIDTH=100 man --warnings -E UTF-8 -l "$manual" 2>"$scratch/man.err") || fail "man cannot show the page"
[[ ! -s $scratch/man.err ]] || fail "man complains about the page: $(cat "$scratch/man.err")"
head -1 <<<"$page" | grep -q '^CASA-DA-ZULI(6)' || fail "the page is not casa-da-zuli(6): $(head -1 <<<"$page")"
switches=$("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[[ -n $switches ]] || fail "the program's --help lists no switches"
for s in $switches; do
  grep -qE -- "^ +$s( |\$)" <<<"$page" || fail "the manual page does not describe $s"
done
for f in zuli_save.json zuli_save.json.bak settings.json; do
  grep -q "casa-da-zuli/$f" <<<"$page" || fail "the manual page does not say where $f is"
done
echo "the manual page describes $(wc -w <<<"$switches") switches and the player's files"

# The software-centre entry: valid, this release, and its screenshots exactly the shipped images at
# the sizes it states.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 ]] || fail "the package has ${#metainfo[@]} metainfo files"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli rejects ${metainfo[0]##*/}"
grep -q "<release version=\"$version\" date=\"$release_date\"" "${metainfo[0]}" ||
  fail "the metainfo has no release $version of $release_date"
grep -q '<content_rating type="oars-1.1"' "${metainfo[0]}" || fail "the metainfo has no content rating"
shots=$root/usr/share/casa-da-zuli/screenshots
named=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\3 \1 \2|p' \
  "${metainfo[0]}")
(($(wc -l <<<"$named") == 3)) || fail "the metainfo names $(wc -l <<<"$named") screenshots, not three"
while read -r name width height; do
  [[ -s $shots/$name ]] || fail "the metainfo names $name, which the package does not ship"
  size=$(od -An -tu4 --endian=big -j 16 -N 8 "$shots/$name" | xargs)
  [[ $size == "$width $height" ]] || fail "$name is $size, the metainfo says $width $height"
done <<<"$named"
shipped=$(find "$shots" -name '*.png' | wc -l)
((shipped == 3)) || fail "the package ships $shipped screenshots for three named ones"
echo "the metainfo names the three shipped screenshots"

# What dpkg leaves of the game's folder after a self-check run by root: the postrm takes it away on
# removal, and leaves it for an upgrade.
dpkg-deb -e "$deb" "$scratch/control"
[[ -x $scratch/control/postrm ]] || fail "the package has no postrm"
left=$scratch/left/usr/share/casa-da-zuli
mkdir -p "$left/verificacao"
echo png >"$left/verificacao/casa_inteira.png"
DPKG_ROOT=$scratch/left sh "$scratch/control/postrm" upgrade || fail "postrm upgrade failed"
[[ -s $left/verificacao/casa_inteira.png ]] || fail "postrm upgrade removed the verification files"
DPKG_ROOT=$scratch/left sh "$scratch/control/postrm" remove || fail "postrm remove failed"
[[ ! -e $left ]] || fail "postrm remove left $(find "$left")"
echo "postrm takes the self-checks' files with the game"

# The menu entry's command, found as the desktop finds it, from /, with nothing of the build around.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/casa-da-zuli.desktop")
answer=$(cd / && PATH=$root/usr/games:/usr/bin:/bin $command --version)
[[ $answer == "Casa da Zuli $version" ]] || fail "'$command --version' printed '$answer'"
(cd / && PATH=$root/usr/games:/usr/bin:/bin XDG_DATA_HOME=$scratch/data \
  xvfb-run -a -s "-screen 0 1280x800x24" $command --smoke-test) >"$scratch/smoke.out" 2>&1 ||
  fail "the unpacked game's --smoke-test failed: $(cat "$scratch/smoke.out")"
grep -q "^PASS V2: " "$scratch/smoke.out" || fail "no PASS from the unpacked game: $(cat "$scratch/smoke.out")"
echo "the unpacked game passes its smoke test from /"

if command -v lintian >/dev/null; then
  # Errors and warnings fail; the informational tags are printed for whoever reads the log.
  status=0
  report=$(lintian --fail-on error,warning -I "$deb" 2>&1) || status=$?
  grep -v '^running with root privileges' <<<"$report" || true
  ((status == 0)) || fail "lintian finds errors or warnings (status $status)"
  echo "lintian: no errors, no warnings"
else
  echo "lintian is not installed; not run"
fi
