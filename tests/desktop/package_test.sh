#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as `make package` does (dpkg-buildpackage on a copy of the sources) and
# checks what it holds: its control fields, every file in its place with root's ownership, a
# dependency for every library the program links to, a hardened program, a manual page that knows
# every switch, in each language, a valid software-centre entry; then unpacks it into a scratch root
# and starts the game there with the menu entry's command from /, as root and as a plain user,
# finding the unpacked files unchanged afterwards; and has lintian look at it.
#   package_test.sh <version> <release date> <source dir>
set -euo pipefail

version=$1 release_date=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"  # the plain user runs the unpacked game from here
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

deb=$(DEB_BUILD_OPTIONS="parallel=$(nproc)" bash "$source/tools/build_package.sh" "$scratch/work" "$scratch/out") ||
  fail "the package could not be built"
[[ $deb == "$scratch/out/casa-da-zuli_${version}_$(dpkg --print-architecture).deb" && -s $deb ]] ||
  fail "no casa-da-zuli_${version}_$(dpkg --print-architecture).deb; made: $(ls "$scratch/out")"
echo "built ${deb##*/} with dpkg-buildpackage"

# The control fields: the package's own summary and description, in English.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == casa-da-zuli ]] || fail "the package is called '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "the package's version is '$(field Version)', the game's $version"
[[ $(field Section) == games ]] || fail "the package's section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "the maintainer '$(field Maintainer)' has no address"
description=$(field Description)
[[ $(head -1 <<<"$description") == "calm 3D virtual-pet game for children and families" ]] ||
  fail "the package's summary is '$(head -1 <<<"$description")'"
(($(wc -l <<<"$description") > 3)) || fail "the package has no long description"
! grep -q '[ãçõêéíóú]' <<<"$description" || fail "the description is not all English: $description"
changelog_day=$(date -u -d "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Date)" +%F)
[[ $changelog_day == "$release_date" ]] ||
  fail "debian/changelog dates the release $changelog_day, the game's CMakeLists.txt $release_date"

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

# Built with the distribution's hardening. Control-flow protection is left out of the check: Debian
# 12's C library start files carry no IBT/SHSTK note, so no program linked here can have one.
hardening-check --nocfprotection "$program" || fail "hardening-check finds a protection missing"

# The files, each in its place, all root's, nothing outside /usr, no second copy of the program, no
# screenshots, and no maintainer scripts: the game leaves nothing behind for one to clean.
listing=$(dpkg-deb -c "$deb")
for f in usr/games/casa-da-zuli usr/share/casa-da-zuli/assets/app_icon.svg \
  usr/share/casa-da-zuli/assets/models/nuvi.glb usr/share/applications/casa-da-zuli.desktop \
  usr/share/icons/hicolor/scalable/apps/casa-da-zuli.svg usr/share/icons/hicolor/256x256/apps/casa-da-zuli.png \
  usr/share/man/man6/casa-da-zuli.6.gz usr/share/doc/casa-da-zuli/copyright \
  usr/share/doc/casa-da-zuli/changelog.gz; do
  grep -q " \./$f$" <<<"$listing" || fail "$f is not in the package"
done
for lang in $(cat "$source/po/LINGUAS"); do
  grep -q " \./usr/share/locale/$lang/LC_MESSAGES/casa-da-zuli.mo$" <<<"$listing" ||
    fail "the $lang catalog is not in the package"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/games/casa-da-zuli$' <<<"$listing" ||
  fail "the program is not root's with mode 755: $(grep games/casa <<<"$listing")"
! grep -v ' root/root ' <<<"$listing" || fail "files in the package that are not root's"
! grep -v ' \./usr/' <<<"$listing" | grep -v ' \./$' || fail "files in the package outside /usr"
[[ ! -e $root/usr/bin ]] || fail "the package also has a usr/bin"
[[ $(ls "$root/usr/share/casa-da-zuli") == assets ]] ||
  fail "usr/share/casa-da-zuli holds more than the assets: $(ls "$root/usr/share/casa-da-zuli")"
! grep -q '\.png$' <<<"$(grep ' \./usr/share/casa-da-zuli/' <<<"$listing")" || fail "the package ships screenshots"
svgs=$(find "$root/usr/share/casa-da-zuli/assets" -maxdepth 1 -name '*.svg' | wc -l)
sources=$(find "$source/assets" -maxdepth 1 -name '*.svg' | wc -l)
((svgs == sources)) || fail "$svgs of the $sources icons are in the package"
dpkg-deb -e "$deb" "$scratch/control"
scripts=$(cd "$scratch/control" && ls | grep -Ev '^(control|md5sums)$' || true)
[[ -z $scripts ]] || fail "the package has maintainer scripts: $scripts"

# The copyright file: debian/copyright as it stands, machine-readable, naming both licences.
cmp -s "$root/usr/share/doc/casa-da-zuli/copyright" "$source/debian/copyright" ||
  fail "the package's copyright file is not debian/copyright"
