#!/usr/bin/env bash
# Thai in other programs through the input method: a private input-method daemon on this display,
# with koraven-ime registered from the build tree, and a GTK text view, a Qt text box and xterm
# (through XIM) as its clients. The editor's typing cases are typed as physical keys through XTest
# on the us, jp and pc98 keymaps, KORAVEN.INI naming the matching keyboard: each client holds the
# case's standard Unicode Thai, and every refused character rang the bell instead. The engine is
# started once and follows each change of the file: for the jp keymap the editor saves the
# keyboard type chosen in its options dialog (the dialog itself writes nothing). The desktop's
# indicator shows the mode.
# ime_e2e.sh COMPONENT-FOLDER TYPING-CASES-TOOL QT-RECEIVER KORAVEN
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/e2e_lib.sh"
component_folder=$1 cases=$2 qt_receiver=$3 koraven=$4

# The daemon and its clients find each other on a session bus of the test's own and through an
# address file under a home of its own: the user's own input method is never touched.
if [ -z "${KORAVEN_E2E_SESSION_BUS:-}" ]; then
  KORAVEN_E2E_SESSION_BUS=1 exec dbus-run-session -- "$BASH" "$0" "$@"
fi
home=$(mktemp -d)
cleanup() {
  local pid
  for pid in ${client_pid:-} ${editor_pid:-} ${bells_pid:-} ${panel_pid:-} ${daemon_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$home"
}
trap cleanup EXIT
unset IBUS_ADDRESS GTK_IM_MODULE QT_IM_MODULE XMODIFIERS
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export IBUS_COMPONENT_PATH=$component_folder
mkdir -p "$XDG_CONFIG_HOME/koraven"
ini=$XDG_CONFIG_HOME/koraven/KORAVEN.INI

ibus-daemon --panel=disable --config=disable --xim >"$home/daemon.log" 2>&1 &
daemon_pid=$!
engine_listed() { ibus list-engine 2>/dev/null | grep -q '^ *koraven - '; }
poll_until "the input-method daemon to list koraven" engine_listed || { cat "$home/daemon.log" >&2; exit 1; }
engine_chosen() { ibus engine koraven >/dev/null 2>&1 || true; [ "$(ibus engine 2>/dev/null)" = koraven ]; }
poll_until "the daemon to take koraven as its engine" engine_chosen

# The indicator a desktop shows: a panel of the test's own records what the engine shows in it.
/usr/bin/python3 "$here/ibus_panel_probe.py" "$home/panel" >"$home/panel.out" 2>&1 &
panel_pid=$!
panel_listens() { grep -q listening "$home/panel.out"; }
poll_until "the panel probe" panel_listens || { cat "$home/panel.out" >&2; exit 1; }
indicator_shows() { [ -f "$home/panel" ] && [ "$(tail -n 1 "$home/panel")" = "thai-input $1" ]; }

"$cases" bells "$home/bells" >"$home/bells.out" &
bells_pid=$!
bells_listen() { grep -q listening "$home/bells.out"; }
poll_until "the bell watcher" bells_listen
bells_rung() { [ -f "$home/bells" ] && wc -l <"$home/bells" || echo 0; }

# What the client holds. For xterm: what its terminal handed cat since the case began, byte by
# byte; a function key's escape sequence is no text.
text_is() {
  [ -f "$received" ] || return 1
  if [ "$client" = xterm ]; then
    [ "$(case_text | sed 's/\x1b\[[0-9;]*~//g'; echo .)" = "$1." ]
  else
    [ "$(cat "$received"; echo .)" = "$1." ]
  fi
}
case_text() { tail -c +$((case_start + 1)) "$received" 2>/dev/null || true; }
# A new case: the box emptied, or the terminal's text so far put aside.
clear_box() {
  if [ "$client" = xterm ]; then
    # A new line, as a user starts one: the caret has moved for the engine too.
    local before
    before=$(stat -c %s "$received" 2>/dev/null || echo 0)
    "$cases" keys RTRN
    terminal_took_line() { [ "$(stat -c %s "$received" 2>/dev/null || echo 0)" -gt "$before" ]; }
    poll_until "a new line in the xterm box" terminal_took_line
    case_start=$(stat -c %s "$received")
    return 0
  fi
  xdotool key ctrl+a BackSpace
  poll_until "the $client box to be empty" text_is ""
}

# The engine may reach a new client a moment after its window has the focus: a probe key is
# typed, and once it arrived, typed again until it comes as Thai (KO KAI on the D key).
box_has_text() { [ -n "$(case_text)" ]; }
attach_engine() {
  local tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    "$cases" keys AC03
    poll_until "the probe key in the $client box" box_has_text
    text_is "ก" && return 0
    clear_box
  done
  echo "the engine never typed into the $client box: $(cat "$received")"
  exit 1
}

start_client() {
  client=$1 case_start=0
  received=$home/$client.txt
  rm -f "$received"
  case $client in
    gtk) GTK_IM_MODULE=ibus /usr/bin/python3 "$here/gtk_receiver.py" "GtkBox-$client" "$received" & ;;
    qt) QT_IM_MODULE=ibus "$qt_receiver" "QtBox-$client" "$received" & ;;
    # A plain X11 program, through the daemon's XIM server.
    xterm)
      XMODIFIERS=@im=ibus xterm -u8 -title "XtermBox-$client" -xrm 'XTerm*inputMethod: ibus' \
        -e sh -c 'stty -icanon -echo; exec cat >"$1"' - "$received" 2>/dev/null &
      ;;
  esac
  client_pid=$!
  client_window=$(wait_for_window "$client_pid" "Box-$client")
  attach_engine
  clear_box
}

