#!/usr/bin/env bash
# On a real X display: what was typed survives kill -9. Two editors each keep a copy of their
# own; the next start offers only the copy of the editor that is gone (never the live one's),
# naming its file and the time it was kept; Yes by the Enter key puts the text back under its
# name, and Save writes it byte for byte.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_lib.sh"
# The offer is read where a screen reader reads it.
atspi_session "$0" "$@"
koraven=$1
home=$(mktemp -d)
state=$XDG_STATE_HOME/koraven
pids=()
stop_all() {
  local p
  for p in "${pids[@]}"; do stop_program "$p"; done
  stop_program "${atspi_bus_pid:-}"
  rm -rf "$home"
}
trap stop_all EXIT
mkdir -p "$home/koraven" "$home/files"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
printf 'first\r\n' >"$home/files/a.txt"
printf 'second\r\n' >"$home/files/b.txt"
cd "$home/files"

hex() { od -An -tx1 "$@" | tr -s ' \n' ' '; }
copies() { find "$state" -maxdepth 1 -name '*.copy' 2>/dev/null | wc -l; }
has_copies() { [ "$(copies)" -eq "$1" ]; }
# The copy whose header names the file.
copy_naming() { grep -l --text "^$1\$" "$state"/*.copy 2>/dev/null | head -n 1; }

# The texts of process $1's message box "Koraven".
message_of() {
  atspi_probe - "$1" <<'PY'
import sys
from atspi_probe import application, find_all, wait_for_object
box = wait_for_object(application(int(sys.argv[1])), 'alert', 'Koraven')
print('\n'.join(label.get_name() for label in find_all(box, 'label')))
PY
}
# The offer of the copy at $2 as process $1 shows it: the file's name and the copy's local time.
expect_offer() {
  local kept text expected
  kept=$(grep -a -m 1 '^kept ' "$2" | cut -d' ' -f2)
  text=$(message_of "$1")
  for expected in "ファイル $3 の保存されていない内容が残っています。" \
                  "$(date -d "@$kept" '+%Y/%m/%d %H:%M') の時点の内容を復元しますか?"; do
    grep -qF "$expected" <<<"$text" || { echo "the offer lacks '$expected': $text"; exit 1; }
  done
}

# start NAME...: an editor on the display; its pid in $started.
start() {
  XDG_CONFIG_HOME=$home "$koraven" "$@" &
  started=$!
  pids+=("$started")
}

# The first editor types Thai, then Latin after the toggle key, at the end of a.txt.
start a.txt
first=$started
wait_for_window "$first" '^Koraven - A\.TXT$' >/dev/null
xdotool key ctrl+End
xdotool type --delay 40 'dbxbj '
xdotool key F10
xdotool type --delay 40 'Hi'
poll_until "the first editor's copy" has_copies 1
first_copy=$(copy_naming "$(pwd -P)/a.txt")
[ -n "$first_copy" ] || { echo "no copy names a.txt"; exit 1; }

start b.txt
second=$started
wait_for_window "$second" '^Koraven - B\.TXT$' >/dev/null
xdotool key ctrl+End
xdotool type --delay 40 'd'
poll_until "a copy for each editor" has_copies 2
second_copy=$(copy_naming "$(pwd -P)/b.txt")
[ -n "$second_copy" ] || { echo "no copy names b.txt"; exit 1; }
second_copy_bytes=$(hex "$second_copy")

kill -9 "$first"
wait "$first" 2>/dev/null || true

# The next start offers the copy the killed editor left, and only that one.
start
third=$started
wait_for_window "$third" '^Koraven$' >/dev/null
expect_offer "$third" "$first_copy" "$(pwd -P)/a.txt"
xdotool key Return
wait_for_window "$third" '^Koraven - A\.TXT$' >/dev/null
xdotool key ctrl+s
want=' 66 69 72 73 74 0d 0a a1 d4 bb d4 e8 20 48 69 '
saved() { [ "$(hex "$home/files/a.txt")" = "$want" ]; }
poll_until "a.txt to hold what was typed before the kill" saved || { echo "a.txt:$(hex "$home/files/a.txt"), expected:$want"; exit 1; }
echo "ok restored and saved:$want"
# Saved, the restored copy is gone; the live editor's copy is as it was.
poll_until "the restored copy to go once saved" has_copies 1
kill -0 "$second" || { echo "the second editor has gone"; exit 1; }
[ "$(hex "$second_copy")" = "$second_copy_bytes" ] || { echo "the live editor's copy was touched"; exit 1; }

# The second editor killed too: its copy comes back in an editor of its own.
kill -9 "$second"
wait "$second" 2>/dev/null || true

# Esc on the offer decides nothing: the copy stays, and the next start offers it again.
start
declined=$started
wait_for_window "$declined" '^Koraven$' >/dev/null
expect_offer "$declined" "$second_copy" "$(pwd -P)/b.txt"
xdotool key Escape
one_window() { [ "$(xdotool search --onlyvisible --pid "$declined" --name '^Koraven$' 2>/dev/null | wc -l)" = 1 ]; }
poll_until "the offer to close on Esc" one_window
xdotool key alt+F4
gone() { ! kill -0 "$1" 2>/dev/null; }
poll_until "the declining editor to close" gone "$declined"
[ "$(hex "$second_copy")" = "$second_copy_bytes" ] || { echo "Esc on the offer lost the copy"; exit 1; }
echo "ok Esc kept the copy"

start
fourth=$started
wait_for_window "$fourth" '^Koraven$' >/dev/null
expect_offer "$fourth" "$second_copy" "$(pwd -P)/b.txt"
xdotool key Return
wait_for_window "$fourth" '^Koraven - B\.TXT$' >/dev/null
xdotool key ctrl+s
want=' 73 65 63 6f 6e 64 0d 0a a1 '
saved() { [ "$(hex "$home/files/b.txt")" = "$want" ]; }
poll_until "b.txt to hold what was typed before the kill" saved || { echo "b.txt:$(hex "$home/files/b.txt"), expected:$want"; exit 1; }
echo "ok second restored and saved:$want"

# Both editors closed: nothing of theirs stays in the folder.
for editor in "$third" "$fourth"; do
  window=$(wait_for_window "$editor" '^Koraven - ')
  xdotool key alt+F4
  gone() { ! kill -0 "$1" 2>/dev/null; }
  poll_until "editor $editor to close" gone "$editor"
done
empty() { [ -z "$(ls -A "$state")" ]; }
poll_until "the recovery folder to be empty" empty || { echo "left in the folder: $(ls -A "$state")"; exit 1; }
echo ok
