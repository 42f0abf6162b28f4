#!/usr/bin/env bash
# On a real window manager: the editor minimised with the find window and the on-screen keyboard
# open comes back when the desktop restores it, and so do both tool windows (they hide with it).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n' \
  >"$home/koraven/KORAVEN.INI"
XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
xdotool key ctrl+f
find=$(wait_for_mapped "$pid" '^文字列の検索$')

# The ICCCM state of a window: Normal, Iconic, or nothing once it is withdrawn (hidden).
wm_state() { local s; s=$(xprop -id "$1" WM_STATE 2>/dev/null) || return 0; [[ $s =~ window\ state:\ ([A-Za-z]+) ]] && echo "${BASH_REMATCH[1]}"; }
is_state() { [ "$(wm_state "$1")" = "$2" ]; }
tool_windows_hidden() { [ -z "$(wm_state "$find")" ] && [ -z "$(wm_state "$keyboard")" ]; }

for round in 1 2; do
  xdotool windowminimize "$editor"
  poll_until "the editor to be minimised (round $round)" is_state "$editor" Iconic
  poll_until "the tool windows to hide with the editor (round $round)" tool_windows_hidden
  # What a task bar does to restore a window.
  restore() { is_state "$editor" Normal || xdotool windowactivate "$editor" >/dev/null 2>&1 || true; }
  all_back() { restore; is_state "$editor" Normal && is_state "$find" Normal && is_state "$keyboard" Normal; }
  poll_until "the editor, the find window and the keyboard back on the screen (round $round)" all_back
  # A tool window shown back still minimised would take the editor down again at once.
  poll_until "the editor to be active again (round $round)" e2e_window_is_active "$editor"
  is_state "$editor" Normal || { echo "the editor went back down (round $round)"; exit 1; }
  echo "ok round $round: minimised and restored with both tool windows"
done