stop_client() {
  kill "$client_pid" 2>/dev/null || true
  wait "$client_pid" 2>/dev/null || true
  client_pid=
}

# The editor's options dialog gets the keyboard type (the radio button that many places right of
# the one checked); then オプション → 現在の設定を保存 writes it.
editor_saves_keyboard() {
  local steps=$1 name=$2 before
  "$koraven" &
  editor_pid=$!
  wait_for_window "$editor_pid" '^Koraven - ' >/dev/null
  before=$(cat "$ini")
  xdotool key alt+o
  wait_for_menu "$editor_pid"
  xdotool key e
  local dialog
  dialog=$(wait_for_window "$editor_pid" '^環境設定$')
  xdotool key alt+k
  local i
  for ((i = 0; i < steps; i++)); do xdotool key Right; done
  xdotool key Return
  dialog_closed() { ! xdotool getwindowname "$dialog" >/dev/null 2>&1 || [ -z "$(xdotool search --all --onlyvisible --pid "$editor_pid" --name '^環境設定$' 2>/dev/null)" ]; }
  poll_until "the options dialog to close" dialog_closed
  [ "$(cat "$ini")" = "$before" ] || { echo "the options dialog wrote KORAVEN.INI"; exit 1; }
  poll_until "the editor to be active again" e2e_window_is_active "$(wait_for_window "$editor_pid" '^Koraven - ')"
  xdotool key alt+o
  wait_for_menu "$editor_pid"
  xdotool key s
  saved() { grep -q "^KeyboardType=$name"$'\r'"\$" "$ini"; }
  poll_until "the editor to save KeyboardType=$name" saved || { cat "$ini"; exit 1; }
  stop_program "$editor_pid"
  editor_pid=
}

