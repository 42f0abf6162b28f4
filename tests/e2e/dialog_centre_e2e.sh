#!/usr/bin/env bash
# On a real window manager: every dialog the editor centres stands with its frame centred over
# its owner's frame, title bar included (to the pixel: halves are cut off).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\n[PageLayout]\r\nLeftMargin=20\r\nRightMargin=20\r\nTopMargin=20\r\nBottomMargin=20\r\nGutter=0\r\nLineSpace=1\r\nParagraphSpace=1\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nDefaultPreviewZoom=1/4\r\n' \
  >"$home/koraven/KORAVEN.INI"
XDG_CONFIG_HOME=$home KORAVEN_PDF_PRINTER="$home/out.pdf" "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')

# centred DIALOG OWNER: the frames' centres agree (the dialog is smaller than the screen and
# stays on it here, so nothing is clamped).
placed=
centred() {
  local dx dy dw dh ox oy ow oh
  read -r dx dy dw dh < <(e2e_frame_of "$1") || return 1
  read -r ox oy ow oh < <(e2e_frame_of "$2") || return 1
  placed="frame $dx $dy ${dw}x$dh over $ox $oy ${ow}x$oh"
  (( dx == ox + (ow - dw) / 2 && dy == oy + (oh - dh) / 2 ))
}
# check TITLE OWNER KEYS...: opens the dialog by the keys (a menu, then its item), checks it
# and closes it with Esc.
check() {
  local title=$1 owner=$2 menu=$3 item=$4 dialog
  xdotool key "$menu"
  wait_for_menu "$pid"
  xdotool key "$item"
  dialog=$(wait_for_window "$pid" "$title")
  poll_until "'$title' centred over its owner" centred "$dialog" "$owner" || { echo "$title: $placed"; exit 1; }
  echo "ok $title: $placed"
  xdotool key Escape
  closed() { [ -z "$(e2e_find_window "$pid" "$title")" ]; }
  poll_until "'$title' to close" closed
  poll_until "its owner to be active again" e2e_window_is_active "$owner"
}
check '^環境設定$' "$editor" alt+o e
check '^Koravenについて$' "$editor" alt+h a
check '^ページ レイアウトの設定$' "$editor" alt+f t
check '^印刷$' "$editor" alt+f p

# The page number dialog of the print preview, centred over the preview.
xdotool key alt+f
wait_for_menu "$pid"
xdotool key v
preview=$(wait_for_window "$pid" 'ページ 1$')
check '^ページ番号の指定$' "$preview" alt+p s
