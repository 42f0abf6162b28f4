#!/usr/bin/env bash
# On a real X display: F5 in the print preview opens the page-number dialog with the number box
# focused and its text selected, so the typed number replaces it and Enter shows that page; after
# the invalid-number message the box has the focus again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[PageLayout]\r\nLeftMargin=20\r\nRightMargin=20\r\nTopMargin=20\r\nBottomMargin=20\r\nGutter=0\r\nLineSpace=1\r\nParagraphSpace=1\r\nHeader=&f\r\nFooter=Page &p\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nDefaultPreviewZoom=1/4\r\n' >"$home/koraven/KORAVEN.INI"
for i in $(seq 1 400); do printf 'line %d\r\n' "$i"; done >"$home/pages.txt"

XDG_CONFIG_HOME=$home KORAVEN_PDF_PRINTER="$home/out.pdf" "$koraven" "$home/pages.txt" &
pid=$!
wait_for_window "$pid" '^Koraven - PAGES' >/dev/null
xdotool key alt+f
wait_for_menu "$pid"
xdotool key v
preview=$(wait_for_window "$pid" 'ページ 1$')

# Waits for the page-number dialog, types NUMBER into what has the focus and presses Enter.
enter_page() {
  wait_for_window "$pid" '^ページ番号の指定$' >/dev/null
  xdotool type "$1"
  xdotool key Return
}
shows_page() { [ -n "$(e2e_find_window "$pid" "ページ $1\$")" ]; }

xdotool key F5
enter_page 3
poll_until "the preview to show page 3" shows_page 3

# 1000 is no page number the dialog takes: the message, then the dialog again.
xdotool key F5
enter_page 1000
message=$(wait_for_window "$pid" '^Koraven$')
xdotool key Return
enter_page 2
poll_until "the preview to show page 2" shows_page 2
echo "ok"
