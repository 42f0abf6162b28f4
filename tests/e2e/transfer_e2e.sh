#!/usr/bin/env bash
# On a real X display with xterm as the other program: Thai typed in the editor arrives there as
# exact UTF-8, typed key by key after the editor switched over by itself (Alt+Tab), so does a
# longer file of Thai, ASCII and the notation characters, and Thai is pasted
# from the clipboard into the window the user clicks (after one transfer cancelled by ESC).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/transfer_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${term:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"

hex() { od -An -tx1 | tr -s ' \n' ' '; }

# transfer NAME MODE AUTO: types Thai and Latin in the editor, transfers the whole text into an
# xterm that records what it gets, and checks the record.
transfer() {
  local name=$1 out="$home/$1.txt"
  printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=%s\r\nDestinationPasteKey=CTRL+V\r\nAutoTransfer=%s\r\nEraseOriginal=No\r\n[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n' \
    "$2" "$3" >"$home/koraven/KORAVEN.INI"
  # The receiver pastes the clipboard on Ctrl+V.
  xterm -u8 -title "receiver-$name" \
    -xrm 'XTerm*VT100.translations: #override Ctrl<Key>v: insert-selection(CLIPBOARD)' \
    -e sh -c "cat > '$out'" &
  term=$!
  local receiver
  receiver=$(wait_for_window "$term" "^receiver-$name\$")
  XDG_CONFIG_HOME=$home "$koraven" &
  pid=$!
  local editor
  editor=$(wait_for_window "$pid" '^Koraven - ')
  # Thai with more distinct characters than the keyboard has spare keycodes.
  xdotool type --delay 40 "dbxbjrio[]asfl;'zvm,/kwgc."
  xdotool key F10
  xdotool type --delay 40 ' Hi'
  xdotool key ctrl+t
  if [ "$3" = No ]; then
    asks_for_destination() { xdotool getwindowname "$editor" 2>/dev/null | grep -q 'ESC:中止'; }
    asks_no_more() { xdotool getwindowname "$editor" 2>/dev/null | grep -q '^Koraven - '; }
    poll_until "the editor to ask for the destination" asks_for_destination
    # ESC cancels: the caption comes back and nothing is sent (the record below holds one copy).
    xdotool key Escape
    poll_until "ESC to cancel the transfer" asks_no_more
    xdotool key ctrl+t
    poll_until "the editor to ask for the destination again" asks_for_destination
    # The user clicks a corner of the receiver that the editor's window does not cover.
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$receiver")"
    xdotool mousemove --window "$receiver" $((WIDTH - 20)) $((HEIGHT - 20)) click 1
  fi
  # The line end too; the editor's positional forms arrive as the standard characters.
  local want got=
  want=$(printf '%s Hi\n' 'กิปิ่พรนบลฟหดสวงผอทมฝาไเแใ' | hex)
  arrived() { got=$(hex <"$out" 2>/dev/null); [ "$got" = "$want" ]; }
  poll_until "xterm to record the transferred text ($name)" arrived || { echo "$name: got:$got, expected:$want"; exit 1; }
  back_in_editor() { e2e_window_is_active "$editor"; }
  [ "$3" = No ] || poll_until "Alt+Tab back to the editor ($name)" back_in_editor
  stop_program "$pid"
  stop_program "$term"
  echo "ok $name:$got"
}

# transfer_file: opens a file of a few hundred characters (Thai, ASCII and every character the
# keystroke notation reserves) and types it all into an xterm by keystrokes; the record must be
# exact. Thai characters far outnumber the spare keycodes, so the keyboard map changes many times.
transfer_file() {
  local out="$home/file.txt" text
  text=$(printf '%s\n' \
    'ภาษาไทย +1 ^2 %3 ~4 (a) {b} [c] สวัสดีครับ' \
    'การส่งข้อความด้วยแป้นพิมพ์ Hello, World! a+b(c)' \
    'กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลฦวศษสหฬอฮ' \
    'ฯะัาำิีึืฺุู฿เแโใไๅๆ็่้๊๋์ํ๎๏๐๑๒๓๔๕๖๗๘๙๚๛ {}}{{}' \
    'ABC xyz 0123456789 !@#$&*_=-<>?/|;:'"'"'",.` วันนี้อากาศดีมาก' \
    'หนังสือเล่มนี้น่าอ่านที่สุด {x}[y](z) ~+^%()[]{}')
  printf '%s\n' "$text" | sed 's/$/\r/' | iconv -f UTF-8 -t TIS-620 >"$home/file-in.txt"
  printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=1\r\nDestinationPasteKey=CTRL+V\r\nAutoTransfer=Yes\r\nEraseOriginal=No\r\n[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n' \
    >"$home/koraven/KORAVEN.INI"
  xterm -u8 -title receiver-file -e sh -c "cat > '$out'" &
  term=$!
  wait_for_window "$term" '^receiver-file$' >/dev/null
  XDG_CONFIG_HOME=$home "$koraven" "$home/file-in.txt" &
  pid=$!
  local editor
  # The caption names the file once it is open.
  editor=$(wait_for_window "$pid" '^Koraven - FILE-IN\.TXT$')
  xdotool mousemove --window "$editor" 200 150 click 1
  xdotool key ctrl+t
  local want got=
  want=$(printf '%s\n' "$text" | hex)
  arrived() { got=$(hex <"$out" 2>/dev/null); [ "$got" = "$want" ]; }
  poll_until "xterm to record the transferred file" arrived || { echo "file: got:$got, expected:$want"; exit 1; }
  # The switch back is checked by the transfers below; here the transfer only has to end.
  wound_up() { xdotool getwindowname "$editor" | grep -q '^Koraven - FILE-IN\.TXT$'; }
  poll_until "the transfer to wind up (file)" wound_up
  close_editor "$pid" "$editor"
  stop_program "$term"
  echo "ok file: $(wc -c <"$home/file-in.txt") bytes"
}

transfer_file
transfer keystrokes-alt-tab 1 Yes
transfer clipboard-click 2 No
