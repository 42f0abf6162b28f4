#!/usr/bin/env bash
# On a real X display: the print preview at x1 on a screen lower than the page fills the screen
# with its whole frame, title bar included; at x1/4 the framed window is centred on the screen.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
ini="$home/koraven/KORAVEN.INI"

read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# The preview window of the zoom in the INI, opened from the File menu; prints its frame once
# it has settled (two looks alike) and passes it to check.
preview_frame() {
  local zoom=$1
  printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[PageLayout]\r\nLeftMargin=20\r\nRightMargin=20\r\nTopMargin=20\r\nBottomMargin=20\r\nGutter=0\r\nLineSpace=1\r\nParagraphSpace=1\r\nHeader=&f\r\nFooter=Page &p\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nDefaultPreviewZoom=%s\r\n' "$zoom" >"$ini"
  XDG_CONFIG_HOME=$home KORAVEN_PDF_PRINTER="$home/out.pdf" "$koraven" &
  pid=$!
  wait_for_window "$pid" '^Koraven - ' >/dev/null
  xdotool key alt+f
  wait_for_menu "$pid"
  xdotool key v
  preview=
  preview_up() { preview=$(e2e_find_window "$pid" 'ページ 1$'); [ -n "$preview" ]; }
  poll_until "the preview window" preview_up
  last=
  settled() {
    local now
    now=$(e2e_frame_of "$preview") || return 1
    [ "$now" = "$last" ] && "$check" $now && return 0
    last=$now
    return 1
  }
  poll_until "the framed preview to fit ($check)" settled || { echo "frame $last, screen ${screen_w}x$screen_h"; return 1; }
  echo "zoom $zoom: frame $last"
  stop_program "$pid"
}

# At x1 the A4 page is higher than the screen: frame top at 0, frame as high as the screen.
fills_the_height() { [ "$2" -eq 0 ] && [ "$4" -eq "$screen_h" ] && [ "$1" -ge 0 ] && [ $(($1 + $3)) -le "$screen_w" ]; }
check=fills_the_height preview_frame 1/1
# At x1/4 the frame is centred (to a pixel) and on the screen.
centred() {
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_w" ] && [ $(($2 + $4)) -le "$screen_h" ] &&
    (( ($1 - (screen_w - $1 - $3)) ** 2 <= 4 && ($2 - (screen_h - $2 - $4)) ** 2 <= 4 ))
}
check=centred preview_frame 1/4
echo "ok"
