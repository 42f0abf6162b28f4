#!/usr/bin/env bash
# On a real X display with only a Latin font: the editor says once, over its window, which fonts
# are missing and which packages bring them, in words readable without those fonts; the next
# start with the same fonts is quiet, and once the fonts are back and gone again it tells again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_lib.sh"
# The message is read where a screen reader reads it.
atspi_session "$0" "$@"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${atspi_bus_pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
ini="$home/koraven/KORAVEN.INI"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n' >"$ini"

# A font configuration whose one folder holds DejaVu: no Thai and no Japanese face.
dejavu=$(dirname "$(fc-match -f '%{file}' 'DejaVu Sans')")
case "$dejavu" in */dejavu) ;; *) echo "no DejaVu folder found (fc-match gave $dejavu)"; exit 1 ;; esac
cat >"$home/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$dejavu</dir>
  <cachedir>$home/font-cache</cachedir>
</fontconfig>
CONF

start() {
  XDG_CONFIG_HOME=$home "$@" "$koraven" &
  pid=$!
}
only_dejavu=(env FONTCONFIG_FILE="$home/fonts.conf")

# The texts of process $1's message box "Koraven".
message_of() {
  atspi_probe - "$1" <<'PY'
import sys
from atspi_probe import application, find_all, wait_for_object
box = wait_for_object(application(int(sys.argv[1])), 'alert', 'Koraven')
print('\n'.join(label.get_name() for label in find_all(box, 'label')))
PY
}

# The first start without the fonts: the message stands over the editor's window.
start "${only_dejavu[@]}"
box=$(wait_for_window "$pid" '^Koraven$')
[ -n "$(e2e_find_window "$pid" '^Koraven - ')" ] || { echo "the message came before the editor's window"; exit 1; }
text=$(message_of "$pid")
for expected in 'タイ語と日本語のフォントが見つかりません。' 'パッケージ fonts-thai-tlwg と fonts-noto-cjk をインストールしてください。' \
                'No Thai and no Japanese font was found' 'Please install the packages fonts-thai-tlwg and fonts-noto-cjk.'; do
  grep -qF "$expected" <<<"$text" || { echo "the message lacks '$expected': $text"; exit 1; }
done
xdotool key Return
box_closed() { [ -z "$(e2e_find_window "$pid" '^Koraven$')" ]; }
poll_until "the message box to close" box_closed
grep -q '^MissingFonts=Thai Japanese' "$ini" || { echo "not remembered: $(cat "$ini")"; exit 1; }
echo "ok told once, in Japanese and English, naming both packages"

# The next start with the same fonts: the editor takes typed keys with no message in their way.
stop_program "$pid"
start "${only_dejavu[@]}"
editor=$(wait_for_window "$pid" '^Koraven - ')
got=
typed() {
  xdotool key F10 a ctrl+a ctrl+c F10
  got=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ -z "$(e2e_find_window "$pid" '^Koraven$')" ] || { echo "the message came again"; exit 1; }
  [[ "$got" == a* ]]
}
poll_until "the editor to take keys" typed || { echo "clipboard: $got"; exit 1; }
echo "ok quiet at the next start"

# With every font back the lack is forgotten; without them again it is told again.
stop_program "$pid"
start env
wait_for_window "$pid" '^Koraven - ' >/dev/null
forgotten() { grep -q $'^MissingFonts=\r$' "$ini"; }
poll_until "the missing fonts to be forgotten" forgotten || { echo "settings: $(cat "$ini")"; exit 1; }
stop_program "$pid"
start "${only_dejavu[@]}"
wait_for_window "$pid" '^Koraven$' >/dev/null
echo "ok told again after the fonts came and went"
