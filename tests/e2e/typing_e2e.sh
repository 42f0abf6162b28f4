#!/usr/bin/env bash
# On a real X display: keys typed on the US layout become Thai (positional forms included), the
# toggle key switches to Latin, and the text the editor copies to the clipboard is those bytes.
set -euo pipefail
koraven=$1
home=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name 'Koraven - ' | head -n 1)
xdotool windowactivate --sync "$window"
sleep 0.5
xdotool type --delay 40 'dbxbj '
xdotool key F10
xdotool type --delay 40 'Hi'
xdotool key ctrl+a ctrl+c
sleep 0.5
got=$(xclip -o -selection clipboard -t application/x-koraven-bytes | od -An -tx1 | tr -s ' \n' ' ')
want=' a1 d4 bb 81 9b 20 48 69 0d 0a '
[ "$got" = "$want" ] || { echo "clipboard bytes:$got"; echo "expected:       $want"; exit 1; }
text=$(xclip -o -selection clipboard)
[ "$text" = "กิปิ่ Hi" ] || { echo "clipboard text: $text"; exit 1; }
echo "ok:$got"
