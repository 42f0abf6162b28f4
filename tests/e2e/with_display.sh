#!/usr/bin/env bash
# Runs a command on a private X display with a window manager: with_display.sh COMMAND [ARGS...]
# The command starts only once the window manager really manages the display; otherwise the run
# fails with a message saying what never came.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

work=$(mktemp -d)
stop_display() {
  local pid
  for pid in ${wm_pid:-} ${x_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_display EXIT

# Xvfb's own search for a free number (-displayfd alone) tries the numbers of running servers and,
# doing so, breaks their sockets for a moment: clients of a parallel run then fail to connect
# (seen with many suites at once). So the number is chosen here, one run at a time across the
# machine: the first that no server holds (lock file, socket file or abstract socket).
display_is_free() {
  [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] && ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix
}
# One lock for every user of the machine. It is opened for reading: a file another user made
# in /tmp cannot be opened for writing, but it can be read and locked.
turn_file=/tmp/.koraven-e2e-display.lock
[ -e "$turn_file" ] || (umask 0 && : >>"$turn_file") 2>/dev/null || true
exec {server_turn}<"$turn_file"
flock -w "$e2e_deadline_seconds" "$server_turn" || { echo "with_display.sh: no turn to start Xvfb" >&2; exit 1; }
mkfifo "$work/displayfd"
# A server that another lock's runs (an older copy of this script) started meanwhile can still
# take the number first: then the next free one is tried.
display_number=199
for attempt in 1 2 3 4 5; do
  display_number=$((display_number + 1))
  until display_is_free "$display_number"; do display_number=$((display_number + 1)); done
  # -noreset: by default the server resets when its last client leaves (the readiness check below
  # is one), and a client connecting meanwhile is refused.
  Xvfb ":$display_number" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" \
    {server_turn}>&- >"$work/xvfb.log" 2>&1 &
  x_pid=$!
  # Xvfb writes the display number once it listens; if it dies first the read sees end of file.
  ready_number=
  read -r -t "$e2e_deadline_seconds" ready_number <"$work/displayfd" || true
  [ "$ready_number" = "$display_number" ] && break
  wait "$x_pid" 2>/dev/null || true
  x_pid=
  grep -q 'server already running' "$work/xvfb.log" || break
done
if [ "$ready_number" != "$display_number" ]; then
  echo "with_display.sh: Xvfb did not start display :$display_number" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display_number"
server_answers() { xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; }
poll_until "Xvfb to answer on display $DISPLAY" server_answers || { cat "$work/xvfb.log" >&2; exit 1; }
exec {server_turn}>&-

export LANG=C.UTF-8
export XDG_RUNTIME_DIR="$work/runtime"
# The copies of unsaved work that a run leaves (a program ended by a signal keeps its copy)
# must never be offered to the user's own editor, nor to the next run.
export E2E_STATE_HOME="$work/state" XDG_STATE_HOME="$work/state"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!

# The window manager is ready when the root names a check window that names itself (so it is not
# a stale property) and the supported list, written after it, offers window activation.
wm_is_ready() {
  if ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "with_display.sh: openbox exited on display $DISPLAY" >&2
    cat "$work/openbox.log" >&2
    exit 1
  fi
  local check
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$check" ] || return 1
  xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check" || return 1
  xprop -root -notype _NET_SUPPORTED 2>/dev/null | grep -qw _NET_ACTIVE_WINDOW
}
poll_until "the window manager on display $DISPLAY (_NET_SUPPORTING_WM_CHECK)" wm_is_ready || {
  cat "$work/openbox.log" >&2
  exit 1
}
"$@"
