#!/bin/bash
# The converter as a whole process beside its peer on the same file: cp for the table modes,
# iconv for the UTF-8 modes. Each round runs the two one after the other, which goes first
# alternating, so a machine that speeds up or slows down meanwhile touches both alike; the
# ratio is taken round by round. Prints the minimum and median wall time of each and of the
# ratio, and the peak memory of each. A report, not a test: it never fails on a number.
#
# Usage: compare_processes.sh PATH-TO-KORAVEN [FOLDER [MEBIBYTES [RUNS]]]
#   FOLDER     where the files are made (default: a new folder in /dev/shm, else in $TMPDIR).
#              koraven puts a regular output in place only once it is on the disk (fsync) and
#              cp does not wait for that: on a folder of a disk the table modes are also set
#              beside cp followed by sync of its output, which is the same promise.
#   MEBIBYTES  size of the TIS-620 input (default 50); RUNS rounds per mode (default 15, at
#              least 10).
set -eu
koraven=$1
base=${2:-}
size=${3:-50}
runs=${4:-15}
if [ "$runs" -lt 10 ]; then runs=10; fi
if [ -z "$base" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; else base=${TMPDIR:-/tmp}; fi
  dir=$(mktemp -d "$base/koraven-compare.XXXXXX")
  trap 'rm -rf "$dir"' EXIT
else
  dir=$base
fi

# Wall microseconds of one run of the command, into $took. The clock is the shell's own, read
# without starting a process or a subshell, which would be timed too.
timed() {
  local s=${EPOCHREALTIME/[.,]/} e
  "$@" > /dev/null 2>&1
  e=${EPOCHREALTIME/[.,]/}
  took=$((e - s))
}
# Peak resident memory in MiB, when GNU time is there.
peak() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1 | awk '{ printf "%d", $1 / 1024 }'
  else
    printf '?'
  fi
}
# The minimum and the median of the numbers on standard input, one a line, with a scale.
minMedian() {
  sort -g | awk -v scale="$1" -v digits="$2" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%." digits "f %." digits "f", v[1] / scale, m / scale
  }'
}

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

kind=$(stat -f -c %T "$dir" 2> /dev/null || echo unknown)
echo "koraven --convert against its peer, $size MiB of Thai TIS-620 in $dir ($kind), $runs rounds each, wall ms"
printf '%-13s %17s %17s %15s %8s %8s  %s\n' mode "koraven min/med" "peer min/med" "ratio min/med" "k MiB" "peer MiB" peer
row() {  # mode input peer-name peer-command...
  local mode=$1 in=$2 name=$3 i k o
  shift 3
  local ks=() os=() rs=()
  "$koraven" --convert "$mode" "$in" "$dir/out.k" > /dev/null 2>&1  # warm-up, not counted
  "$@" > /dev/null 2>&1
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
      timed "$koraven" --convert "$mode" "$in" "$dir/out.k" && k=$took
      timed "$@" && o=$took
    else
      timed "$@" && o=$took
      timed "$koraven" --convert "$mode" "$in" "$dir/out.k" && k=$took
    fi
    ks+=("$k") os+=("$o") rs+=("$(awk -v a="$k" -v b="$o" 'BEGIN { printf "%.6f", a / b }')")
  done
  printf '%-13s %17s %17s %15s %8s %8s  %s\n' "$mode" \
    "$(printf '%s\n' "${ks[@]}" | minMedian 1000 1)" "$(printf '%s\n' "${os[@]}" | minMedian 1000 1)" \
    "$(printf '%s\n' "${rs[@]}" | minMedian 1 2)" \
    "$(peak "$koraven" --convert "$mode" "$in" "$dir/out.k")" "$(peak "$@")" "$name"
}
table() {  # mode input
  row "$1" "$2" cp cp "$2" "$dir/out.p"
  if [ "$kind" != tmpfs ]; then
    row "$1" "$2" "cp + sync" sh -c 'cp "$1" "$2" && sync "$2"' sh "$2" "$dir/out.p"
  fi
}
table tis-to-tt "$dir/in.tis"
table tt-to-tis "$dir/in.tt"
table doc-to-text "$dir/in.tis"
table to-lumaset "$dir/in.tis"
table from-lumaset "$dir/in.tis"
row to-utf8 "$dir/in.tis" "iconv -f TIS-620 -t UTF-8" sh -c 'iconv -f TIS-620 -t UTF-8 "$1" > "$2"' sh "$dir/in.tis" "$dir/out.p"
row from-utf8 "$dir/in.utf8" "iconv -f UTF-8 -t TIS-620" sh -c 'iconv -f UTF-8 -t TIS-620 "$1" > "$2"' sh "$dir/in.utf8" "$dir/out.p"
: > "$dir/empty"
startup=$(for ((i = 0; i < runs; i++)); do timed "$koraven" --convert tis-to-tt "$dir/empty" "$dir/empty.out" && echo $took; done | minMedian 1000 1)
echo "(koraven's own start-up, converting an empty file, min/med: $startup ms)"
