#!/usr/bin/env bash
# On a real X display, typing Thai into other programs borrows spare keycodes and gives the keyboard
# map back exactly: `xmodmap -pke` is the same, every keysym of every row, before a transfer, after
# it and after the editor has ended, with xterm and with a Qt program as the destination. Two
# editors on one display, one transferring right after the other, never share a keycode: both
# texts arrive whole. The keycodes an editor killed in the middle of typing left holding Thai are
# given back by the next editor on the display. On a map without a third-level key the spare keycodes
# give two places each: the text still arrives whole and the map comes back exactly.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
source "$here/transfer_lib.sh"
koraven=$1 qt_receiver=$2
home=$(mktemp -d)
editors=()
stop_all() {
  local p
  for p in "${editors[@]}" ${receivers[@]:-}; do stop_program "$p"; done
  rm -rf "$home"
}
receivers=()
trap stop_all EXIT
transfer_ini "$home" 1 Yes No
keymap_snapshot "$home/keymap.before"

# receiver KIND NAME: a receiver of KIND (xterm, qt) titled receiver-NAME recording in $home/NAME.out;
# $receiver is its window.
receiver() {
  if [ "$1" = qt ]; then start_qt_receiver "$qt_receiver" "receiver-$2" "$home/$2.out"; else start_xterm_receiver "receiver-$2" "$home/$2.out"; fi
  receivers+=("$receiver_pid")
  receiver=$(wait_for_window "$receiver_pid" "^receiver-$2\$")
}

# editor NAME LINES [every]: the editor on NAME.txt, LINES lines of Thai and ASCII (see thai_lines); its process id in
# $editor_pid, its window in $editor (active), what its receiver must get in $home/NAME.utf8.
editor() {
  thai_lines "$2" "${3:-}" >"$home/$1.utf8"
  as_document "$home/$1.utf8" "$home/$1.txt"
  XDG_CONFIG_HOME=$home "$koraven" "$home/$1.txt" &
  editor_pid=$!
  editors+=("$editor_pid")
  editor=$(wait_for_window "$editor_pid" "^Koraven - ${1^^}\\.TXT\$")
  xdotool mousemove --window "$editor" 200 150 click 1
}

expect_received() {
  poll_until "receiver-$1 to record the whole text" received_is "$home/$1.out" "$home/$1.utf8" || {
    echo "$1: $(stat -c %s "$home/$1.out") of $(stat -c %s "$home/$1.utf8") bytes arrived"
    exit 1
  }
}

expect_keymap_back() {
  poll_until "the keyboard map to be as it was ($1)" keymap_is "$home/keymap.before" || {
    show_keymap_change "$home/keymap.before"
    exit 1
  }
}

# 1. Into each kind of program, the map comes back once the keys are done and stays so after the
# editor has ended. Every Thai character in every line: every level of the spare keycodes is
# typed with, and their keysyms change in the middle of the keys.
for kind in qt xterm; do
  receiver "$kind" "$kind"
  editor "$kind" 30 every
  xdotool key ctrl+t
  expect_received "$kind"
  expect_keymap_back "after the transfer into $kind"
  close_editor "$editor_pid" "$editor"
  keymap_is "$home/keymap.before" || { show_keymap_change "$home/keymap.before"; echo "$kind: the map changed on the way out"; exit 1; }
  echo "ok $kind: text whole, keyboard map given back exactly"
done

# 2. Two editors: the second transfers while the first still holds its keycodes (they go back a
# moment after its last keys).
receiver xterm first
first_receiver=$receiver
editor first 40
first_editor=$editor first_pid=$editor_pid
receiver qt second
second_receiver=$receiver
editor second 40
second_editor=$editor
# Each editor's Alt+Tab goes back to the window active before it: its own receiver.
poll_until "the first receiver to be active" e2e_activate "$first_receiver"
poll_until "the first editor to be active" e2e_activate "$first_editor"
xdotool key ctrl+t
expect_received first
back_in_first() { e2e_window_is_active "$first_editor"; }
poll_until "the first editor's switch back" back_in_first
poll_until "the second receiver to be active" e2e_activate "$second_receiver"
poll_until "the second editor to be active" e2e_activate "$second_editor"
xdotool key ctrl+t
expect_received second
expect_keymap_back "after two editors"
echo "ok two editors: both texts whole"

# 3. An editor killed while it types leaves Thai on the keycodes it borrowed; the next editor on
# the display gives them back.
receiver xterm killed
editor killed 200
xdotool key ctrl+t
poll_until "the first characters to arrive" received_at_least "$home/killed.out" 100
kill -KILL "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
if keymap_is "$home/keymap.before"; then left=no; else left=yes; fi
editor next 1
expect_keymap_back "after the next editor started"
xprop -root _KORAVEN_BORROWED_KEYCODES | grep -q 'not found' || { echo "killed: the ledger still lists keycodes"; exit 1; }
echo "ok killed: keycodes left holding Thai: $left; given back by the next editor"

# 4. A keyboard map without a third-level key: each spare keycode gives two places only, every
# Thai character still arrives and the map comes back exactly.
xmodmap -pke | awk '$4 == "ISO_Level3_Shift" { print "keycode " $2 " = F13" }' | xmodmap -
keymap_snapshot "$home/keymap.before"
if grep -q ' = ISO_Level3_Shift' "$home/keymap.before"; then echo "the third-level key is still there"; exit 1; fi
receiver xterm two-levels
editor two-levels 10 every
xdotool key ctrl+t
expect_received two-levels
expect_keymap_back "without a third-level key"
echo "ok without a third-level key: text whole, keyboard map given back exactly"
