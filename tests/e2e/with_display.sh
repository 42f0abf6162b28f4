#!/usr/bin/env bash
# Runs a command on a private X display with a window manager: with_display.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
trap 'kill ${wm_pid:-} ${x_pid:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
x_pid=$!
read -r display_number <"$work/displayfd"
export DISPLAY=":$display_number"
export LANG=C.UTF-8
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
