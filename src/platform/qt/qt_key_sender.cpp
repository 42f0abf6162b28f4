// Keystroke strings typed into our own windows as Qt key events.
#include "platform/qt/qt_key_sender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>

#include "platform/text_box.h"

// Qt's own exported entry (declared in QtTest's keyboard header) that gives a synthetic key
// the shortcut-override and shortcut-map handling a key from the window system gets, so
// menu shortcuts and F1 work for sent keys too. True when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace koraven::platform::qt {

namespace {

struct NamedKey {
  int virtualKey;
  int qtKey;
  char16_t text;  // 0: the key types no text
};

constexpr std::array<NamedKey, 14> namedKeys{{
    {vk::Back, Qt::Key_Backspace, u'\b'}, {vk::Tab, Qt::Key_Tab, u'\t'},
    {vk::Return, Qt::Key_Return, u'\r'},  {vk::Escape, Qt::Key_Escape, u'\x1b'},
    {vk::Prior, Qt::Key_PageUp, 0},       {vk::Next, Qt::Key_PageDown, 0},
    {vk::End, Qt::Key_End, 0},            {vk::Home, Qt::Key_Home, 0},
    {vk::Left, Qt::Key_Left, 0},          {vk::Up, Qt::Key_Up, 0},
    {vk::Right, Qt::Key_Right, 0},        {vk::Down, Qt::Key_Down, 0},
    {vk::Insert, Qt::Key_Insert, 0},      {vk::Delete, Qt::Key_Delete, u'\x7f'},
}};

constexpr int HighestFunctionKey = vk::F1 + 23;

// Control bytes that a key types; the CR of a CR LF pair already gives the line break.
constexpr std::array<std::pair<unsigned char, int>, 4> controlBytes{{
    {'\b', vk::Back}, {'\t', vk::Tab}, {'\r', vk::Return}, {'\x1b', vk::Escape},
}};

Qt::KeyboardModifiers qtModifiers(int mask) {
  Qt::KeyboardModifiers mods;
  if (mask & shiftmask::Shift) mods |= Qt::ShiftModifier;
  if (mask & shiftmask::Ctrl) mods |= Qt::ControlModifier;
  if (mask & shiftmask::Alt) mods |= Qt::AltModifier;
  return mods;
}

std::optional<QtKey> namedKey(int virtualKey, Qt::KeyboardModifiers mods) {
  if (virtualKey >= vk::F1 && virtualKey <= HighestFunctionKey) {
    return QtKey{Qt::Key_F1 + (virtualKey - vk::F1), mods, {}};
  }
  auto it = std::find_if(namedKeys.begin(), namedKeys.end(),
                         [&](const NamedKey& k) { return k.virtualKey == virtualKey; });
  if (it == namedKeys.end()) return std::nullopt;
  QString text = it->text ? QString(QChar(it->text)) : QString();
  // X11 reports Shift+Tab as the back-tab key.
  if (it->qtKey == Qt::Key_Tab && (mods & Qt::ShiftModifier)) return QtKey{Qt::Key_Backtab, mods, text};
  return QtKey{it->qtKey, mods, text};
}

// TIS-620 0xA1-0xDA and 0xDF-0xFB sit at U+0E01.. in the same order.
bool isTisThai(unsigned char c) { return (c >= 0xA1 && c <= 0xDA) || (c >= 0xDF && c <= 0xFB); }

}  // namespace

std::optional<QtKey> qtKeyFor(const KeyStroke& stroke) {
  Qt::KeyboardModifiers mods = qtModifiers(stroke.modifiers);
  if (stroke.virtualKey != 0) return namedKey(stroke.virtualKey, mods);

  unsigned char c = stroke.character;
  for (auto [byte, virtualKey] : controlBytes) {
    if (c == byte) return namedKey(virtualKey, mods);
  }
  if (isTisThai(c)) {
    char16_t u = static_cast<char16_t>(c - 0xA0 + 0x0E00);
    return QtKey{u, mods, QString(QChar(u))};
  }
  if (c < 0x20 || c > 0x7E) return std::nullopt;

  char16_t u = c;
  bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
  if (!letter) return QtKey{u, mods, QString(QChar(u))};
  char16_t upper = (u >= u'a') ? static_cast<char16_t>(u - 0x20) : u;
  if (mods & Qt::ControlModifier) return QtKey{upper, mods, QString(QChar(upper & 0x1F))};
  if (mods & Qt::ShiftModifier) u = upper;
  return QtKey{upper, mods, QString(QChar(u))};
}

QtKeySender::QtKeySender(QObject* parent) : QObject(parent) {}

void QtKeySender::sendKeys(std::string_view notation) {
  std::vector<KeyStroke> strokes = parseKeyNotation(notation);
  bool switchesWindow = std::any_of(strokes.begin(), strokes.end(), [](const KeyStroke& s) {
    return s.virtualKey == vk::Tab && (s.modifiers & shiftmask::Alt);
  });
  if (!QApplication::activeWindow() || switchesWindow) {
    deliverForeign(strokes, [](std::size_t) { return true; });
    return;
  }
  for (const KeyStroke& stroke : strokes) {
    if (auto key = qtKeyFor(stroke)) {
      // One queued call per stroke keeps the order and lets each key find the focus as the
      // keys before it left it (a Tab moves on, a key may open a dialog).
      QMetaObject::invokeMethod(this, [key = *key] { deliverToFocus(key); }, Qt::QueuedConnection);
    }
  }
}

KeysSent QtKeySender::sendKeysWhile(const std::vector<std::string>& notations, const std::function<bool()>& keepGoing) {
  if (QApplication::activeWindow()) return KeySender::sendKeysWhile(notations, keepGoing);
  std::vector<KeyStroke> strokes;
  std::vector<bool> startsString;
  std::vector<std::size_t> stringEnds;  // one past each string's last stroke
  for (const std::string& notation : notations) {
    const std::vector<KeyStroke> some = parseKeyNotation(notation);
    for (std::size_t i = 0; i < some.size(); ++i) {
      strokes.push_back(some[i]);
      startsString.push_back(i == 0);
    }
    stringEnds.push_back(strokes.size());
  }
  const TypingEnd end = deliverForeign(strokes, [&](std::size_t at) { return !startsString[at] || keepGoing(); });
  if (end.end == KeysSent::End::All) return {notations.size(), KeysSent::End::All};
  const auto whole = std::upper_bound(stringEnds.begin(), stringEnds.end(), end.at) - stringEnds.begin();
  return {static_cast<std::size_t>(whole), end.end};
}

TypingEnd QtKeySender::deliverForeign(const std::vector<KeyStroke>& strokes, const StrokeGate& gate) {
  if (foreignDelivery_) return foreignDelivery_(strokes, gate);
  return {0, KeysSent::End::NoKeyboard};
}

void QtKeySender::deliverToFocus(const QtKey& key) {
  auto target = []() -> QWidget* {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();
  };
  // The user may have switched to another program meanwhile: then the key is not ours to type.
  QPointer<QWidget> receiver = target();
  if (!receiver) return;
  if (!qt_sendShortcutOverrideEvent(receiver, 0, key.key, key.modifiers, key.text, false, 1) && receiver) {
    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QCoreApplication::sendEvent(receiver, &press);
  }
  receiver = target();
  if (!receiver) return;
  QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
  QCoreApplication::sendEvent(receiver, &release);
}

}  // namespace koraven::platform::qt
