#!/bin/sh
# Printing to PDF and the preview's page turn, Koraven beside a bare Qt program, on a private X
# display with a window manager: print_speed.sh BUILD-DIR [BENCHMARK OPTIONS...]
# A report, not a test: it never fails on a number.
set -eu
build=$1
shift
here=$(dirname "$0")
exec "$here/../../tests/e2e/with_display.sh" env QT_QPA_PLATFORM=xcb "$build/bench/print_speed_bench" "$@"
