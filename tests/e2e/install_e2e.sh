#!/usr/bin/env bash
# Installing as a desktop program: `cmake --install` of the build into a fresh prefix (with a
# space and Thai in its name) gives bin/koraven, a desktop entry that validates and starts it,
# and the icon in every size; the installed program finds its keyboard pictures beside itself
# and its windows carry the class the entry names.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
build=$1
work=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$work"' EXIT
prefix="$work/Koraven ที่ติดตั้ง"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
program=$prefix/bin/koraven
folder=$(dirname "$(readlink -f "$program")")
[ "$folder" = "$prefix/libexec/koraven" ] || { echo "bin/koraven leads to $folder"; exit 1; }
for file in koraven koraven-editor help/index.html 101KBD.BMP 106KBD.BMP NECKBD.BMP; do
  [ -s "$folder/$file" ] || { echo "not installed beside the program: $file"; exit 1; }
done
echo "ok bin/koraven leads to the program's folder"

entry=$prefix/share/applications/koraven.desktop
desktop-file-validate "$entry"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$program\" %f" ] || { echo "unexpected $exec_line"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
for side in 16 22 24 32 48 64 128 256; do
  picture=$prefix/share/icons/hicolor/${side}x${side}/apps/$icon.png
  [ "$(identify -format '%wx%h' "$picture")" = "${side}x${side}" ] || { echo "no ${side}px icon"; exit 1; }
done
echo "ok the desktop entry validates and its icon comes in every size"

[ "$(printf '\xa1\xd4' | "$program" --convert to-utf8)" = "กิ" ] || { echo "--convert through the link failed"; exit 1; }

mkdir -p "$work/config/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=106\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n' \
  >"$work/config/koraven/KORAVEN.INI"
printf 'memo\r\n' >"$work/memo.txt"
# Started as the entry starts it: its Exec line with the file for %f.
(cd / && XDG_CONFIG_HOME=$work/config exec "$program" "$work/memo.txt") &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - MEMO\.TXT$')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
# A keyboard without its picture is one plain colour.
colours=0
picture_drawn() { colours=$(import -window "$keyboard" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null || echo 0); [ "$colours" -gt 8 ]; }
poll_until "the keyboard picture (colours: $colours)" picture_drawn
echo "ok the installed program finds its keyboard picture"

wm_class=$(xprop -id "$editor" WM_CLASS)
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
case "$wm_class" in *"\"$class\""*) ;; *) echo "the window's class is $wm_class, the entry names $class"; exit 1 ;; esac
# Read whole before looking: grep -q would leave xprop writing into a closed pipe.
has_icon() { local icon; icon=$(xprop -id "$editor" _NET_WM_ICON 2>/dev/null) && [[ $icon == *"Icon (16 x 16)"* ]]; }
poll_until "the window's icon" has_icon
echo "ok the window carries the entry's class and the icon"
