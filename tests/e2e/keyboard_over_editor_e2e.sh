#!/usr/bin/env bash
# On a real window manager: the on-screen keyboard, shown at start where it was saved over the
# editor, stays above the editor while its clicks make the editor the active window, so every
# click types; it stays with the editor, not above another program's window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${other:-}"; stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
setxkbmap -layout us
# The editor's frame covers 100,100 to 700,500; the keyboard's 200,300 to 548,422.
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\nKeyboardPos=3000 4500 5220 1830\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
over_editor() {
  local kx ky kw kh ex ey ew eh
  read -r kx ky kw kh < <(e2e_frame_of "$keyboard") || return 1
  read -r ex ey ew eh < <(e2e_frame_of "$editor") || return 1
  (( kx > ex && ky > ey && kx + kw < ex + ew && ky + 20 < ey + eh ))
}
poll_until "the keyboard to stand over the editor" over_editor

# The text before the new document's closing line break, copied without moving the caret from
# the start, where each click's ก goes.
got=
text_is() {
  xdotool key ctrl+a ctrl+c ctrl+Home
  got=$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')
  [ "$got" = " $1 0d 0a " ]
}
# The d key: row 2 (pixels 52-73), column 4 from x = 17 in steps of 23.
expected=
for click in 1 2 3 4; do
  xdotool mousemove --window "$keyboard" $(( 17 + 3 * 23 + 11 )) 62 click 1
  expected="${expected:+$expected }a1"
  poll_until "click $click on the d key to type ก" text_is "$expected" || { echo "after click $click:$got"; exit 1; }
  e2e_stacked_above "$keyboard" "$editor" || { echo "after click $click the editor covers the keyboard"; exit 1; }
done
echo "ok four clicks typed:$got"

# Another program's window put over both covers the keyboard too; the editor brought back
# brings the keyboard with it.
xterm -geometry 80x20+150+250 -title koraven-other &
other=$!
other_window=$(wait_for_window "$other" '^koraven-other$')
e2e_stacked_above "$other_window" "$keyboard" || { echo "the keyboard stays above another program"; exit 1; }
poll_until "the editor to become active again" e2e_activate "$editor"
keyboard_on_top() { e2e_stacked_above "$editor" "$other_window" && e2e_stacked_above "$keyboard" "$editor"; }
poll_until "the keyboard to come back above the editor with it" keyboard_on_top
echo "ok the keyboard keeps to the editor"
