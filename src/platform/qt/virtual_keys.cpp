// Qt key events in the Windows key model: virtual-key codes and shift masks.
#include "platform/qt/virtual_keys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

#include "platform/text_box.h"

namespace koraven::platform::qt {
namespace {

// Translates between Qt keys and virtual-key codes through fixed tables, keeping no state.
// virtualKeyOf asks its sources in a set order, keypad first and the punctuation character last,
// and the first answer other than 0 wins. qtKeyOfVirtualKey searches the named keys backwards, so
// the order of that table matters too. The shift masks come from the event's modifiers, corrected
// when the key is itself a modifier.
struct KeyPair {
  int qtKey;
  int virtualKey;
};

// Keys named by Qt whatever the layout.
constexpr std::array<KeyPair, 26> kNamedKeys = {{
    {Qt::Key_Backspace, vk::Back}, {Qt::Key_Tab, vk::Tab},          {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Return, vk::Return},  {Qt::Key_Enter, vk::Return},     {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control}, {Qt::Key_Alt, vk::Menu},        {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},      {Qt::Key_Escape, vk::Escape},    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},   {Qt::Key_PageDown, vk::Next},    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},      {Qt::Key_Left, vk::Left},        {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},    {Qt::Key_Down, vk::Down},        {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, vk::Insert},  {Qt::Key_Delete, vk::Delete},    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},       {Qt::Key_ScrollLock, 0x91},
}};

// Both the position table and the punctuation table use these, so a key has the same code
// whichever of them answers.
constexpr int kOemSemicolon = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD,
              kOemPeriod = 0xBE, kOemSlash = 0xBF, kOemOpen = 0xDB, kOemBackslash = 0xDC,
              kOemClose = 0xDD, kOemQuote = 0xDE, kOem102 = 0xE2;

// X keycodes (evdev) of the printable keys, by position: index = keycode - 10.
constexpr std::array<int, 56> kKeycodeKeys = {
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', kOemMinus, kOemPlus,  // 10-21
    0, 0,                                                                  // 22-23 BackSpace, Tab
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', kOemOpen, kOemClose,  // 24-35
    0, 0,                                                                  // 36-37 Return, Control
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', kOemSemicolon, kOemQuote,  // 38-48
    vk::Oem3, 0, kOemBackslash,                                            // 49-51
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', kOemComma, kOemPeriod, kOemSlash,    // 52-61
    0, 0, 0, vk::Space,                                                    // 62-65
};
// Tested by itself, since the table above ends at keycode 65.
constexpr int kKeycodeOfOem102 = 94;

// The US key of the punctuation characters, for events that carry no keycode.
constexpr std::array<KeyPair, 32> kPunctuationKeys = {{
    {'!', '1'},      {'@', '2'},       {'#', '3'},         {'$', '4'},          {'%', '5'},
    {'^', '6'},      {'&', '7'},       {'*', '8'},         {'(', '9'},          {')', '0'},
    {'-', kOemMinus}, {'_', kOemMinus}, {'=', kOemPlus},   {'+', kOemPlus},     {'[', kOemOpen},
    {'{', kOemOpen}, {']', kOemClose}, {'}', kOemClose},   {';', kOemSemicolon}, {':', kOemSemicolon},
    {'\'', kOemQuote}, {'"', kOemQuote}, {'`', vk::Oem3},  {'~', vk::Oem3},     {'\\', kOemBackslash},
    {'|', kOemBackslash}, {',', kOemComma}, {'<', kOemComma}, {'.', kOemPeriod}, {'>', kOemPeriod},
    {'/', kOemSlash}, {'?', kOemSlash},
}};

constexpr int kHighestFunctionKey = 24;

// Keypad 5 gives 0x65. Keys not listed, such as Enter or the arrows with NumLock off, give 0 and
// get their code from the named keys instead.
int keypadKeyOf(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);  // VK_NUMPAD0..9
  switch (key) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period: case Qt::Key_Comma: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    default: return 0;
  }
}

// The first match wins; 0 means not found, so no table may use 0 as a code that counts.
int lookup(const auto& table, int key) {
  for (const KeyPair& p : table)
    if (p.qtKey == key) return p.virtualKey;
  return 0;
}

}  // namespace

int virtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const quint32 keycode = event.nativeScanCode();
  // Must come before the digit test below, which would turn keypad 5 into the main row's 5.
  if (event.modifiers() & Qt::KeypadModifier)
    if (const int v = keypadKeyOf(key)) return v;
  if (const int v = lookup(kNamedKeys, key)) return v;
  if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kHighestFunctionKey) return vk::F1 + (key - Qt::Key_F1);
  // For these keys Qt's values, ASCII and the virtual-key codes are the same numbers. Coming
  // before the position table, this lets a Latin layout that moves its letters keep them.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  // The D key under a Thai layout has keycode 40, so index 30, which holds 'D'. Shift+1 on a US
  // layout arrives as '!' with keycode 10 and gives '1'. An entry of 0 falls through to the tests
  // below.
  if (keycode >= 10 && keycode < 10 + kKeycodeKeys.size())
    if (const int v = kKeycodeKeys[keycode - 10]) return v;
  if (keycode == kKeycodeOfOem102) return kOem102;
  // Without a usable keycode the character is all there is, so a US layout is assumed: '?' gives
  // the slash key.
  return lookup(kPunctuationKeys, key);
}

// Other modifiers, such as Meta and the keypad flag, are dropped.
int shiftMaskOf(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= shiftmask::Shift;
  if (modifiers & Qt::ControlModifier) mask |= shiftmask::Ctrl;
  if (modifiers & Qt::AltModifier) mask |= shiftmask::Alt;
  return mask;
}

int shiftMaskOf(const QKeyEvent& event) {
  int mask = shiftMaskOf(event.modifiers());
  int own = 0;
  switch (event.key()) {
    case Qt::Key_Shift: own = shiftmask::Shift; break;
    case Qt::Key_Control: own = shiftmask::Ctrl; break;
    case Qt::Key_Alt: own = shiftmask::Alt; break;
    default: return mask;
  }
  // Pressing Shift alone gives 1 even if the modifiers do not show it yet; releasing Shift with
  // Ctrl held turns 3 into 2.
  return event.type() == QEvent::KeyRelease ? (mask & ~own) : (mask | own);
}

Qt::Key qtKeyOfVirtualKey(int virtualKey) {
  // Tab and Return each stand twice in the table, and the first wins: Key_Tab over Key_Backtab,
  // Key_Return over Key_Enter.
  for (const KeyPair& p : kNamedKeys)
    if (p.virtualKey == virtualKey) return static_cast<Qt::Key>(p.qtKey);
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    return static_cast<Qt::Key>(virtualKey);
  // Function keys and punctuation end here too.
  return Qt::Key_unknown;
}

}  // namespace koraven::platform::qt
