#!/usr/bin/env bash
# On a real X display: keys typed on the X server's Latin layout (US, then Japanese) become the
# Thai of the configured keyboard type (positional forms included), the toggle key switches to
# Latin, and what the editor copies to the clipboard is exactly those bytes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"

# type_and_copy LAYOUT KEYBOARD-TYPE THAI-KEYS LATIN-KEYS EXPECTED-HEX EXPECTED-TEXT [KEYS]
# KEYS (xdotool key names) are pressed after the Thai keys, before the toggle key.
type_and_copy() {
  setxkbmap -layout "$1"
  printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=%s\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
    "$2" >"$home/koraven/KORAVEN.INI"
  XDG_CONFIG_HOME=$home "$koraven" &
  pid=$!
  wait_for_window "$pid" '^Koraven - ' >/dev/null
  xdotool type --delay 40 "$3"
  [ -z "${7:-}" ] || xdotool key --delay 40 $7
  xdotool key F10
  xdotool type --delay 40 "$4"
  xdotool key ctrl+a ctrl+c
  # The keys are queued; wait until the copy has reached the clipboard.
  local got= text
  copied() {
    got=$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')
    [ "$got" = " $1 " ]
  }
  poll_until "the clipboard to hold $5" copied "$5" || true
  text=$(xclip -o -selection clipboard)
  stop_program "$pid"
  [ "$got" = " $5 " ] || { echo "$1/$2: clipboard bytes:$got, expected: $5"; exit 1; }
  [ "$text" = "$6" ] || { echo "$1/$2: clipboard text: $text, expected: $6"; exit 1; }
  echo "ok $1/$2:$got"
}

type_and_copy us 101 'dbxbj ' 'Hi' 'a1 d4 bb 81 9b 20 48 69 0d 0a' 'กิปิ่ Hi'
# On a JIS keyboard "@" and ":" sit where the Thai layout puts บ and ง.
type_and_copy jp 106 '@:d' '@' 'ba a7 a1 40 0d 0a' 'บงก@'
# A quick Shift+Right lets go of Shift before the arrow: the whole cell ก ิ ่ is still selected,
# and the letter typed next replaces it.
type_and_copy us 101 'dbjxb' 'z' '7a bb 81 0d 0a' 'zปิ' 'Home shift+Right'
