#!/usr/bin/env bash
# On a real X display, a transfer by keystrokes that stops part-way loses nothing. A click on the
# transfer button (where the editor rests the pointer) cancels: the typing stops, there is no
# switch back and nothing is erased. With "erase the original" on, the destination closing, the
# keyboard going to a third window, or a click back in the editor erase only what had gone: the
# rest stays, selected, and one undo brings all of it back. A character no key types stops the
# typing with a message instead of being left out. While the editor waits for the user to click
# the destination, ESC in the find window the user clicked cancels.
# Receivers: xterm and a Qt program, each recording what it gets.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
source "$here/transfer_lib.sh"
koraven=$1 qt_receiver=$2
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${receiver_pid:-}"; stop_program "${bystander_pid:-}"; rm -rf "$home"' EXIT

# The text: numbered lines of Thai and ASCII, long enough that the typing is still going when the
# test steps in.
thai_lines 200 >"$home/text.utf8"
as_document "$home/text.utf8" "$home/text.tis"

# begin NAME RECEIVER: a receiver of kind RECEIVER (xterm or qt) titled receiver-NAME recording
# in $out, the editor on a copy of the text named NAME.txt ($editor; the text as the editor holds
# it, positional forms and all, in $doc), and the transfer started (by Alt+Tab or, when the
# settings say so, by a click on the receiver); returns once the first characters have arrived.
begin() {
  local name=$1
  out="$home/$name.out"
  if [ "$2" = qt ]; then start_qt_receiver "$qt_receiver" "receiver-$name" "$out"; else start_xterm_receiver "receiver-$name" "$out"; fi
  receiver=$(wait_for_window "$receiver_pid" "^receiver-$name\$")
  cp "$home/text.tis" "$home/$name.txt"
  XDG_CONFIG_HOME=$home "$koraven" "$home/$name.txt" &
  pid=$!
  editor=$(wait_for_window "$pid" "^Koraven - ${name^^}\\.TXT\$")
  doc=$home/$name.doc
  editor_copy "$editor" F2 "$doc"
  xdotool mousemove --window "$editor" 200 150 click 1
  xdotool key ctrl+t
  if grep -q 'AutoTransfer=No' "$home/koraven/KORAVEN.INI"; then
    asks() { xdotool getwindowname "$editor" 2>/dev/null | grep -q 'ESC:中止'; }
    poll_until "the editor to ask for the destination ($name)" asks
    # A corner of the receiver that the editor's window does not cover.
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$receiver")"
    xdotool mousemove --window "$receiver" $((WIDTH - 20)) $((HEIGHT - 20)) click 1
  fi
  poll_until "the receiver to get the first characters ($name)" received_at_least "$out" 100
}

finish() {
  stop_program "$pid"
  stop_program "$receiver_pid"
  stop_program "${bystander_pid:-}"
  pid= receiver_pid= bystander_pid=
}

# expect_rest_kept NAME: once the transfer has wound up (the caption back), what reached the
# receiver is the beginning of the text; the editor kept the rest only, selected, and one undo
# gives the whole text back. (No switch back to race with: the destination was clicked.)
expect_rest_kept() {
  local name=$1 rest=$home/$1.rest sent=$home/$1.sent
  wound_up() { xdotool getwindowname "$editor" 2>/dev/null | grep -q "^Koraven - ${name^^}\\.TXT\$"; }
  poll_until "the transfer to wind up ($name)" wound_up
  received_prefix "$out" "$home/text.utf8" || { echo "$name: the receiver got what was not sent"; exit 1; }
  editor_copy "$editor" F2 "$rest"
  local total left
  total=$(stat -c %s "$doc") left=$(stat -c %s "$rest")
  if [ "$left" -eq 0 ] || [ "$left" -ge "$total" ]; then echo "$name: $left of $total bytes left in the editor"; exit 1; fi
  # The editor keeps the end of the text, exactly; the part it erased is the part that went (the
  # same bytes in the file, which has the standard forms a receiver gets).
  tail -c "$left" "$doc" | cmp -s - "$rest" || { echo "$name: the editor's text is not the rest of the text"; exit 1; }
  head -c "$((total - left))" "$home/text.tis" | iconv -f TIS-620 -t UTF-8 | sed 's/\r$//' >"$sent"
  received_prefix "$out" "$sent" || { echo "$name: the receiver got more than the editor erased"; exit 1; }
  # The copy key takes whole cells: a mark the stop left at the front, its consonant gone, is
  # selected but not copied.
  editor_copy "$editor" ctrl+c "$home/$name.selected"
  LC_ALL=C sed '1s/^[\x86-\x9f\xd1\xd4-\xda\xe7-\xee]*//' "$rest" | cmp -s - "$home/$name.selected" ||
    { echo "$name: the rest is not what is selected"; exit 1; }
  e2e_activate "$editor" || true
  xdotool key ctrl+z
  editor_copy "$editor" F2 "$home/$name.undone"
  cmp -s "$doc" "$home/$name.undone" || { echo "$name: undo did not bring the whole text back"; exit 1; }
  echo "ok $name: $((total - left)) of $total bytes went ($(stat -c %s "$out") bytes of UTF-8 arrived), the rest kept and selected"
}

