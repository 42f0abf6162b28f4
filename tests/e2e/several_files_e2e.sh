#!/usr/bin/env bash
# On a real X display: each file named on the command line opens in an editor of its own, the
# first in the window started, and a name with a space is one name.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
others() { xdotool search --name '^Koraven - ' getwindowpid %@ 2>/dev/null | sort -u | grep -vx "${pid:-0}" || true; }
stop_all() {
  local other
  for other in $(others); do kill "$other" 2>/dev/null || true; done
  stop_program "${pid:-}"
  rm -rf "$home"
}
trap stop_all EXIT
mkdir -p "$home/koraven" "$home/files"
printf '[GeneralOptions]\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
cd "$home/files"
printf 'a\r\n' >a.txt
printf 'b\r\n' >b.txt
printf 'c\r\n' >'c d.txt'

XDG_CONFIG_HOME=$home "$koraven" a.txt 'c d.txt' b.txt &
pid=$!
wait_for_mapped "$pid" '^Koraven - A\.TXT$' >/dev/null
shown() { xdotool search --onlyvisible --name "^Koraven - $1\$" >/dev/null 2>&1; }
poll_until "an editor for 'c d.txt'" shown 'C D\.TXT'
poll_until "an editor for b.txt" shown 'B\.TXT'
# Three editors, one window each: the further ones are processes of their own.
[ "$(others | wc -l)" -eq 2 ] || { echo "editor processes besides the first: $(others | tr '\n' ' ')"; exit 1; }
ls -A >"$home/names"
[ "$(cat "$home/names")" = "$(printf 'a.txt\nb.txt\nc d.txt')" ] || { echo "files now: $(cat "$home/names")"; exit 1; }
echo ok
