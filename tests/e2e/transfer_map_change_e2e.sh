#!/usr/bin/env bash
# A keyboard map that another program changed just before a transfer: the window manager binds
# its own keys again for each change, and a switch key that comes meanwhile is no switch. The
# editor waits until the window manager has caught up, so its Alt+Tab still takes the text into
# the xterm behind it, exactly, and brings the editor back.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/transfer_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${receiver_pid:-}"; rm -rf "$home"' EXIT
transfer_ini "$home" 1 Yes No
printf 'abc def\r\n' >"$home/text.txt"
printf 'abc def\n' >"$home/want.txt"
start_xterm_receiver receiver "$home/got.txt"
wait_for_window "$receiver_pid" '^receiver$' >/dev/null
XDG_CONFIG_HOME=$home "$koraven" "$home/text.txt" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
# The A key's row, written back as it is: a change of the map all the same.
row=$(xmodmap -pke | awk '/^keycode  38 =/ && !n { print; n = 1 }')
# Twenty in a row leave the window manager seconds behind (it binds its keys again for each).
for _ in $(seq 20); do xmodmap -e "$row"; done
xdotool key ctrl+t
poll_until "the text in the xterm" received_is "$home/got.txt" "$home/want.txt" ||
  { echo "the xterm got: $(od -An -c "$home/got.txt"); active: $(xdotool getactivewindow getwindowname 2>/dev/null)" \
      "; the editor's title: $(xdotool getwindowname "$editor" 2>/dev/null)"; exit 1; }
back_in_editor() { e2e_window_is_active "$editor"; }
poll_until "Alt+Tab back to the editor" back_in_editor
echo "ok the transfer switched over and back right after the map changes"
