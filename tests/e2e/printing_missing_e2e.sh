#!/usr/bin/env bash
# The editor started from a copy of its programs without the printing module: it starts, Ctrl+P
# says that printing cannot be loaded (one OK button, no PDF offer, no print dialog), and the
# editor goes on: it says so again at the next Ctrl+P, and saves what is typed afterwards.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_lib.sh"
atspi_session "$0" "$@"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${atspi_bus_pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven" "$home/programs"
cp "$(dirname "$koraven")/koraven" "$(dirname "$koraven")/koraven-editor" "$home/programs/"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n' \
  >"$home/koraven/KORAVEN.INI"
printf 'memo\r\n' >"$home/memo.txt"

XDG_CONFIG_HOME=$home CUPS_SERVER=/nonexistent/koraven-e2e-cups.sock "$home/programs/koraven" "$home/memo.txt" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - MEMO\.TXT$')
no_message() { [ -z "$(e2e_find_window "$pid" '^Koraven$')" ]; }
alive() { kill -0 "$pid" 2>/dev/null || { echo "the editor ended" >&2; exit 1; }; }
for attempt in 1 2; do
  xdotool key ctrl+p
  wait_for_window "$pid" '^Koraven$' >/dev/null
  # The message as a screen reader reads it: why, naming the module that is missing, and OK alone.
  atspi_probe - "$pid" "$home/programs/koraven-printing.so" <<'PY'
import sys
from atspi_probe import application, descendants, fail, find_all, wait_for

app = application(int(sys.argv[1]))
module = sys.argv[2]
def message():
    for window in (app.get_child_at_index(i) for i in range(app.get_child_count())):
        if window is not None and window.get_name() == 'Koraven':
            texts = [o.get_name() for o in descendants(window) if o.get_role_name() == 'label']
            if any('印刷機能を読み込めない' in t for t in texts):
                return window, texts
    return None
window, texts = wait_for('the message that printing cannot be loaded', message)
if not any(module in t for t in texts):
    fail(f'the message does not name {module}: {texts}')
buttons = [b.get_name() for b in find_all(window, 'push button')]
if len(buttons) != 1:
    fail(f'the message offers {buttons}, expected one button')
PY
  xdotool key Return  # the one button
  poll_until "the message to close" no_message
  alive
  wait_for_window "$pid" '^Koraven - MEMO\.TXT$' >/dev/null
  [ -z "$(e2e_find_window "$pid" '^印刷$')" ] || { echo "a print dialog opened" >&2; exit 1; }
done
# Still an editor: what is typed now is saved.
cp "$home/memo.txt" "$home/before.txt"
xdotool key --delay 50 a b c ctrl+s
saved() { [ -s "$home/memo.txt" ] && ! cmp -s "$home/memo.txt" "$home/before.txt"; }
poll_until "the typed text to be saved" saved
alive
echo "ok"
