#!/bin/sh
# koraven --convert through standard input and output, as a shell pipeline uses it.
# Usage: convert_cli_test.sh PATH-TO-KORAVEN
set -u
koraven=$1
dir=$(mktemp -d)
reader=
trap '[ -n "$reader" ] && kill "$reader" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# TIS-620 ปิ่ then CR LF, to the Thai TrueType set and back, through a pipe.
printf '\273\324\350\r\n' > "$dir/tis"
"$koraven" --convert tis-to-tt < "$dir/tis" > "$dir/tt" || fail "tis-to-tt exit $?"
printf '\273\201\233\r\n' | cmp -s - "$dir/tt" || fail "tis-to-tt output"
"$koraven" --convert tt-to-tis - - < "$dir/tt" | cmp -s - "$dir/tis" || fail "tt-to-tis round trip"

# UTF-8 in, unmapped count on standard error only.
printf 'x\346\227\245' | "$koraven" --convert from-utf8 > "$dir/out" 2> "$dir/err" || fail "from-utf8 exit"
printf 'x?' | cmp -s - "$dir/out" || fail "from-utf8 output"
grep -q 1 "$dir/err" || fail "from-utf8 count: $(cat "$dir/err")"

# Errors: exit 2 and one line naming the problem.
"$koraven" --convert sideways < /dev/null > /dev/null 2> "$dir/err"
[ $? -eq 2 ] || fail "unknown mode exit"
grep -q sideways "$dir/err" || fail "unknown mode message"
"$koraven" --convert tt-to-tis "$dir/missing" "$dir/never" 2> "$dir/err"
[ $? -eq 2 ] || fail "missing input exit"
[ ! -e "$dir/never" ] || fail "output left behind"
"$koraven" --help | grep -q from-lumaset || fail "--help lists the modes"

# OUT through a symbolic link: the link stays and its target gets the bytes.
printf 'old' > "$dir/target"
ln -s target "$dir/link"
"$koraven" --convert tis-to-tt "$dir/tis" "$dir/link" || fail "through a link: exit $?"
[ -L "$dir/link" ] || fail "the link was replaced"
printf '\273\201\233\r\n' | cmp -s - "$dir/target" || fail "the link's target was not written"

# A link to our own standard output: the bytes reach the pipe.
ln -s /proc/self/fd/1 "$dir/stdout-link"
"$koraven" --convert tis-to-tt "$dir/tis" "$dir/stdout-link" | cmp -s - "$dir/tt" || fail "link to standard output"
[ -L "$dir/stdout-link" ] || fail "the standard output link was replaced"

# A FIFO with a reader waiting is written into; one nobody reads fails at once.
mkfifo "$dir/fifo"
cat "$dir/fifo" > "$dir/from-fifo" &
reader=$!
# The reader may not have opened its end yet: until it has, the converter refuses at once, so
# try again for up to 30 s.
tries=0
until "$koraven" --convert tis-to-tt "$dir/tis" "$dir/fifo" 2> "$dir/err"; do
  grep -q "nothing is reading" "$dir/err" || fail "into a FIFO: $(cat "$dir/err")"
  tries=$((tries + 1))
  [ $tries -lt 600 ] || fail "the FIFO's reader never came"
  sleep 0.05
done
wait $reader
reader=
cmp -s "$dir/tt" "$dir/from-fifo" || fail "FIFO output"
[ -p "$dir/fifo" ] || fail "the FIFO was replaced"
"$koraven" --convert tis-to-tt "$dir/tis" "$dir/fifo" 2> "$dir/err"
[ $? -eq 2 ] || fail "FIFO without a reader: exit"
[ "$(wc -l < "$dir/err")" -eq 1 ] || fail "FIFO without a reader: $(cat "$dir/err")"
[ -p "$dir/fifo" ] || fail "the unread FIFO was replaced"

# Device nodes of our own (never the system's): a null device takes everything, a full one
# fails with one line and status 2; both stay devices.
if mknod "$dir/null" c 1 3 2>/dev/null && mknod "$dir/full" c 1 7 2>/dev/null; then
  "$koraven" --convert to-utf8 "$dir/tis" "$dir/null" || fail "into a null device: exit $?"
  [ -c "$dir/null" ] || fail "the null device was replaced"
  "$koraven" --convert to-utf8 "$dir/tis" "$dir/full" 2> "$dir/err"
  [ $? -eq 2 ] || fail "into a full device: exit"
  [ "$(wc -l < "$dir/err")" -eq 1 ] || fail "full device: $(cat "$dir/err")"
  grep -q "$dir/full" "$dir/err" || fail "full device message: $(cat "$dir/err")"
  [ -c "$dir/full" ] || fail "the full device was replaced"
  "$koraven" --convert to-utf8 < "$dir/tis" > "$dir/full" 2> "$dir/err"
  [ $? -eq 2 ] || fail "full standard output: exit"
  grep -q "standard output" "$dir/err" || fail "full standard output message: $(cat "$dir/err")"
else
  echo "no device nodes here: skipped those cases" >&2
fi

# An input of more than one block (1.5 MiB) comes out the same from a file and through a pipe.
i=0
cp "$dir/tis" "$dir/big"
while [ $i -lt 18 ]; do cat "$dir/big" "$dir/big" > "$dir/big2"; mv "$dir/big2" "$dir/big"; i=$((i + 1)); done
"$koraven" --convert tis-to-tt "$dir/big" "$dir/big-tt" || fail "large input: exit $?"
"$koraven" --convert tis-to-tt < "$dir/big" | cmp -s - "$dir/big-tt" || fail "large input through a pipe"
"$koraven" --convert tt-to-tis "$dir/big-tt" - | cmp -s - "$dir/big" || fail "large input round trip"

# Standard input a file some of which was read before: the conversion starts where it stands,
# at a page's edge or not.
for skipped in 4096 5; do
  tail -c +$((skipped + 1)) "$dir/big" > "$dir/rest"
  "$koraven" --convert tis-to-tt "$dir/rest" "$dir/rest-tt" || fail "the rest after $skipped: exit $?"
  sh -c 'dd of=/dev/null bs="$1" count=1 2>/dev/null; exec "$2" --convert tis-to-tt' - "$skipped" "$koraven" \
    < "$dir/big" > "$dir/from-offset" || fail "standard input after $skipped bytes: exit $?"
  cmp -s "$dir/rest-tt" "$dir/from-offset" || fail "standard input after $skipped bytes read"
done
echo ok
