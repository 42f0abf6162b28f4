#!/bin/sh
# The editor started as a shell starts it: Qt's options, unknown options, files named with a
# dash, no X display at all, --help and --version and their write errors.
# Usage: command_line_cli_test.sh PATH-TO-KORAVEN PATH-TO-LICENSE
set -u
koraven=$1
licence=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$dir/config/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n[TextTransfer]\r\nTransferMode=2\r\nDestinationPasteKey=CTRL+V\r\n[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\nFooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n' \
  > "$dir/config/koraven/KORAVEN.INI"
export XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" XDG_RUNTIME_DIR="$dir" KORAVEN_QUIT_WHEN_SHOWN=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# expect STATUS TEXT COMMAND...: runs the command (ended by a deadline should it hang) and checks
# its status and that standard error is one line holding TEXT.
expect() {
  want=$1 text=$2
  shift 2
  timeout 30 "$@" > "$dir/out" 2> "$dir/err"
  got=$?
  [ "$got" -eq "$want" ] || fail "$*: status $got, expected $want: $(cat "$dir/err")"
  [ "$(wc -l < "$dir/err")" -eq 1 ] || fail "$*: not one line on standard error: $(cat "$dir/err")"
  grep -qF -- "$text" "$dir/err" || fail "$*: '$text' not said: $(cat "$dir/err")"
}

# Unknown options: one line and status 2, before any display is needed.
expect 2 "unknown option -v" env -u DISPLAY "$koraven" -v
expect 2 "unknown option --bogus" "$koraven" --bogus memo.txt
expect 2 "./-v" "$koraven" -v
expect 2 "needs a value" "$koraven" -platform

# No X display: said plainly, status 1 (not Qt's abort).
free=4242
while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
expect 1 "no X display could be opened: DISPLAY is not set" env -u DISPLAY "$koraven"
expect 1 "no X display could be opened at \":$free\"" "$koraven" -display ":$free"
expect 1 "no X display could be opened at \":$free\"" env DISPLAY=":$free" "$koraven" memo.txt
expect 1 "no X display could be opened" env DISPLAY=":$free" QT_QPA_PLATFORM=xcb "$koraven"

# Qt's own options reach Qt: offscreen needs no display, with the option or the environment.
cd "$dir" || fail "no folder"
printf 'ok\r\n' > ./-v
for args in "-platform offscreen" "--platform offscreen -style fusion" "-platform offscreen ./-v" \
            "-platform offscreen -- -v"; do
  # shellcheck disable=SC2086
  env -u DISPLAY timeout 30 "$koraven" $args > /dev/null 2> "$dir/err"
  status=$?
  [ $status -eq 0 ] || fail "koraven $args: status $status: $(cat "$dir/err")"
done
QT_QPA_PLATFORM=offscreen env -u DISPLAY timeout 30 "$koraven" -- -v > /dev/null 2>&1 ||
  fail "QT_QPA_PLATFORM=offscreen: status $?"

"$koraven" --help > "$dir/out" || fail "--help status"
grep -q -- "--" "$dir/out" && grep -q "./-name" "$dir/out" && grep -q -- "-platform" "$dir/out" ||
  fail "--help does not explain options and dashed names"

# --version: the name and version, then the licence's own copyright line.
"$koraven" --version > "$dir/out" || fail "--version status"
sed -n 1p "$dir/out" | grep -qx 'koraven (Koraven) [0-9][0-9.]*' || fail "--version first line: $(cat "$dir/out")"
[ "$(sed -n 2p "$dir/out")" = "$(grep -m 1 '^Copyright ' "$licence")" ] || fail "--version copyright: $(cat "$dir/out")"

# Output that cannot be written is an error, also where the launcher writes (a conversion).
expect 1 "cannot write to standard output: No space left on device" sh -c '"$1" --help > /dev/full' - "$koraven"
expect 1 "cannot write to standard output: No space left on device" sh -c '"$1" --version > /dev/full' - "$koraven"
printf '\241\324\n' > "$dir/tis"
expect 2 "standard output" sh -c '"$1" --convert to-utf8 < "$2" > /dev/full' - "$koraven" "$dir/tis"
echo ok
