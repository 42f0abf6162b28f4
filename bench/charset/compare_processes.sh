#!/bin/sh
# The converter as a whole process beside cp (table modes) and iconv (UTF-8 modes) on the same
# file: best wall time of several runs, the ratio, and the peak memory of each. A report, not a
# test: it never fails on a number.
#
# Usage: compare_processes.sh PATH-TO-KORAVEN [FOLDER [MEBIBYTES [RUNS]]]
#   FOLDER     where the files are made (default: a new folder in /dev/shm, else in $TMPDIR).
#              koraven syncs a regular output to the disk before putting it in place and cp
#              and iconv do not, so on a disk folder the times include that flush.
#   MEBIBYTES  size of the TIS-620 input (default 50); RUNS (default 5).
set -eu
koraven=$1
base=${2:-}
size=${3:-50}
runs=${4:-5}
if [ -z "$base" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; else base=${TMPDIR:-/tmp}; fi
  dir=$(mktemp -d "$base/koraven-compare.XXXXXX")
  trap 'rm -rf "$dir"' EXIT
else
  dir=$base
fi

now() { date +%s%N; }
# Best wall time in milliseconds (with one decimal) of RUNS runs of the command.
best() {
  b=0
  i=0
  while [ $i -lt "$runs" ]; do
    s=$(now)
    "$@" > /dev/null 2>&1
    e=$(now)
    t=$(( (e - s) / 100000 ))
    if [ $b -eq 0 ] || [ $t -lt $b ]; then b=$t; fi
    i=$((i + 1))
  done
  echo $b
}
# Peak resident memory in MiB, when GNU time is there.
peak() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1 | awk '{ printf "%d", $1 / 1024 }'
  else
    printf '?'
  fi
}
ms() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 10 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# A Thai text of everyday words, numbers and line ends, in an order that does not repeat soon.
awk 'BEGIN {
  n = split("ประเทศไทย มี ประวัติศาสตร์ ยาวนาน ภาษาไทย เป็น ภาษาราชการ ผู้คน พูด ทั่ว น้ำใจ ของ คนไทย ปู่ย่า ตายาย ฟ้า ฝนตกหนัก ปิ่นโต ญี่ปุ่น ฐานข้อมูล กฎหมาย ปั้น ฟื้นฟู สิ่งที่ ไม่ ได้ ก็ จะ Koraven 1.02 (2024) กุ้ง ปุ๋ย บัญชี ฎีกา ปี่ ฝั่ง ที่นี่", w, " ")
  srand(7)
  for (i = 0; i < 200000; i++) printf "%s%s", w[int(rand() * n) + 1], (rand() < 0.08 ? "\r\n" : " ")
}' > "$dir/seed.utf8"
"$koraven" --convert from-utf8 "$dir/seed.utf8" "$dir/seed.tis" 2> /dev/null
bytes=$((size * 1048576))
: > "$dir/in.tis"
while [ "$(wc -c < "$dir/in.tis")" -lt $bytes ]; do cat "$dir/seed.tis" >> "$dir/in.tis"; done
head -c $bytes "$dir/in.tis" > "$dir/in.tmp" && mv "$dir/in.tmp" "$dir/in.tis"
"$koraven" --convert to-utf8 "$dir/in.tis" "$dir/in.utf8"
"$koraven" --convert tis-to-tt "$dir/in.tis" "$dir/in.tt"

echo "Koraven --convert against cp and iconv, $size MiB of Thai TIS-620 in $dir, best of $runs runs"
printf '%-13s %10s %10s %8s %12s %12s  %s\n' mode koraven other ratio "koraven MiB" "other MiB" other
row() {  # mode input other-name other-command...
  mode=$1 in=$2 name=$3
  shift 3
  k=$(best "$koraven" --convert "$mode" "$in" "$dir/out")
  km=$(peak "$koraven" --convert "$mode" "$in" "$dir/out")
  o=$(best "$@")
  om=$(peak "$@")
  printf '%-13s %10s %10s %8s %12s %12s  %s\n' "$mode" "$(ms "$k")" "$(ms "$o")" "$(ratio "$k" "$o")" "$km" "$om" "$name"
}
row tis-to-tt "$dir/in.tis" cp cp "$dir/in.tis" "$dir/out"
row tt-to-tis "$dir/in.tt" cp cp "$dir/in.tt" "$dir/out"
row doc-to-text "$dir/in.tis" cp cp "$dir/in.tis" "$dir/out"
row to-lumaset "$dir/in.tis" cp cp "$dir/in.tis" "$dir/out"
row from-lumaset "$dir/in.tis" cp cp "$dir/in.tis" "$dir/out"
row to-utf8 "$dir/in.tis" "iconv -f TIS-620 -t UTF-8" sh -c 'iconv -f TIS-620 -t UTF-8 "$1" > "$2"' sh "$dir/in.tis" "$dir/out"
row from-utf8 "$dir/in.utf8" "iconv -f UTF-8 -t TIS-620" sh -c 'iconv -f UTF-8 -t TIS-620 "$1" > "$2"' sh "$dir/in.utf8" "$dir/out"
: >"$dir/empty"
s=$(best "$koraven" --convert tis-to-tt "$dir/empty" "$dir/empty.out")
echo "(times in ms; koraven's own start-up, converting an empty file: $(ms "$s") ms)"
