#!/usr/bin/env bash
# On a real X display: the window opens where KORAVEN.INI puts it, and "save current settings"
# (typed through the menu's keys) writes back exactly that place, frame included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
ini="$home/koraven/KORAVEN.INI"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' >"$ini"

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
wait_for_window "$pid" '^Koraven - ' >/dev/null
# Options menu, then its "save current settings" item.
xdotool key alt+o
wait_for_menu "$pid"
xdotool key s
saved() { grep -q '^KeyboardPos=' "$ini"; }
poll_until "the settings to be saved" saved || { cat "$ini"; exit 1; }
place=$(grep '^WindowPos=' "$ini" | tr -d '\r')
[ "$place" = "WindowPos=1500 1500 9000 6000" ] || { echo "saved $place"; exit 1; }
echo "ok: $place"
