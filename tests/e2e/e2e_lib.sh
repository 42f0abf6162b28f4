# Waiting helpers for the end-to-end scripts: everything waits by polling with a deadline.
# Sourced, not run. A wait that runs out names what it waited for on stderr and fails.

# Seconds any single wait may take; a machine running many suites at once is slow, not stuck.
# E2E_DEADLINE_SECONDS sets it outright; otherwise KORAVEN_TEST_DEADLINE_SCALE (a factor, as
# for the widget tests' waits) stretches the 30 s.
e2e_deadline_seconds=${E2E_DEADLINE_SECONDS:-$(awk -v scale="${KORAVEN_TEST_DEADLINE_SCALE:-1}" 'BEGIN {
  if (scale !~ /^[0-9]*[.]?[0-9]+$/ || scale + 0 <= 0) scale = 1
  s = 30 * scale; print (s == int(s) ? s : int(s) + 1) }')}

e2e_now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }

# poll_until WHAT COMMAND [ARGS...]: runs COMMAND every 50 ms until it succeeds.
poll_until() {
  local what=$1
  shift
  local deadline=$(( $(e2e_now_ms) + e2e_deadline_seconds * 1000 ))
  until "$@"; do
    if (( $(e2e_now_ms) > deadline )); then
      echo "$(basename "$0"): gave up after ${e2e_deadline_seconds} s waiting for $what" >&2
      return 1
    fi
    sleep 0.05
  done
}

# The first mapped top-level window of process PID whose title matches RE.
e2e_find_window() {
  xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1
}

e2e_window_is_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Asks the window manager to activate WINDOW again on every poll: a request sent while the window
# was still being managed may be ignored.
e2e_activate() {
  e2e_window_is_active "$1" && return 0
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  return 1
}

# wait_for_mapped PID RE: prints the id of PID's window titled RE once it is mapped (a tool
# window such as the on-screen keyboard never becomes active).
wait_for_mapped() {
  local pid=$1 title=$2 window=
  e2e_window_found() { window=$(e2e_find_window "$pid" "$title"); [ -n "$window" ]; }
  poll_until "a mapped window titled '$title' of process $pid" e2e_window_found || return 1
  echo "$window"
}

# wait_for_window PID RE: prints the id of PID's window titled RE once it is mapped, active and
# has the keyboard focus.
wait_for_window() {
  local window
  window=$(wait_for_mapped "$1" "$2") || return 1
  poll_until "window $window ('$2') to become active" e2e_activate "$window" || return 1
  echo "$window"
}

# A menu of process PID pops up as a mapped top-level window of the program's class, straight
# under the root (the main window sits inside its frame).
e2e_menu_is_open() {
  local pid=$1 id
  for id in $(xdotool search --all --onlyvisible --maxdepth 1 --class '^koraven$' 2>/dev/null); do
    [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$pid" ] && return 0
  done
  return 1
}
e2e_menu_is_closed() { ! e2e_menu_is_open "$1"; }

# wait_for_menu PID: waits until a menu of PID is open.
wait_for_menu() { poll_until "a menu of process $1 to open" e2e_menu_is_open "$1"; }

# stop_program PID: ends the program and waits until it is gone, so its windows cannot be found
# by the next search. Ended by a signal, an editor leaves its copy of unsaved work, which the
# next start would offer in a box of its own; the copies go with it (only in the run's own
# folder that with_display.sh makes, never the user's).
stop_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  [ -z "${E2E_STATE_HOME:-}" ] || rm -rf "$E2E_STATE_HOME/koraven"
}

# e2e_frame_of WINDOW: the window's frame on the screen as "LEFT TOP WIDTH HEIGHT"; fails while
# the window manager has not framed it. (xdotool's own position counts the frame's offset twice.)
e2e_frame_of() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' '/=/ { gsub(",", "", $2); print $2 }')
  [ -n "${b:-}" ] && [ -n "${h:-}" ] || return 1
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# e2e_stacked_above UPPER LOWER: the window manager stacks window UPPER above window LOWER.
e2e_stacked_above() {
  local order upper lower
  order=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //; s/,/ /g')
  upper=$(printf '0x%x' "$1") lower=$(printf '0x%x' "$2")
  awk -v order="$order" -v upper="$upper" -v lower="$lower" 'BEGIN {
    n = split(order, ids, " ");
    for (i = 1; i <= n; i++) { if (tolower(ids[i]) == upper) u = i; if (tolower(ids[i]) == lower) l = i }
    exit !(u && l && u > l)
  }'
}

# component_command FILE: the command of an input-method component file (its <exec>, split as
# the input-method daemon splits it), one word a line; fails when the file is no such XML.
component_command() {
  /usr/bin/python3 -c '
import shlex, sys, xml.etree.ElementTree as tree
for word in shlex.split(tree.parse(sys.argv[1]).getroot().findtext("exec")):
    print(word)' "$1"
}
