#!/usr/bin/env bash
# On a real window manager: every window tells the window manager what it is. The tool windows
# are utility windows transient for the editor, the modal dialogs modal dialogs transient for
# the window that opened them; none but the editor and the print preview can be resized or
# maximised. (Openbox still draws its minimise and maximise buttons on every utility and
# dialog window: it takes its buttons from the window's type alone.)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
setxkbmap -layout us
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n[TextTransfer]\r\nTransferMode=2\r\n[PageLayout]\r\nLeftMargin=20\r\nRightMargin=20\r\nTopMargin=20\r\nBottomMargin=20\r\nGutter=0\r\nLineSpace=1\r\nParagraphSpace=1\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nDefaultPreviewZoom=1/4\r\n' \
  >"$home/koraven/KORAVEN.INI"
XDG_CONFIG_HOME=$home KORAVEN_PDF_PRINTER="$home/out.pdf" "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')

# The first window type the window manager reads, WM_TRANSIENT_FOR as a number, whether the
# window is modal, and the actions the window manager allows.
kind_of() {
  local w=$1 type transient modal actions
  type=$(xprop -id "$w" _NET_WM_WINDOW_TYPE | sed -n 's/.*= \(_NET_WM_WINDOW_TYPE_[A-Z]*\).*/\1/p')
  transient=$(xprop -id "$w" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  modal=no
  xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL && modal=yes
  actions=$(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //')
  echo "${type#_NET_WM_WINDOW_TYPE_} ${transient:-none} $modal $actions"
}
# expect WINDOW NAME TYPE OWNER MODAL RESIZABLE: the window manager has managed the window (its
# allowed actions are set) and it is what the row says.
seen=
is_kind() {
  local w=$1 type=$2 owner=$3 modal=$4 resizable=$5 got_type got_owner got_modal actions
  seen=$(kind_of "$w")
  read -r got_type got_owner got_modal actions <<<"$seen"
  [ -n "$actions" ] || return 1
  [ "$got_type" = "$type" ] && [ "$got_modal" = "$modal" ] || return 1
  if [ "$owner" = none ]; then [ "$got_owner" = none ] || return 1
  else [ "$got_owner" != none ] && [ $((got_owner)) -eq "$owner" ] || return 1
  fi
  local can_resize=no
  [[ $actions == *_NET_WM_ACTION_RESIZE* && $actions == *_NET_WM_ACTION_MAXIMIZE_HORZ* ]] && can_resize=yes
  [[ $actions == *_NET_WM_ACTION_RESIZE* || $actions == *_NET_WM_ACTION_MAXIMIZE* ]] && [ "$resizable" = no ] && return 1
  [ "$resizable" = no ] || [ "$can_resize" = yes ]
}
expect() {
  local w=$1 name=$2
  shift 2
  poll_until "the $name to be a $1 window (owner $2, modal $3, resizable $4)" is_kind "$w" "$@" ||
    { echo "$name: $seen"; exit 1; }
  echo "ok $name: $1, owner $2, modal $3, resizable $4"
}
closed_and_back() {
  local title=$1 owner=$2
  xdotool key Escape
  closed() { [ -z "$(e2e_find_window "$pid" "$title")" ]; }
  poll_until "'$title' to close" closed
  poll_until "its owner to be active again" e2e_window_is_active "$owner"
}
# dialog TITLE OWNER MENU ITEM [RESIZABLE]: opens a modal dialog by its menu item and checks it.
dialog() {
  local title=$1 owner=$2 menu=$3 item=$4 resizable=${5:-no} w
  xdotool key "$menu"
  wait_for_menu "$pid"
  xdotool key "$item"
  w=$(wait_for_window "$pid" "$title")
  expect "$w" "$title" DIALOG "$owner" yes "$resizable"
  closed_and_back "$title" "$owner"
}

expect "$editor" editor NORMAL none no yes
keyboard=$(wait_for_mapped "$pid" '^キーボード$')
expect "$keyboard" keyboard UTILITY "$editor" no no
xdotool key ctrl+f
find=$(wait_for_window "$pid" '^文字列の検索$')
expect "$find" "find window" UTILITY "$editor" no no
# A message of the find window belongs to it.
xdotool key F10 q q q Return
message=$(wait_for_window "$pid" '^Koraven$')
expect "$message" "not-found message" DIALOG "$find" yes no
closed_and_back '^Koraven$' "$find"
xdotool key Escape
poll_until "the editor to be active again" e2e_window_is_active "$editor"

dialog '^環境設定$' "$editor" alt+o e
dialog '^Koravenについて$' "$editor" alt+h a
dialog '^ページ レイアウトの設定$' "$editor" alt+f t
dialog '^印刷$' "$editor" alt+f p
# The font and file dialogs are the toolkit's own; they may be resized.
dialog '^フォントの選択$' "$editor" alt+o f yes
dialog '^ファイルを開く$' "$editor" alt+f o yes

xdotool key alt+f
wait_for_menu "$pid"
xdotool key v
preview=$(wait_for_window "$pid" 'ページ 1$')
expect "$preview" "print preview" DIALOG "$editor" yes yes
dialog '^ページ番号の指定$' "$preview" alt+p s
