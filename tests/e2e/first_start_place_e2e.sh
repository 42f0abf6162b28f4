#!/usr/bin/env bash
# On a real X display: the place the first start writes is the framed window's, so the second
# start opens the window exactly as large as the first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
ini="$home/koraven/KORAVEN.INI"

# The client size of window $1 as "WIDTH HEIGHT", and its frame extents as "LEFT RIGHT TOP BOTTOM".
client_size() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ { sub("x", " ", $2); print $2 }'; }
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' '/=/ { gsub(",", "", $2); print $2 }'; }
mapped_main_window() { window=$(e2e_find_window "$pid" '^Koraven - '); [ -n "$window" ]; }

# True once WindowPos holds the outer size: width and height in the same twips per pixel.
place_is_framed() {
  local extents size
  extents=$(frame_extents "$window")
  [ -n "$extents" ] || return 1
  size=$(client_size "$window")
  grep -q '^WindowPos=' "$ini" 2>/dev/null || return 1
  awk -v pos="$(grep '^WindowPos=' "$ini" | tr -d '\r' | cut -d= -f2)" -v size="$size" -v ext="$extents" 'BEGIN {
    split(pos, p, " "); split(size, s, " "); split(ext, e, " ");
    outerW = s[1] + e[1] + e[2]; outerH = s[2] + e[3] + e[4];
    tpp = p[3] / outerW;
    exit !(e[3] > 0 && (p[4] - tpp * outerH) ^ 2 < tpp ^ 2)
  }'
}

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
poll_until "the first start's main window" mapped_main_window
poll_until "the framed place in KORAVEN.INI" place_is_framed || { cat "$ini"; exit 1; }
first=$(client_size "$window")
stop_program "$pid"

XDG_CONFIG_HOME=$home "$koraven" &
pid=$!
poll_until "the second start's main window" mapped_main_window
same_size() { [ "$(client_size "$window")" = "$first" ]; }
poll_until "the second window to be $first like the first" same_size ||
  { echo "first $first, second $(client_size "$window")"; exit 1; }
echo "ok: $first both times"
