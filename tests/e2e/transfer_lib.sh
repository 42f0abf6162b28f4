# Helpers for the end-to-end scripts of the text transfer: the settings, programs that record what
# they are sent, the editor's text read back through the clipboard. Sourced after e2e_lib.sh.

# transfer_ini HOME MODE AUTO ERASE: the editor's settings, transfer mode MODE (1 keys, 2 clipboard),
# AutoTransfer and EraseOriginal Yes or No.
transfer_ini() {
  mkdir -p "$1/koraven"
  printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=%s\r\nDestinationPasteKey=CTRL+V\r\nAutoTransfer=%s\r\nEraseOriginal=%s\r\n[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n' \
    "$2" "$3" "$4" >"$1/koraven/KORAVEN.INI"
}

# thai_lines COUNT [every]: COUNT numbered lines of Thai and ASCII (UTF-8, LF), each line different,
# with more distinct Thai characters than a keyboard has spare keycodes; with "every", each line
# holds every Thai character too, more than the spare keycodes have places, so the keyboard map
# changes within every line.
thai_lines() {
  local i rest=
  [ "${2:-}" = every ] && rest=' ฅฌดตถทธนบปผฝพฟภมยรฤลฦวศษสหฬอฮฯะัาำิีึืฺุู฿เแโใไๅๆ็่้๊๋์ํ๎๏๐๑๒๓๔๕๖๗๘๙๚๛'
  for ((i = 1; i <= $1; i++)); do
    printf '%03d ภาษาไทยสวัสดีครับ การส่งข้อความ กขฃคฆงจฉชซญฎฏฐฑฒณ%s Hi\n' "$i" "$rest"
  done
}

# as_document UTF8 TIS: the text of file UTF8 as the editor keeps it in file TIS (TIS-620, CR LF).
as_document() { sed 's/$/\r/' "$1" | iconv -f UTF-8 -t TIS-620 >"$2"; }

# start_xterm_receiver TITLE FILE: an xterm that records every character it is typed, as it comes
# (Enter as a line feed), in FILE; its process id in $receiver_pid.
start_xterm_receiver() {
  : >"$2"
  xterm -u8 -title "$1" -e sh -c "stty -icanon -echo; exec cat >'$2'" &
  receiver_pid=$!
}

# start_qt_receiver PROGRAM TITLE FILE: the Qt program whose text box keeps its text in FILE.
start_qt_receiver() {
  : >"$3"
  "$1" "$2" "$3" &
  receiver_pid=$!
}

# received_is FILE WANT: FILE holds exactly what file WANT holds.
received_is() { cmp -s "$1" "$2"; }

# received_prefix FILE WANT: FILE holds the beginning of what WANT holds (or all of it).
received_prefix() {
  local size
  size=$(stat -c %s "$1")
  cmp -s -n "$size" "$1" "$2"
}

# received_at_least FILE BYTES
received_at_least() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]; }

# editor_copy WINDOW KEY FILE [--in-place]: presses KEY (F2 copies all, ctrl+c the selection) in
# the editor and puts what the editor put on the clipboard (its own bytes) in FILE. The clipboard
# is taken away first, so only a copy made now counts; while a transfer still locks the editor its
# copy keys do nothing, and the wait goes on until it has wound up. With --in-place the editor is
# not activated: it has to be the active window already (nothing switched away from it).
editor_copy() {
  local window=$1 key=$2 out=$3 in_place=${4:-}
  printf 'none' | xclip -selection clipboard -i >/dev/null 2>&1
  copied() {
    if [ -n "$in_place" ]; then e2e_window_is_active "$window" || return 1; else e2e_activate "$window" || return 1; fi
    xdotool key "$key"
    # xclip answers any target with its own text: only the editor offers its bytes.
    xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx application/x-koraven-bytes || return 1
    xclip -o -selection clipboard -t application/x-koraven-bytes >"$out" 2>/dev/null
  }
  poll_until "the editor to copy its text ($key)" copied
}

# keymap_snapshot FILE: every key's row of the X keyboard map.
keymap_snapshot() { xmodmap -pke >"$1"; }

# keymap_is FILE: the keyboard map is as FILE holds it, every keysym of every row.
keymap_is() { xmodmap -pke | cmp -s - "$1"; }

# show_keymap_change FILE: what differs from the map in FILE.
show_keymap_change() { xmodmap -pke | diff "$1" - | head -n 20 >&2 || true; }

# close_editor PID WINDOW: closes the editor, not kills it: on the way out it gives the spare
# keycodes back. Alt+F4 again on each poll while the editor is active: one that comes before the
# editor has the keyboard goes unseen.
close_editor() {
  local editor_pid=$1 window=$2
  editor_gone() {
    kill -0 "$editor_pid" 2>/dev/null || return 0
    e2e_activate "$window" && xdotool key alt+F4
    return 1
  }
  poll_until "the editor to close" editor_gone
  stop_program "$editor_pid"
}
