#!/usr/bin/env bash
# How fast a text transfer types into another program by keystrokes: the editor opens a file of
# Thai, ASCII and the notation characters, switches to an xterm by itself (Alt+Tab) and types the
# whole text there; the time runs from the transfer key to the last character arriving. Checks
# that what arrived is exact and prints the characters a second. A report, not a test: it fails
# only when the text does not arrive exactly.
#
# Usage: transfer_speed.sh PATH-TO-KORAVEN [LINES [RUNS]]
#   LINES  lines of 37 characters each, CR LF after each (default 40: 1,560 bytes); RUNS (default 3).
# Starts its own X display with a window manager; needs Xvfb, openbox, xterm and xdotool.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e=$here/../../tests/e2e
if [ "${1:-}" != --on-display ]; then
  exec "$e2e/with_display.sh" "$0" --on-display "$@"
fi
shift
koraven=$1
lines=${2:-40}
runs=${3:-3}
# The old typing took minutes for a long text: the waits here allow for that.
E2E_DEADLINE_SECONDS=${E2E_DEADLINE_SECONDS:-900}
source "$e2e/e2e_lib.sh"
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${term:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=1\r\nDestinationPasteKey=CTRL+V\r\nAutoTransfer=Yes\r\nEraseOriginal=No\r\n[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n' \
  >"$home/koraven/KORAVEN.INI"

# Lines of 37 characters cut from running Thai prose, every Thai letter and mark, ASCII words
# and the characters the notation reserves.
source_text='ภาษาไทยเป็นภาษาราชการของประเทศไทย (Thai) {ok} สวัสดีครับ ยินดีต้อนรับ +1 ^2 %3 ~4 [a] การส่งข้อความด้วยแป้นพิมพ์ไปยังโปรแกรมอื่น Hello, World! วันนี้อากาศดีมาก เราจะไปเที่ยวทะเลกัน a+b(c) หนังสือเล่มนี้น่าอ่านที่สุดในห้องสมุด {x}[y](z) กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลฦวศษสหฬอฮฯะัาำิีึืฺุู฿เแโใไๅๆ็่้๊๋์ํ๎๏๐๑๒๓๔๕๖๗๘๙๚๛ 0123456789 ~!@#$%^&*()_+-=<>?/|;:'"'"'",.`'
text_utf8=$(python3 - "$lines" "$source_text" <<'PY'
import sys
lines, src = int(sys.argv[1]), sys.argv[2]
# 37 characters that are 37 bytes in TIS-620; a line may not start with a combining mark.
out, i = [], 0
while len(out) < lines:
    line = src[i % len(src):] + src
    line = line[:37]
    out.append(line)
    i += 53
print("\n".join(out))
PY
)
printf '%s\n' "$text_utf8" | sed 's/$/\r/' | iconv -f UTF-8 -t TIS-620 >"$home/text.txt"
bytes=$(wc -c <"$home/text.txt")
# xterm gets the line ends as LF and the Thai as UTF-8.
printf '%s\n' "$text_utf8" >"$home/want.txt"

hex() { od -An -tx1 | tr -s ' \n' ' '; }
want=$(hex <"$home/want.txt")
run=0
while [ "$run" -lt "$runs" ]; do
  run=$((run + 1))
  out="$home/got-$run.txt"
  xterm -u8 -geometry 60x20 -title "receiver-$run" -e sh -c "cat > '$out'" &
  term=$!
  wait_for_window "$term" "^receiver-$run\$" >/dev/null
  XDG_CONFIG_HOME=$home XDG_STATE_HOME=$home/state "$koraven" "$home/text.txt" &
  pid=$!
  editor=$(wait_for_window "$pid" '^Koraven - ')
  # A click into the text first: the keyboard focus is then surely in the editor.
  xdotool mousemove --window "$editor" 200 150 click 1
  started=$(e2e_now_ms)
  xdotool key ctrl+t
  got=
  arrived() { got=$(hex 2>/dev/null <"$out"); [ "$got" = "$want" ]; }
  # Fails early when the record stops matching: then the rest cannot mend it.
  arrived_or_wrong() {
    arrived && return 0
    case "$want" in "$got"*) return 1 ;; esac
    echo "run $run: the text arrived wrong" >&2
    exit 1
  }
  poll_until "the text in xterm (run $run)" arrived_or_wrong
  ended=$(e2e_now_ms)
  ms=$((ended - started))
  # The editor switches back by itself once it has typed everything.
  back_in_editor() { e2e_window_is_active "$editor" && xdotool getwindowname "$editor" | grep -q '^Koraven - '; }
  poll_until "Alt+Tab back to the editor (run $run)" back_in_editor
  echo "run $run: $bytes bytes in $((ms / 1000)).$(printf '%03d' $((ms % 1000))) s, $((bytes * 1000 / (ms > 0 ? ms : 1))) characters a second, exact"
  # Closed, not killed: on the way out the editor gives the spare keycodes back, which the next
  # run needs.
  editor_gone() {
    kill -0 "$pid" 2>/dev/null || return 0
    e2e_activate "$editor" && xdotool key alt+F4
    return 1
  }
  poll_until "the editor to close (run $run)" editor_gone
  stop_program "$pid"
  stop_program "$term"
done
