#!/usr/bin/env bash
# On a real X display and a machine without a printer: Ctrl+P says so and offers the PDF file,
# Enter takes it, the print dialog has it chosen, Enter prints, the real Save As proposes the
# document's name with .pdf, Enter writes it; the PDF reads back as the document's Thai. The
# print support is loaded only once printing is asked for.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven" "$home/docs"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[PageLayout]\r\nLeftMargin=20\r\nRightMargin=20\r\nTopMargin=20\r\nBottomMargin=20\r\nGutter=0\r\nLineSpace=1\r\nParagraphSpace=1\r\nHeader=&f\r\nFooter=Page &p\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nDefaultPreviewZoom=1/4\r\n' >"$home/koraven/KORAVEN.INI"
# "น้ำป่าไม้" and "ปั๊ม" in TIS-620.
printf '\271\351\323\273\350\322\344\301\351\r\n\273\321\352\301\r\n' >"$home/docs/letter.txt"

# No print server answers this program, whatever runs on the machine.
XDG_CONFIG_HOME=$home CUPS_SERVER=/nonexistent/koraven-e2e-cups.sock "$koraven" "$home/docs/letter.txt" &
pid=$!
wait_for_window "$pid" '^Koraven - LETTER' >/dev/null
loads_printing() { grep -q '/koraven-printing\.so$' "/proc/$pid/maps"; }
loads_printing && { echo "the printing module was loaded at start" >&2; exit 1; }
xdotool key ctrl+p
wait_for_window "$pid" '^Koraven$' >/dev/null
xdotool key Return  # Yes: the PDF file
wait_for_window "$pid" '^印刷$' >/dev/null
xdotool key Return  # OK
wait_for_window "$pid" '^PDF ファイルに印刷$' >/dev/null
xdotool key Return  # the name proposed
written() { [ -s "$home/docs/letter.pdf" ] && pdfinfo "$home/docs/letter.pdf" >/dev/null 2>&1; }
poll_until "letter.pdf to be written" written
loads_printing || { echo "printed without the printing module loaded" >&2; exit 1; }
text=$(pdftotext -enc UTF-8 "$home/docs/letter.pdf" - | tr -d ' \n\f')
for want in "น้ำป่าไม้" "ปั๊ม" "letter.txt" "Page1"; do
  case "$text" in *"$want"*) ;; *) echo "'$want' not in the PDF's text: $text" >&2; exit 1 ;; esac
done
ls -a "$home/docs" | grep -q '^\.letter\.pdf\.' && { echo "a temporary file was left: $(ls -a "$home/docs")" >&2; exit 1; }
echo "ok"
