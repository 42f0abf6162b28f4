#!/bin/sh
# koraven --print-pdf as a shell starts it: without any display, with the saved page layout and
# fonts, status 0 and a PDF whose text is the document's; a bad input is one line on standard
# error, status 2 and no PDF, also when the program's printing module is missing. Usage: print_pdf_cli_test.sh PATH-TO-KORAVEN
set -u
koraven=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$dir/config/koraven"
# A tall top margin and a header of our own: the layout saved is the layout printed.
printf '[GeneralOptions]\r\nFontName=Loma\r\nFontSize=14\r\n[PageLayout]\r\nLeftMargin=20\r\nRightMargin=20\r\nTopMargin=150\r\nBottomMargin=20\r\nHeader=[&f]\r\nFooter=Page &p\r\nHeaderFontName=Garuda\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\n' \
  > "$dir/config/koraven/KORAVEN.INI"
cp "$dir/config/koraven/KORAVEN.INI" "$dir/saved.ini"
export XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
cd "$dir" || fail "no folder"

# pdftotext's text without white space.
text() { pdftotext -enc UTF-8 "$1" - | tr -d ' \n\f\r\t'; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# TIS-620 text: "ภาษาไทย", "น้ำ", "ป่า", "ก์", then 60 numbered lines.
{
  printf '\300\322\311\322\344\267\302\r\n\271\351\323 \273\350\322 \241\354\r\n'
  i=1
  while [ $i -le 60 ]; do printf 'line %d\r\n' $i; i=$((i + 1)); done
  printf 'THE END'
} > thai.txt

timeout 60 "$koraven" --print-pdf thai.txt thai.pdf > out 2> err
status=$?
[ $status -eq 0 ] || fail "status $status: $(cat err)"
[ ! -s err ] || fail "standard error not empty: $(cat err)"
[ ! -s out ] || fail "standard output not empty: $(cat out)"
head -c 5 thai.pdf | grep -q '%PDF-' || fail "no PDF written"
all=$(text thai.pdf)
for want in "ภาษาไทย" "น้ำป่าก์" "[thai.txt]" "Page1" "line1" "line60" "THEEND"; do
  case "$all" in *"$want"*) ;; *) fail "'$want' not in the PDF's text: $all" ;; esac
done
# 60 lines at 14 points below a 150 mm margin take more than one A4 page.
[ "$(pages thai.pdf)" -ge 2 ] || fail "the saved top margin was not used: $(pages thai.pdf) page(s)"
pdffonts thai.pdf | grep -q Loma || fail "the saved edit font is not in the PDF: $(pdffonts thai.pdf)"
pdffonts thai.pdf | grep -q Garuda || fail "the saved header font is not in the PDF: $(pdffonts thai.pdf)"
cmp -s "$dir/saved.ini" "$dir/config/koraven/KORAVEN.INI" || fail "the settings file was changed"
ls -a | grep -q '\.thai\.pdf\.' && fail "a temporary file was left behind: $(ls -a)"

# A Thai UTF-8 file with lone LF line ends reads as Open reads it.
printf '\357\273\277\340\270\255\340\270\261\340\270\201\340\270\251\340\270\243\n\340\271\204\340\270\227\340\270\242\n' > utf8.txt
timeout 60 "$koraven" --print-pdf utf8.txt utf8.pdf 2> err || fail "UTF-8 file: status $?: $(cat err)"
case "$(text utf8.pdf)" in *"อักษรไทย"*) ;; *) fail "UTF-8 file read wrong: $(text utf8.pdf)" ;; esac

# Even with a display named that does not exist, no connection is tried.
DISPLAY=:4242 timeout 60 "$koraven" --print-pdf thai.txt display.pdf 2> err || fail "with DISPLAY: status $?: $(cat err)"

# expect TEXT OUT ARGS...: status 2, one line holding TEXT, and no file OUT.
expect() {
  want=$1 last=$2
  shift 2
  timeout 60 "$koraven" "$@" > out 2> err
  got=$?
  [ $got -eq 2 ] || fail "$*: status $got, expected 2: $(cat err)"
  [ "$(wc -l < err)" -eq 1 ] || fail "$*: not one line on standard error: $(cat err)"
  grep -qF -- "$want" err || fail "$*: '$want' not said: $(cat err)"
  [ ! -e "$last" ] || fail "$*: $last was left behind"
}
expect "missing.txt" missing.pdf --print-pdf missing.txt missing.pdf
mkdir folder.txt
expect "folder.txt" folder.pdf --print-pdf folder.txt folder.pdf
head -c 40000 /dev/zero | tr '\0' 'a' > large.txt
expect "large.txt" large.pdf --print-pdf large.txt large.pdf
expect "/nonexistent-folder/out.pdf" /nonexistent-folder/out.pdf --print-pdf thai.txt /nonexistent-folder/out.pdf
expect "usage: koraven --print-pdf IN OUT.pdf" thai.txt.pdf --print-pdf thai.txt
expect "--print-pdf must come first" x.pdf memo.txt --print-pdf thai.txt x.pdf

# From a copy of the programs without their printing module: the reason, and no PDF.
mkdir without-printing
cp "$(dirname "$koraven")/koraven" "$(dirname "$koraven")/koraven-editor" without-printing/ || fail "no copy"
koraven_here=$koraven koraven=$dir/without-printing/koraven
expect "$dir/without-printing/koraven-printing.so" thai-without.pdf --print-pdf thai.txt thai-without.pdf
koraven=$koraven_here

# A PDF already there stays as it was when the print fails.
cp thai.pdf kept.pdf
timeout 60 "$koraven" --print-pdf missing.txt kept.pdf 2> /dev/null && fail "a missing file printed"
cmp -s thai.pdf kept.pdf || fail "a failed print changed the PDF already there"

"$koraven" --help > out || fail "--help status"
grep -q -- "--print-pdf IN OUT.pdf" out || fail "--help does not list --print-pdf"
echo ok
