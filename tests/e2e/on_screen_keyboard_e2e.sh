#!/usr/bin/env bash
# On a real X display: clicks on the on-screen keyboard's picture, plain and with Shift held,
# reach the editor as typed keys and become Thai; the editor's copy holds exactly those bytes.
# The keyboard's close box only hides it; leaving the editor with the keyboard open ends the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'xdotool keyup shift 2>/dev/null || true; stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
setxkbmap -layout us
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')

# The d key: row 2 (pixels 52-73), column 4 from x = 17 in steps of 23.
x=$(( 17 + 3 * 23 + 11 )) y=62
click_key() {
  xdotool mousemove --window "$keyboard" "$x" "$y"
  xdotool click 1
}
click_key
# A click leaves the keyboard focus with the editor.
e2e_window_is_active "$editor" || { echo "the click took the focus from the editor"; exit 1; }
xdotool keydown shift
click_key
xdotool keyup shift
e2e_window_is_active "$editor" || { echo "the shifted click took the focus from the editor"; exit 1; }

# The clicks' keys are queued in the editor: copy again until the copy holds both.
got=
copied() {
  xdotool key ctrl+a ctrl+c
  got=$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')
  [ "$got" = " a1 af 0d 0a " ]
}
poll_until "the clipboard to hold a1 af 0d 0a" copied || { echo "clipboard bytes:$got, expected: a1 af 0d 0a"; exit 1; }
echo "ok clicks typed:$got"

# The close box is the title bar's last button.
read -r frame_x frame_y width _ < <(e2e_frame_of "$keyboard")
xdotool mousemove $(( frame_x + width - 8 )) $(( frame_y + 10 )) click 1
keyboard_hidden() { [ -z "$(e2e_find_window "$pid" '^キーボード$')" ]; }
poll_until "the keyboard to hide on its close box" keyboard_hidden
kill -0 "$pid" || { echo "the program ended with the keyboard's close box"; exit 1; }
echo "ok the close box hides the keyboard"

stop_program "$pid"
XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
xdotool key alt+F4
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
poll_until "the program to end when its window closes with the keyboard open" program_ended
echo "ok the program ends with the keyboard open"
