#!/usr/bin/env bash
# On a real X display: clicks on the on-screen keyboard's picture, plain and with Shift held,
# reach the editor as typed keys and become Thai; the editor's copy holds exactly those bytes.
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
keyboard_found() { keyboard=$(e2e_find_window "$pid" '^キーボード$'); [ -n "$keyboard" ]; }
poll_until "the on-screen keyboard window" keyboard_found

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
echo "ok:$got"
