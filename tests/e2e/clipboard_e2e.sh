#!/usr/bin/env bash
# On a real X display with xclip as the other program: Thai copied elsewhere as Unicode pastes as
# Thai bytes, what the editor copies reads as Unicode Thai elsewhere, the TIS-620 and Lumaset
# copies and the Lumaset paste by their shortcuts; and the find window's close box only hides it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
stop_xclip() {
  if [ -n "${xclip_pid:-}" ]; then kill "$xclip_pid" 2>/dev/null || true; wait "$xclip_pid" 2>/dev/null || true; fi
  xclip_pid=
}
trap 'stop_xclip; stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"

hex() { od -An -tx1 | tr -s ' \n' ' '; }
# xclip answers every target with its text; only our own copies have bytes that differ from it.
ours() { xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | hex; }
theirs() { xclip -o -selection clipboard 2>/dev/null | hex; }

# offer TEXT: another program holds TEXT on the clipboard, as Unicode only.
offer() {
  stop_xclip
  printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  xclip_pid=$!
  offered() { [ "$(theirs)" = "$(printf '%s' "$1" | hex)" ]; }
  poll_until "xclip to offer '$1'" offered "$1"
}

# expect_clipboard WHAT OUR-BYTES UNICODE-TEXT: the editor's copy has reached the clipboard, with
# exactly those bytes for itself and that text for other programs.
expect_clipboard() {
  local want=" $2 " got text
  copied() { got=$(ours); [ "$got" = "$want" ]; }
  poll_until "the clipboard to hold $2 after $1" copied || { echo "$1: clipboard bytes:$got, expected:$want"; exit 1; }
  text=$(theirs)
  [ "$text" = "$(printf '%s' "$3" | hex)" ] || { echo "$1: text for other programs:$text, expected: $3"; exit 1; }
  echo "ok $1:$got"
}

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')

# Thai from another program pastes as TIS-620 bytes; Copy All gives it back as Unicode Thai.
offer 'ภาษา'
xdotool key ctrl+v
xdotool key F2
expect_clipboard "Unicode Thai pasted, then Copy All" 'c0 d2 c9 d2 0d 0a' $'ภาษา\n'

# Typed in the Thai TrueType set, copied as TIS-620.
xdotool key ctrl+a
xdotool type --delay 40 'xbj'
xdotool key ctrl+a ctrl+i
expect_clipboard "CopyAsTis of ปิ่ (BB 81 9B)" 'bb d4 e8' 'ปิ่'

# ก ข copied as Lumaset code, which other programs get as Latin-1 text.
xdotool key ctrl+a
xdotool type --delay 40 'd -'
xdotool key ctrl+a ctrl+k
expect_clipboard "CopyAsKeymap of ก ข" '64 20 2d' 'd -'

# Lumaset code from another program pasted as Thai bytes.
offer 'dh d'
xdotool key ctrl+a ctrl+e
xdotool key F2
expect_clipboard "PasteKeymap of 'dh d'" 'a1 9c 20 a1' 'ก้ ก'

# The find window: its close box hides it, and it comes back with its search text.
xdotool key ctrl+Home ctrl+f
find=$(wait_for_window "$pid" '文字列の検索')
xdotool type --delay 40 'd'
xdotool key alt+F4
find_is_hidden() { [ -z "$(e2e_find_window "$pid" '文字列の検索')" ]; }
poll_until "the find window to hide on its close box" find_is_hidden
kill -0 "$pid" || { echo "the program ended with the find window's close box"; exit 1; }
poll_until "the editor window to become active again" e2e_activate "$editor"
xdotool key ctrl+f
[ "$(wait_for_window "$pid" '文字列の検索')" = "$find" ] || { echo "the find window was built again"; exit 1; }
# Enter finds ก twice (the search text was kept), Esc closes the window, the copy takes the find.
xdotool key Return Return Escape
poll_until "the find window to hide on Esc" find_is_hidden
poll_until "the editor window to become active again" e2e_activate "$editor"
xdotool key ctrl+c
expect_clipboard "the second ก found and copied" 'a1' 'ก'

# Leaving the editor with the find window open ends the program: only the close box is refused.
stop_program "$pid"
XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
xdotool key ctrl+f
wait_for_window "$pid" '文字列の検索' >/dev/null
poll_until "the editor window to become active again" e2e_activate "$editor"
xdotool key alt+F4
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
poll_until "the program to end when its window closes with the find window open" program_ended
echo "ok the program ends with the find window open"
