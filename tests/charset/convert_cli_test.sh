#!/bin/sh
# koraven --convert through standard input and output, as a shell pipeline uses it.
# Usage: convert_cli_test.sh PATH-TO-KORAVEN
set -u
koraven=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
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
if [ -w /dev/full ]; then
  "$koraven" --convert to-utf8 < "$dir/tis" > /dev/full 2> "$dir/err"
  [ $? -eq 2 ] || fail "full standard output exit"
  grep -q "standard output" "$dir/err" || fail "full standard output message"
fi
"$koraven" --help | grep -q from-lumaset || fail "--help lists the modes"
echo ok