# 1. The click on the transfer button, where the pointer rests, cancels.
transfer_ini "$home" 1 Yes Yes
begin button xterm
# The user clicks where the pointer rests; the receiver in front must not cover it.
xdotool windowraise "$editor" click 1
# Still the active window afterwards (no Alt+Tab back), and the whole text is there.
editor_copy "$editor" F2 "$home/button.after" --in-place
cmp -s "$doc" "$home/button.after" || { echo "button: the cancel erased text"; exit 1; }
arrived=$(stat -c %s "$out")
received_prefix "$out" "$home/text.utf8" || { echo "button: the receiver got what was not sent"; exit 1; }
[ "$arrived" -lt "$(stat -c %s "$home/text.utf8")" ] || { echo "button: all of it went before the click"; exit 1; }
# The typing has stopped: nothing more comes while the editor answers another copy.
editor_copy "$editor" F2 "$home/button.again" --in-place
[ "$(stat -c %s "$out")" -eq "$arrived" ] || { echo "button: the typing went on after the cancel"; exit 1; }
e2e_window_is_active "$editor" || { echo "button: the cancel switched away from the editor"; exit 1; }
echo "ok button: cancelled after $arrived bytes, nothing erased, no switch back"
finish

# 2. The destination (the Qt program) closes while the keys go in. From here on the user clicks
# the destination, so no switch back follows the stop.
transfer_ini "$home" 1 No Yes
begin closed qt
stop_program "$receiver_pid"
receiver_pid=
expect_rest_kept closed
finish

# 3. The keyboard goes to a third window: no more keys go, not there either.
start_xterm_receiver bystander "$home/bystander.out"
bystander_pid=$receiver_pid
bystander=$(wait_for_window "$bystander_pid" '^bystander$')
begin elsewhere xterm
xdotool windowactivate "$bystander"
expect_rest_kept elsewhere
# A key typed as the keyboard moved may land there; never more than that one.
[ "$(stat -c %s "$home/bystander.out")" -le 3 ] || { echo "elsewhere: the keys followed the keyboard"; exit 1; }
finish

# 4. A click back in the editor's text (away from the transfer button) stops the typing.
begin clicked qt
# Left in the text, where the receiver (placed down and right of the editor) does not cover it.
xdotool mousemove --window "$editor" 100 200 click 1
back_in_editor() { e2e_window_is_active "$editor"; }
poll_until "the click to make the editor active" back_in_editor
expect_rest_kept clicked
finish

# 5. A control character in the text: no key types it, so the typing stops there and says so; the
# part before it went and is erased, the rest stays.
printf 'abc\001def\r\n' >"$home/control.tis"
printf 'abc' >"$home/control.want"
begin_short() {
  out="$home/control.out"
  start_xterm_receiver receiver-control "$out"
  receiver=$(wait_for_window "$receiver_pid" '^receiver-control$')
  cp "$home/control.tis" "$home/control.txt"
  XDG_CONFIG_HOME=$home "$koraven" "$home/control.txt" &
  pid=$!
  editor=$(wait_for_window "$pid" '^Koraven - CONTROL\.TXT$')
  xdotool key ctrl+t
  asks() { xdotool getwindowname "$editor" 2>/dev/null | grep -q 'ESC:中止'; }
  poll_until "the editor to ask for the destination (control)" asks
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$receiver")"
  xdotool mousemove --window "$receiver" $((WIDTH - 20)) $((HEIGHT - 20)) click 1
}
begin_short
message=$(wait_for_window "$pid" '^Koraven$')
poll_until "the receiver to get what came before the control character" received_is "$out" "$home/control.want"
poll_until "the message to close on Enter" sh -c "xdotool windowactivate $message >/dev/null 2>&1; xdotool key Return; ! xdotool getwindowname $message >/dev/null 2>&1"
editor_copy "$editor" F2 "$home/control.rest"
printf '\001def\r\n' | cmp -s - "$home/control.rest" || { echo "control: the editor did not keep what did not go"; exit 1; }
echo "ok control: stopped at the control character with a message, the rest kept"
finish

# 6. While the editor waits for the destination, the user clicks its own find window, then ESC.
transfer_ini "$home" 2 No Yes
start_xterm_receiver receiver-find "$home/find.out"
wait_for_window "$receiver_pid" '^receiver-find$' >/dev/null
printf '\xca\xc7\xd1\xca\xb4\xd5\r\n' >"$home/find.txt"
XDG_CONFIG_HOME=$home "$koraven" "$home/find.txt" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - FIND\.TXT$')
editor_copy "$editor" F2 "$home/find.doc"
xdotool key ctrl+f
find=$(wait_for_window "$pid" '文字列の検索')
e2e_activate "$editor" || poll_until "the editor to be active again" e2e_activate "$editor"
xdotool key ctrl+t
asks_for_destination() { xdotool getwindowname "$editor" 2>/dev/null | grep -q 'ESC:中止'; }
asks_no_more() { xdotool getwindowname "$editor" 2>/dev/null | grep -q '^Koraven - FIND\.TXT$'; }
poll_until "the editor to ask for the destination" asks_for_destination
find_active() { e2e_window_is_active "$find" || { xdotool mousemove --window "$find" 20 10 click 1; return 1; }; }
poll_until "the find window to become active on a click" find_active
xdotool key Escape
poll_until "ESC in the find window to cancel the transfer" asks_no_more
editor_copy "$editor" F2 "$home/find.after"
cmp -s "$home/find.doc" "$home/find.after" || { echo "find: the cancel erased text"; exit 1; }
[ ! -s "$home/find.out" ] || { echo "find: the cancelled transfer sent something"; exit 1; }
echo "ok find: ESC in the find window cancelled"
finish
