#!/usr/bin/env bash
# How fast a text transfer types into another program by keystrokes: the editor opens a file of
# Thai, ASCII and the notation characters, switches to an xterm by itself (Alt+Tab) and types the
# whole text there; the time runs from the transfer key to the last character arriving. Checks
# that what arrived is exact and prints the characters a second of each run, then their minimum
# and median against the target (and, given a peer, the peer's and the ratio of each pair of
# runs, the two taking turns). A report, not a test: it fails only when the text does not arrive
# exactly.
#
# Usage: transfer_speed.sh PATH-TO-KORAVEN [LINES [RUNS [PEER-KORAVEN]]]
#   LINES  lines of 37 characters each, CR LF after each (default 40: 1,560 bytes); RUNS (default
#   10); PEER-KORAVEN another build to measure in turn with it (an older one, say).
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
runs=${3:-10}
peer=${4:-}
# Characters a second the transfer is to reach.
target=1500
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
# measure PROGRAM NAME: one transfer by PROGRAM into a new xterm; prints the line of the run and
# leaves its characters a second in $rate.
measure() {
  local program=$1 name=$2 editor started ended ms got=
  local out="$home/got-$name.txt"
  xterm -u8 -geometry 60x20 -title "receiver-$name" -e sh -c "cat > '$out'" &
  term=$!
  wait_for_window "$term" "^receiver-$name\$" >/dev/null
  XDG_CONFIG_HOME=$home XDG_STATE_HOME=$home/state "$program" "$home/text.txt" &
  pid=$!
  editor=$(wait_for_window "$pid" '^Koraven - ')
  # A click into the text first: the keyboard focus is then surely in the editor.
  xdotool mousemove --window "$editor" 200 150 click 1
  started=$(e2e_now_ms)
  xdotool key ctrl+t
  arrived() { got=$(hex 2>/dev/null <"$out"); [ "$got" = "$want" ]; }
  # Fails early when the record stops matching: then the rest cannot mend it.
  arrived_or_wrong() {
    arrived && return 0
    case "$want" in "$got"*) return 1 ;; esac
    echo "$name: the text arrived wrong" >&2
    exit 1
  }
  poll_until "the text in xterm ($name)" arrived_or_wrong
  ended=$(e2e_now_ms)
  ms=$((ended - started))
  # The editor switches back by itself once it has typed everything.
  back_in_editor() { e2e_window_is_active "$editor" && xdotool getwindowname "$editor" | grep -q '^Koraven - '; }
  poll_until "Alt+Tab back to the editor ($name)" back_in_editor
  rate=$((bytes * 1000 / (ms > 0 ? ms : 1)))
  echo "$name: $bytes bytes in $((ms / 1000)).$(printf '%03d' $((ms % 1000))) s, $rate characters a second, exact"
  # Closed, not killed: on the way out the editor gives the spare keycodes back, which the next
  # run needs.
  editor_gone() {
    kill -0 "$pid" 2>/dev/null || return 0
    e2e_activate "$editor" && xdotool key alt+F4
    return 1
  }
  poll_until "the editor to close ($name)" editor_gone
  stop_program "$pid"
  stop_program "$term"
}

# min_median NUMBER...: "min M, median N" of the numbers (the median of an even count: the mean
# of the middle two).
min_median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "min %g, median %g", v[1], m }'
}

rates=() peer_rates=() ratios=()
for ((run = 1; run <= runs; run++)); do
  measure "$koraven" "run-$run"
  rates+=("$rate")
  if [ -n "$peer" ]; then
    ours=$rate
    measure "$peer" "peer-$run"
    peer_rates+=("$rate")
    ratios+=("$(awk -v a="$ours" -v b="$rate" 'BEGIN { printf "%.2f", a / b }')")
  fi
done
echo "characters a second over $runs runs: $(min_median "${rates[@]}") (target $target)"
read -r low middle < <(printf '%s\n' "${rates[@]}" | sort -g | awk '{ v[NR] = $1 } END {
  printf "%.2f %.2f\n", v[1] / '"$target"', (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / '"$target"' }')
echo "against the target: min ${low}x, median ${middle}x"
if [ -n "$peer" ]; then
  echo "the peer, characters a second: $(min_median "${peer_rates[@]}")"
  echo "ratio to the peer, run by run: $(min_median "${ratios[@]}")"
fi