mapfile -t rows < <("$cases" list)
[ ${#rows[@]} -gt 0 ] || { echo "no typing cases to type"; exit 1; }

engine_pid=$(ps -o pid= --ppid "$daemon_pid" | head -n 1)
expected_bells=0
failures=0
for keymap in us:101:0 jp:106:1 pc98:NEC:2; do
  IFS=: read -r layout type_name type_number <<<"$keymap"
  case $layout in
    pc98) setxkbmap -model pc98 -layout nec_vndr/jp ;;
    *) setxkbmap -model pc105 -layout "$layout" ;;
  esac
  # The running engine reads the settings again at its next key.
  if [ "$layout" = jp ]; then
    editor_saves_keyboard 1 "$type_name"
  else
    printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=%s\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n' "$type_name" >"$ini.new"
    mv "$ini.new" "$ini"
  fi
  for client in gtk qt xterm; do
    start_client "$client"
    for row in "${rows[@]}"; do
      IFS=$'\t' read -r number keyboard expected beeps what <<<"$row"
      [ "$keyboard" = 0 ] || [ "$keyboard" = "$type_number" ] || continue
      # A terminal gets Backspace as a character of its own.
      [ "$client" != xterm ] || [[ $what != *Backspace* ]] || continue
      "$cases" type "$number"
      expected_bells=$((expected_bells + beeps))
      typed_as_expected() { text_is "$expected" && [ "$(bells_rung)" -ge "$expected_bells" ]; }
      if poll_until "'$expected' in the $client box ($what)" typed_as_expected; then
        echo "ok $layout/$client: $what: $expected"
      else
        echo "FAILED $layout/$client: $what: got '$(case_text)', expected '$expected';" \
             "bells $(bells_rung), expected $expected_bells"
        failures=$((failures + 1))
        expected_bells=$(bells_rung)
      fi
      clear_box
    done
    # A terminal reports no text around its caret, nor has it one to click into.
    if [ "$layout" = us ] && [ "$client" != xterm ]; then
      # Where the engine typed nothing since the caret moved, the client's report of its text
      # tells what is before the caret: a Latin "a" typed in Latin mode, a line break taken back,
      # then SARA I is refused after the "a". Each key the engine passes on is waited for: the
      # client may handle it after the engine has answered the next key.
      "$cases" keys FK10 AC01 FK10 RTRN
      poll_until "a line after 'a' in the $client box" text_is $'a\n'
      "$cases" keys BKSP
      poll_until "the line break taken back in the $client box" text_is a
      "$cases" keys AB05
      expected_bells=$((expected_bells + 1))
      refused_after_latin() { text_is a && [ "$(bells_rung)" -ge "$expected_bells" ]; }
      if poll_until "SARA I refused after 'a' in the $client box" refused_after_latin; then
        echo "ok $layout/$client: a mark after the client's own Latin text is refused"
      else
        echo "FAILED $layout/$client: after the client's 'a': got '$(cat "$received" 2>/dev/null)'; bells $(bells_rung), expected $expected_bells"
        failures=$((failures + 1))
        expected_bells=$(bells_rung)
      fi
      clear_box
      # The indicator follows the toggle key.
      "$cases" keys FK10
      if poll_until "the indicator to show Latin input" indicator_shows "unchecked A" &&
         { "$cases" keys FK10; poll_until "the indicator to show Thai input" indicator_shows "checked ไ"; }; then
        echo "ok $layout/$client: the indicator shows Latin, then Thai input"
      else
        echo "FAILED $layout/$client: the indicator shows $(tail -n 1 "$home/panel" 2>/dev/null)"
        failures=$((failures + 1))
      fi
      # A click moves the caret without a key, and not every client tells the engine: its report
      # of its text then does. After กิ, a click before it, and SARA I is the text's first.
      "$cases" keys AC03 AB05
      poll_until "กิ in the $client box" text_is "กิ"
      xdotool mousemove --window "$client_window" 2 8 click 1
      "$cases" keys AB05
      if poll_until "SARA I before กิ in the $client box" text_is "ิกิ"; then
        echo "ok $layout/$client: after a click the client's text decides"
      else
        echo "FAILED $layout/$client: after a click before กิ: got '$(cat "$received" 2>/dev/null)'"
        failures=$((failures + 1))
        expected_bells=$(bells_rung)
      fi
      clear_box
    fi
    stop_client
  done
done
# No bell more than the refusals: a passed key rings none.
[ "$(bells_rung)" = "$expected_bells" ] || { echo "bells: $(bells_rung), expected $expected_bells"; failures=$((failures + 1)); }
[ "$(ps -o pid= --ppid "$daemon_pid" | head -n 1)" = "$engine_pid" ] || { echo "the engine was restarted"; failures=$((failures + 1)); }
[ "$failures" = 0 ]
