#!/usr/bin/env bash
# On a real X display with the accessibility bus, read as a screen reader reads it: every
# tool-bar button is a push button named by its menu item with a press action, every key of the
# on-screen keyboard a push button named by its Thai and Latin character, and pressing them
# through AT-SPI does what a click does; a dialog's controls carry their labels.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi_lib.sh"
atspi_session "$0" "$@"
koraven=$1
home=$(mktemp -d)
trap 'stop_program "${pid:-}"; stop_program "${atspi_bus_pid:-}"; rm -rf "$home"' EXIT
mkdir -p "$home/koraven"
printf '[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\nLanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\nOnScreenKeyboard=YES\r\n[TextTransfer]\r\nTransferMode=2\r\n' \
  >"$home/koraven/KORAVEN.INI"
# A PDF file is the printer, so the page layout dialog opens.
XDG_CONFIG_HOME=$home KORAVEN_PDF_PRINTER=$home/out.pdf "$koraven" &
pid=$!
editor=$(wait_for_window "$pid" '^Koraven - ')
keyboard=$(wait_for_mapped "$pid" '^キーボード$')

# The tool bar and the keyboard's keys as offered; two keys pressed through their actions.
atspi_probe - "$pid" <<'PY'
import sys
from atspi_probe import actions, application, do_action, fail, find_all, wait_for, wait_for_object

app = application(int(sys.argv[1]))
editor = wait_for_object(app, 'frame', 'Koraven - (無題)')
expected = ['タイ語入力', 'キーボードの表示', '新規作成', '開く', '上書き保存', 'ページ レイアウトの設定',
            '印刷プレビュー', '印刷', '元に戻す', '切り取り', 'コピー', '貼り付け', 'テキストの転送',
            '文字列の検索', '文字列の置換']
buttons = [b for b in find_all(editor, 'push button')]
names = [b.get_name() for b in buttons]
if names != expected:
    fail(f'tool-bar push buttons {names}, expected {expected}')
for b in buttons:
    if actions(b) != ['Press']:
        fail(f"tool-bar button '{b.get_name()}' has the actions {actions(b)}")
print(f'ok {len(buttons)} tool-bar push buttons named by their menu items, each with Press')

keyboard = wait_for_object(app, 'filler', 'キーボード')
keys = wait_for('the keyboard\'s keys', lambda: find_all(keyboard, 'push button') or None)
if len(keys) != 50:
    fail(f'{len(keys)} keys on the 101 keyboard, expected 50: {[k.get_name() for k in keys]}')
key = {k.get_name(): k for k in keys}
for name in ['ก d', 'ๅ 1', '◌่ j', 'Backspace', 'Tab', 'Enter']:
    if name not in key:
        fail(f"no key named '{name}' among {sorted(key)}")
if actions(key['ก d']) != ['Press', 'PressWithShift'] or key['ก d'].get_description() != 'Shift: ฏ D':
    fail(f"the d key offers {actions(key['ก d'])}, described as '{key['ก d'].get_description()}'")
do_action(key['ก d'], 'Press')
do_action(key['ก d'], 'PressWithShift')
print('ok 50 keys named by their Thai and Latin characters; the d key pressed plain and with Shift')
PY

got=
copied() {
  xdotool key ctrl+a ctrl+c
  got=$(xclip -o -selection clipboard -t application/x-koraven-bytes 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ')
  [ "$got" = " a1 af 0d 0a " ]
}
poll_until "the clipboard to hold a1 af 0d 0a" copied || { echo "clipboard bytes:$got, expected: a1 af 0d 0a"; exit 1; }
echo "ok the pressed keys typed:$got"

# A tool-bar button pressed through AT-SPI runs its command: the keyboard goes, a dialog comes,
# and the dialog's controls are named by their labels.
atspi_probe - "$pid" <<'PY'
import sys
from atspi_probe import application, do_action, fail, find_all, showing, wait_for, wait_for_object

app = application(int(sys.argv[1]))
editor = wait_for_object(app, 'frame', 'Koraven - (無題)')
do_action(wait_for_object(editor, 'push button', 'キーボードの表示'), 'Press')
wait_for('the keyboard to hide', lambda: not any(showing(k) for k in find_all(app, 'filler', 'キーボード')))
do_action(wait_for_object(editor, 'push button', 'ページ レイアウトの設定'), 'Press')
dialog = wait_for_object(app, 'dialog', 'ページ レイアウトの設定')
texts = [t.get_name() for t in find_all(dialog, 'text')]
for name in ['左(L):', '上(T):', '右(R):', '下(B):', 'とじしろ(G):', '行間(S):', '段落間(A):', 'ヘッダー(H):', 'フッター(F):']:
    if name not in texts:
        fail(f"no box named '{name}' in the page layout dialog, only {texts}")
pushes = [b.get_name() for b in find_all(dialog, 'push button')]
for name in ['ヘッダーのフォント', 'フッターのフォント', 'OK', 'キャンセル']:
    if name not in pushes:
        fail(f"no button named '{name}' in the page layout dialog, only {pushes}")
do_action(wait_for_object(dialog, 'push button', 'キャンセル'), 'Press')
wait_for('the page layout dialog to close', lambda: not find_all(app, 'dialog', 'ページ レイアウトの設定'))
print('ok tool-bar buttons pressed: the keyboard hid, the page layout dialog came with its boxes named')
PY
keyboard_hidden() { [ -z "$(e2e_find_window "$pid" '^キーボード$')" ]; }
poll_until "the keyboard's window to be unmapped" keyboard_hidden
