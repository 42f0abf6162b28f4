#!/usr/bin/env bash
# The Debian package as a user meets it: made from the build as scripts/package makes it, named
# koraven_<version>_<arch>.deb, with no lintian tag at any level, depending on the package of
# every library its programs load, stripped, with a manual page that says what --help says, the
# licence as a machine-readable copyright file and valid AppStream data. Unpacked into a folder
# of its own (dpkg-deb -x: the package has no maintainer scripts, so this is all dpkg would do,
# and it needs no root), it starts as its desktop entry starts it and shows its window, its help
# pages and its keyboard picture. Usage: package_e2e.sh BUILD-FOLDER LICENSE-FILE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
build=$1 licence_file=$2
holder=$(sed -n 's/^Copyright (c) //p' "$licence_file")
work=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

manifest_before=$(cat "$build/install_manifest.txt" 2>/dev/null || true)
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
version=$("$build/koraven" --version | sed -n '1s/.* //p')
deb=$work/out/koraven_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"
[ "$(cat "$build/install_manifest.txt" 2>/dev/null || true)" = "$manifest_before" ] ||
  fail "making the package replaced the list of the build's own install"
echo "ok $(basename "$deb") made"

# The sanitizer build leaves out the release build's hardening on purpose; that is no fault of
# the package.
unhardened=()
grep -qx 'KORAVEN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" &&
  unhardened=(--suppress-tags hardening-no-bindnow,hardening-no-fortify-functions)
lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental \
  "${unhardened[@]}" "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian has tags for the package"; }
grep -v '^running with root privileges' "$work/lintian.log" | grep . && fail "lintian said more than it passed"
echo "ok lintian has no tag for the package"