head -1 "$source/debian/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
for licence in GPL-3+ CC-BY-SA-4.0; do
  grep -q "^License: $licence$" "$source/debian/copyright" || fail "debian/copyright does not name $licence"
done
[[ $(zcat "$root/usr/share/doc/casa-da-zuli/changelog.gz" | head -1) == "casa-da-zuli ($version) "* ]] ||
  fail "the changelog's newest entry is not version $version"

# The manual pages: compressed as Debian wants (best, no name or time in the header), rendered without
# complaint, in section 6, and naming every switch that the program itself lists.
switches=$("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[[ -n $switches ]] || fail "the program's --help lists no switches"
for manual in "$root"/usr/share/man/man6/casa-da-zuli.6.gz "$root"/usr/share/man/*/man6/casa-da-zuli.6.gz; do
  [[ -e $manual ]] || continue
  where=${manual#"$root/"}
  [[ $(od -An -tx1 -j 3 -N 6 "$manual" | tr -d ' \n') == 000000000002 ]] ||
    fail "$where was not compressed with gzip -9n"
  page=$(MANWIDTH=100 man --warnings -E UTF-8 -l "$manual" 2>"$scratch/man.err") || fail "man cannot show $where"
  [[ ! -s $scratch/man.err ]] || fail "man complains about $where: $(cat "$scratch/man.err")"
  head -1 <<<"$page" | grep -q '^CASA-DA-ZULI(6)' || fail "$where is not casa-da-zuli(6): $(head -1 <<<"$page")"
  for s in $switches; do
    grep -qE -- "^ +$s( |\$)" <<<"$page" || fail "$where does not describe $s"
  done
  for f in zuli_save.json zuli_save.json.bak settings.json verificacao; do
    grep -q "casa-da-zuli/$f" <<<"$page" || fail "$where does not say where $f is"
  done
  echo "$where describes $(wc -w <<<"$switches") switches and the player's files"
done

# The software-centre entry: valid, this release, no screenshots named (they are published apart).
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 ]] || fail "the package has ${#metainfo[@]} metainfo files"
appstreamcli validate --pedantic --no-net "${metainfo[0]}" || fail "appstreamcli rejects ${metainfo[0]##*/}"
grep -q "<release version=\"$version\" date=\"$release_date\"" "${metainfo[0]}" ||
  fail "the metainfo has no release $version of $release_date"
grep -q '<content_rating type="oars-1.1"' "${metainfo[0]}" || fail "the metainfo has no content rating"
! grep -q '<screenshot' "${metainfo[0]}" || fail "the metainfo names screenshots"
echo "the metainfo is valid and names no screenshot"

# The menu entry's command, found as the desktop finds it, from /, with nothing of the build around;
# run by root and by a plain user, it changes none of the unpacked files.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/casa-da-zuli.desktop")
answer=$(cd / && PATH=$root/usr/games:/usr/bin:/bin $command --version)
[[ $answer == "Casa da Zuli $version" ]] || fail "'$command --version' printed '$answer'"
snapshot() { (cd "$root" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort); }
before=$(snapshot)
smoke() {
  local home=$1
  shift
  (cd / && env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    PATH="$root/usr/games:/usr/bin:/bin" "$@" xvfb-run -a -s "-screen 0 1280x800x24" $command --smoke-test) \
    >"$home/smoke.out" 2>&1 || fail "the unpacked game's --smoke-test failed: $(cat "$home/smoke.out")"
  grep -q "^PASS V2: " "$home/smoke.out" || fail "no PASS from the unpacked game: $(cat "$home/smoke.out")"
  grep -qx "Arquivos de verificação em $home/cache/casa-da-zuli/verificacao" "$home/smoke.out" ||
    fail "the unpacked game did not write to its cache: $(cat "$home/smoke.out")"
}
mkdir "$scratch/me"
smoke "$scratch/me"
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
  mkdir "$scratch/nobody"
  chown nobody "$scratch/nobody"
  smoke "$scratch/nobody" setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
fi
after=$(snapshot)
[[ $before == "$after" ]] || fail "the game changed its own files: $(diff <(echo "$before") <(echo "$after"))"
echo "the unpacked game passes its smoke test from /, and leaves its files as they were"
answer=$(cd / && env -u LC_ALL -u LC_MESSAGES LANGUAGE=en LANG=en_US.UTF-8 PATH=$root/usr/games:/usr/bin:/bin \
  $command --help | head -n 1)
[[ $answer == "Usage: casa-da-zuli [option]" ]] || fail "the unpacked game's help in English begins '$answer'"
echo "the unpacked game finds its catalogs"

# Errors and warnings fail, pedantic ones included; the informational tags are printed for whoever
# reads the log.
status=0
report=$(lintian --pedantic --fail-on error,warning,pedantic -I "$deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$report" || true
((status == 0)) || fail "lintian finds errors, warnings or pedantic tags (status $status)"
echo "lintian --pedantic: nothing"
