#!/usr/bin/env bash
# On a real X display: while the user works in another program, that program rewrites the file
# the editor has open; coming back to the editor offers to read it again, and Yes reads it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${other:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven" "$home/files"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
cd "$home/files"
printf 'mine\r\n' >memo.txt

XDG_CONFIG_HOME=$home "$koraven" memo.txt &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - MEMO\.TXT$')
# A round trip through the clipboard: once the copy is there the editor has handled its own
# activation at start-up, which must not be taken for the user's coming back below.
xdotool key ctrl+a ctrl+c
copied() { [ "$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')" = " 6d 69 6e 65 0d 0a " ]; }
poll_until "the editor to copy its text" copied
xmessage -name other -title 'another program' 'another program' &
other=$!
# xmessage gives no process id to find its window by.
other_window=
other_mapped() { other_window=$(xdotool search --onlyvisible --name '^another program$' 2>/dev/null | head -n 1); [ -n "$other_window" ]; }
poll_until "the other program's window" other_mapped
poll_until "the other program's window to become active" e2e_activate "$other_window"

printf 'theirs, longer\r\n' >memo.txt
# The editor's windows of that caption: the main window, and the question when it is up.
captioned() { xdotool search --all --onlyvisible --pid "$pid" --name '^Koraven - MEMO\.TXT$' 2>/dev/null | wc -l; }
[ "$(captioned)" -eq 1 ] || { echo "asked before the editor was activated"; exit 1; }
asking() { [ "$(captioned)" -eq 2 ]; }
activate_editor_until_asked() { asking || { xdotool windowactivate "$editor" >/dev/null 2>&1 || true; asking; }; }
poll_until "the editor to offer reading the changed file again" activate_editor_until_asked
xdotool key y
answered() { [ "$(captioned)" -eq 1 ]; }
poll_until "the question to close" answered
# The text read again is what a typed ก and Save now write, without another question.
wait_for_window "$pid" '^Koraven - MEMO\.TXT$' >/dev/null
xdotool type d
xdotool key ctrl+s
saved() { [ "$(od -An -tx1 memo.txt | tr -s ' \n' ' ')" = " a1 74 68 65 69 72 73 2c 20 6c 6f 6e 67 65 72 0d 0a " ]; }
poll_until "memo.txt to hold the text read again with the typed character" saved
[ "$(captioned)" -eq 1 ] || { echo "Save asked although the file was the one read"; exit 1; }
echo ok
