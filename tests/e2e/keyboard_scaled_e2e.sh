#!/usr/bin/env bash
# On a real X display with the program scaled to two device pixels per pixel: the on-screen
# keyboard's window is twice as large on the screen, and clicks at the screen's own pixels meet
# the keys the keyboard's rows give, plain, with Shift held and at the Enter key's last cell.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'xdotool keyup shift 2>/dev/null || true; stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
setxkbmap -layout us
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n' \
  >"$home/koraven/KORAVEN.INI"
XDG_CONFIG_HOME=$home QT_SCALE_FACTOR=2 "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
size=$(xwininfo -id "$keyboard" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')
[ "$size" = 692x202 ] || { echo "the keyboard's window is $size on the screen, not 692x202"; exit 1; }

# A click at (x, y) of the keyboard's client area in its own pixels, at the screen's pixels.
click_at() {
  xdotool mousemove --window "$keyboard" $(( 2 * $1 )) $(( 2 * $2 ))
  xdotool click 1
}
d_x=$(( 17 + 3 * 23 + 11 )) row2_y=62
click_at "$d_x" "$row2_y"
xdotool keydown shift
click_at "$d_x" "$row2_y"
xdotool keyup shift
click_at $(( 17 + 14 * 23 + 3 )) "$row2_y"  # the Enter key's last cell, cut by the window's edge
e2e_window_is_active "$editor" || { echo "the clicks took the focus from the editor"; exit 1; }

got=
copied() {
  xdotool key ctrl+a ctrl+c
  got=$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')
  [ "$got" = " a1 af 0d 0a 0d 0a " ]
}
poll_until "the clipboard to hold a1 af 0d 0a 0d 0a" copied || { echo "clipboard bytes:$got"; exit 1; }
echo "ok clicks at two device pixels per pixel typed:$got"
