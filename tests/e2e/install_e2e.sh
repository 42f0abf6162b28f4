#!/usr/bin/env bash
# Installing as a desktop program: `cmake --install` of the build into a fresh prefix (with a
# space and Thai in its name) gives bin/koraven, a desktop entry that validates and starts it,
# the input method's component file that starts the installed engine, the printing module it prints with,
# and the icon in every size and as a drawing; the installed program finds its keyboard pictures
# beside itself and its windows carry the class the entry names. The manifest lists every file
# put down, and the uninstall target takes them all away again, and only them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
build=$1
work=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$work"' EXIT
prefix="$work/Koraven ที่ติดตั้ง"

# Someone else's files in the same folders, which the uninstall must leave.
mkdir -p "$prefix/bin" "$prefix/share/applications"
echo other >"$prefix/bin/other-program"
echo other >"$prefix/share/applications/other.desktop"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
manifest=$build/install_manifest.txt
put_down=$(cd / && find "$prefix" \( -type f -o -type l \) ! -name 'other*' | sort)
[ "$put_down" = "$(sort "$manifest")" ] || { echo "the manifest is not what was installed:"; diff <(echo "$put_down") <(sort "$manifest"); exit 1; }
echo "ok the manifest lists every file and link installed"
program=$prefix/bin/koraven
folder=$(dirname "$(readlink -f "$program")")
[ "$folder" = "$prefix/libexec/koraven" ] || { echo "bin/koraven leads to $folder"; exit 1; }
for file in koraven koraven-editor koraven-ime koraven-printing.so help/index.html 101KBD.BMP 106KBD.BMP NECKBD.BMP; do
  [ -s "$folder/$file" ] || { echo "not installed beside the program: $file"; exit 1; }
done
echo "ok bin/koraven leads to the program's folder"

# The input-method daemon starts the installed engine, whatever characters the prefix has.
component=$prefix/share/ibus/component/koraven.xml
[ "$(component_command "$component")" = "$folder/koraven-ime"$'\n'"--ibus" ] ||
  { echo "the component file starts: $(component_command "$component" | tr '\n' ' ')"; exit 1; }
echo "ok the input method's component file names the installed engine"

entry=$prefix/share/applications/koraven.desktop
desktop-file-validate "$entry"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$program\" %f" ] || { echo "unexpected $exec_line"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
for side in 16 22 24 32 48 64 128 256; do
  picture=$prefix/share/icons/hicolor/${side}x${side}/apps/$icon.png
  [ "$(identify -format '%wx%h' "$picture")" = "${side}x${side}" ] || { echo "no ${side}px icon"; exit 1; }
done
# The drawing, as a desktop renders it, is the picture of the same size (compare's status only
# says whether they differ at all).
drawing=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
rsvg-convert -w 64 -h 64 "$drawing" -o "$work/drawn.png"
difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
close=$(difference "$work/drawn.png" "$prefix/share/icons/hicolor/64x64/apps/$icon.png")
awk -v d="$close" 'BEGIN { exit !(d < 0.05) }' || { echo "the scalable icon differs from the 64px one by $close"; exit 1; }
convert "$prefix/share/icons/hicolor/64x64/apps/$icon.png" -flip "$work/flipped.png"
far=$(difference "$work/drawn.png" "$work/flipped.png")
awk -v d="$far" -v c="$close" 'BEGIN { exit !(d > 4 * c) }' || { echo "the comparison cannot tell a flipped icon ($far vs $close)"; exit 1; }
echo "ok the desktop entry validates and its icon comes in every size and as the same drawing"

[ "$(printf '\xa1\xd4' | "$program" --convert to-utf8)" = "กิ" ] || { echo "--convert through the link failed"; exit 1; }

# The installed editor prints with the printing module installed beside it.
printf '\xca\xc7\xd1\xca\xb4\xd5\r\n' >"$work/hello.txt"  # "สวัสดี"
XDG_CONFIG_HOME=$work/print-config "$program" --print-pdf "$work/hello.txt" "$work/hello.pdf" ||
  { echo "--print-pdf through the link failed"; exit 1; }
[[ $(pdftotext -enc UTF-8 "$work/hello.pdf" -) == *"สวัสดี"* ]] || { echo "the installed program printed no Thai"; exit 1; }
echo "ok the installed program prints"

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

# Uninstalled: nothing of ours is left in the prefix, not even an empty folder of our own;
# the other files stay.
stop_program "$pid"
pid=
cmake --build "$build" --target uninstall >"$work/uninstall.log" || { cat "$work/uninstall.log"; exit 1; }
left=$(cd / && find "$prefix" -mindepth 1 \( -type f -o -type l -o -name '*koraven*' \) ! -name 'other*')
[ -z "$left" ] || { echo "left after uninstall:"; echo "$left"; exit 1; }
[ -f "$prefix/bin/other-program" ] && [ -f "$prefix/share/applications/other.desktop" ] ||
  { echo "the uninstall removed someone else's files"; exit 1; }
echo "ok the uninstall takes away all it put down, and only that"
