#!/usr/bin/env bash
# The started editor and its menus draw their captions without opening the full Japanese
# interface face; the first dialog opens it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n' \
  >"$home/koraven/KORAVEN.INI"
full_face=$(fc-match --format='%{file}' 'Noto Sans CJK JP:style=Regular')
[ -f "$full_face" ] || { echo "no file for Noto Sans CJK JP: '$full_face'" >&2; exit 1; }
full_face_open() { grep -qF " $full_face" "/proc/$pid/maps"; }

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
wait_for_window "$pid" '^Koraven - ' >/dev/null
full_face_open && { echo "the full face was opened at start" >&2; exit 1; }
xdotool key alt+f
wait_for_menu "$pid"
full_face_open && { echo "the full face was opened for the file menu" >&2; exit 1; }
xdotool key Escape Escape
poll_until "the menu to close" e2e_menu_is_closed "$pid"
xdotool key ctrl+f
wait_for_window "$pid" '文字列の検索' >/dev/null
poll_until "the find window to open the full face" full_face_open
echo "ok the full face opens with the find window"
