#!/usr/bin/env bash
# On a real window manager: the on-screen keyboard placed beside the editor stands with its
# frame's bottom edge level with the editor's, shown at start or later from the menu; the place
# "save current settings" writes is its frame's, and the next start puts the frame back there,
# save after save.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
ini="$home/koraven/KORAVEN.INI"
write_ini() {
  printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n%b[TextTransfer]\r\nTransferMode=2\r\n' \
    "$1" >"$ini"
}
start() {
  XDG_CONFIG_HOME=$home "$koraven" &
  pid=$!
  editor=$(wait_for_window "$pid" '^Koraven - ')
}

placed=
# Beside the editor, bottom edges level: the frames' right and bottom edges as the window
# manager drew them.
beside_editor() {
  local kx ky kw kh ex ey ew eh
  read -r kx ky kw kh < <(e2e_frame_of "$keyboard") || return 1
  read -r ex ey ew eh < <(e2e_frame_of "$editor") || return 1
  placed="keyboard frame $kx $ky ${kw}x$kh, editor frame $ex $ey ${ew}x$eh"
  (( kx == ex + ew && ky + kh == ey + eh ))
}
write_ini 'OnScreenKeyboard=YES\r\n'
start
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
poll_until "the keyboard shown at start beside the editor, bottom edges level" beside_editor || { echo "$placed"; exit 1; }
echo "ok at start: $placed"
stop_program "$pid"

write_ini ''
start
xdotool key alt+o
wait_for_menu "$pid"
xdotool key k
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
poll_until "the keyboard shown from the menu beside the editor, bottom edges level" beside_editor || { echo "$placed"; exit 1; }
echo "ok from the menu: $placed"
stop_program "$pid"

# A saved place, the frame at 200, 300 pixels (15 twips each): each start reads the file the
# last one saved.
place='KeyboardPos=3000 4500 5220 1830'
write_ini "OnScreenKeyboard=YES\r\n$place\r\n"
for round in 1 2 3; do
  start
  keyboard=$(wait_for_mapped "$pid" '^キーボード$')
  frame=
  at_saved_place() { frame=$(e2e_frame_of "$keyboard") && [ "${frame% * *}" = "200 300" ]; }
  poll_until "the keyboard's frame at its saved place (round $round)" at_saved_place || { echo "frame: $frame"; exit 1; }
  # The settings were read at start; the place comes back with the save.
  sed -i '/^KeyboardPos=/d' "$ini"
  xdotool key alt+o
  wait_for_menu "$pid"
  xdotool key s
  written=
  saved() { written=$(grep '^KeyboardPos=' "$ini" | tr -d '\r'); [ -n "$written" ]; }
  poll_until "the settings to be saved (round $round)" saved
  [ "$written" = "$place" ] || { echo "round $round saved $written for the frame at $frame"; exit 1; }
  echo "ok round $round: $written"
  stop_program "$pid"
done
