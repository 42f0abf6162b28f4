#!/usr/bin/env bash
# On a real X display: while the user works in another program, that program rewrites the file
# the editor has open; coming back to the editor offers to read it again, and Yes reads it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_lib.sh"
# Whether the editor has seen itself left is read where a screen reader reads it.
atspi_session "$0" "$@"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${other:-}"; stop_program "${atspi_bus_pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven" "$home/files"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
cd "$home/files"

# editor_active_is PID yes|no: waits until the editor's main window is (or is not) the active one
# as the editor itself sees it.
editor_active_is() {
  atspi_probe - "$1" "$2" <<'PY'
import sys
from atspi_probe import Atspi, application, find_all, wait_for
app = application(int(sys.argv[1]))
wanted = sys.argv[2] == 'yes'
def seen():
    frames = find_all(app, 'frame', 'Koraven - MEMO.TXT')
    return frames and frames[0].get_state_set().contains(Atspi.StateType.ACTIVE) == wanted
wait_for(f"the editor to see itself {'' if wanted else 'no longer '}the active window", seen)
PY
}

printf 'mine\r\n' >memo.txt

XDG_CONFIG_HOME=$home "$koraven" memo.txt &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - MEMO\.TXT$')
# A round trip through the clipboard: once the copy is there the editor has handled its own
# activation at start-up, which must not be taken for the user's coming back below.
xdotool key ctrl+a ctrl+c
copied() { [ "$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')" = " 6d 69 6e 65 0d 0a " ]; }
poll_until "the editor to copy its text" copied
editor_active_is "$pid" yes
xmessage -name other -title 'another program' 'another program' &
other=$!
# xmessage gives no process id to find its window by.
other_window=
other_mapped() { other_window=$(xdotool search --onlyvisible --name '^another program$' 2>/dev/null | head -n 1); [ -n "$other_window" ]; }
poll_until "the other program's window" other_mapped
poll_until "the other program's window to become active" e2e_activate "$other_window"
# The toolkit reports losing the keyboard a moment after the window manager moved it; coming
# back before that is, to the editor, never having left.
editor_active_is "$pid" no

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
