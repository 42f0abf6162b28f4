# Accessibility for the end-to-end scripts: a session bus of the script's own with the
# accessibility bus on it, and the program started so that it offers its windows there; read
# with Python's Atspi through atspi_probe.py. Sourced after e2e_lib.sh, not run.

# atspi_session SCRIPT ARGS...: runs the script again inside a session bus of its own (ended
# with it), then starts the accessibility bus and waits until it answers.
atspi_session() {
  if [ -z "${KORAVEN_E2E_SESSION_BUS:-}" ]; then
    KORAVEN_E2E_SESSION_BUS=1 exec dbus-run-session -- "$BASH" "$@"
  fi
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  atspi_bus_pid=$!
  atspi_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  }
  poll_until "the accessibility bus" atspi_bus_answers
}

# Qt offers its accessibility to the bus only when told to (no screen reader runs here).
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# atspi_probe PYTHON-ARGS...: the system's Python (it has the Atspi bindings) with the probe's
# helpers importable and the scripts' deadline.
atspi_probe() {
  PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" E2E_DEADLINE_SECONDS=$e2e_deadline_seconds /usr/bin/python3 "$@"
}
