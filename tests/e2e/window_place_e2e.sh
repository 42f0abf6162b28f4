#!/usr/bin/env bash
# On a real X display: the window opens where KORAVEN.INI puts it, and "save current settings"
# (typed through the menu's keys) writes back exactly that place, frame included.
set -euo pipefail
koraven=$1
home=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
ini="$home/koraven/KORAVEN.INI"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' >"$ini"

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name 'Koraven - ' | head -n 1)
xdotool windowactivate --sync "$window"
sleep 1
# Options menu, "save current settings"; a busy machine may open the menu late, so try again.
for attempt in 1 2 3; do
  xdotool key Escape alt+o
  sleep 0.5
  xdotool key s
  for _ in $(seq 30); do
    grep -q '^KeyboardPos=' "$ini" && break 2
    sleep 0.1
  done
done
grep -q '^KeyboardPos=' "$ini" || { echo "settings were not saved"; cat "$ini"; exit 1; }
place=$(grep '^WindowPos=' "$ini" | tr -d '\r')
[ "$place" = "WindowPos=1500 1500 9000 6000" ] || { echo "saved $place"; exit 1; }
echo "ok: $place"