[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')" = "./control ./md5sums " ] ||
  fail "the package has maintainer scripts: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"
root=$work/root
dpkg-deb -x "$deb" "$root"
programs=("$root/usr/libexec/koraven/koraven" "$root/usr/libexec/koraven/koraven-editor" "$root/usr/libexec/koraven/koraven-ime"
          "$root/usr/libexec/koraven/koraven-printing.so")

# Every library a program names is in a package the package depends on.
# owner_of PATH: the package that holds a library (its path may be the /lib of a merged /usr).
owner_of() {
  local name
  for name in "$1" "/usr$1" "$(readlink -f "$1")"; do
    dpkg -S "$name" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
  done
  return 1
}
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/[,|]/ /g') "
for program in "${programs[@]}"; do
  for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    # (ldd gives the dynamic loader, which a program that uses thread-local storage names too,
    # by its path alone.)
    path=$(ldd "$program" | awk -v l="$library" '$1 == l { print $3 } $2 ~ /^\(/ && $1 ~ "/" l "$" { print $1 }')
    owner=$(owner_of "$path") || fail "no package holds $path, which $(basename "$program") loads"
    [[ $depends == *" $owner "* ]] || fail "$(basename "$program") loads $library of $owner, not in Depends:$depends"
  done
  if readelf -S "$program" | grep -Eq '\.(symtab|debug_info|comment)\b'; then
    fail "$(basename "$program") is not stripped"
  fi
done
for need in qt6-qpa-plugins qt6-translations-l10n fonts-thai-tlwg fonts-noto-cjk fonts-symbola; do
  [[ $depends == *" $need "* ]] || fail "Depends lacks $need:$depends"
done
echo "ok it depends on the packages of its libraries, plugin, translations and faces, and is stripped"

# The input-method daemon finds the engine where the package puts it, and names it for the user.
component=$root/usr/share/ibus/component/koraven.xml
[ "$(component_command "$component" | tr '\n' ' ')" = "/usr/libexec/koraven/koraven-ime --ibus " ] ||
  fail "the component file starts: $(component_command "$component" | tr '\n' ' ')"
grep -q '<longname>Thai (Koraven)</longname>' "$component" || fail "the engine is not named Thai (Koraven)"
[[ " $(dpkg-deb -f "$deb" Recommends | sed 's/[,|]/ /g') " == *" ibus "* ]] || fail "the package does not recommend ibus"
echo "ok the input method's component file names the packaged engine"

# The manual page: every word of --help and the copyright of --version, and man has no warning.
page=$root/usr/share/man/man1/koraven.1.gz
MANWIDTH=100 man --warnings --nh --nj -l "$page" >"$work/man.txt" 2>"$work/man.err"
[ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"
words() { tr -s ' \t' '\n\n' | sed 's/‐/-/g; s/^[^[:alnum:]-]*//; s/[^[:alnum:]]*$//' | grep . | sort -u; }
# (The usage lines' own headings become the page's SYNOPSIS.)
missing=$(comm -23 <("$build/koraven" --help | sed 's/^Usage: //; s/^  or: //' | words) <(words <"$work/man.txt"))
[ -z "$missing" ] || fail "the manual page lacks these words of --help: $missing"
grep -qF "Copyright © $holder" "$work/man.txt" || fail "the manual page has no copyright: $(tail -n 5 "$work/man.txt")"
echo "ok the manual page says what --help says"

# The copyright file reads back as the licence the program names.
copyright=$root/usr/share/doc/koraven/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable: $(head -n 1 "$copyright")"
grep -qxF "Copyright: $holder" "$copyright" ||
  fail "the copyright file names another holder"
# paragraph NAME: the text of the second paragraph headed "License: NAME" (the first one names it
# for some files), as plain text.
paragraph() {
  awk -v head="License: $1" '$0 == head { n++; next } n == 2 && !/^ / { exit }
    n == 2 { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' "$copyright"
}
[ "$(paragraph Expat)" = "$(sed -n '/^Permission/,$p' "$licence_file")" ] || fail "the copyright file's licence is not the LICENSE"
# The menus' face compiled into the editor is under the licence of the face it is cut from.
[ "$(paragraph OFL-1.1)" = "$(cat "$(dirname "$licence_file")/resources/fonts/OFL-1.1.txt")" ] ||
  fail "the copyright file lacks the font licence"
echo "ok the copyright file is the licence, machine-readable"

appstreamcli validate-tree --no-net --pedantic "$root" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the AppStream data does not validate"; }
entry=$root/usr/share/applications/koraven.desktop
desktop-file-validate "$entry"
echo "ok the AppStream data and the desktop entry validate"

# Started as the desktop entry starts it, with the file for %f: its command, in the folder the
# package was unpacked into.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "/usr/bin/koraven %f" ] || fail "unexpected Exec=$exec_line"
command=$root${exec_line% %f}
"$command" --help | grep -q -- '--convert' || fail "the installed program has no --help"
mkdir -p "$work/config/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=106\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n' \
  >"$work/config/koraven/KORAVEN.INI"
printf 'memo\r\n' >"$work/memo.txt"
(cd / && XDG_CONFIG_HOME=$work/config exec "$command" "$work/memo.txt") &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - MEMO\.TXT$')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
colours=0
picture_drawn() { colours=$(import -window "$keyboard" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null || echo 0); [ "$colours" -gt 8 ]; }
poll_until "the keyboard picture (colours: $colours)" picture_drawn
echo "ok the installed program shows its window and its keyboard picture"

# F1 in the editor: the help window shows the contents page, whose topics are links (the
# message standing in for a missing page has none).
poll_until "the editor to take F1" e2e_activate "$editor"
xdotool key --window "$editor" F1
help=$(wait_for_mapped "$pid" '^Koraven ヘルプ$')
links=0
links_shown() {
  links=$(import -window "$help" -depth 8 txt:- 2>/dev/null | grep -c ' #0000FF' || true)
  [ "$links" -gt 50 ]
}
poll_until "the help page's links (link-coloured pixels: $links)" links_shown
echo "ok the installed program shows its help pages"
