// Keystroke strings typed into our own windows as Qt key events, with a seam for other programs.
#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/key_pacing.h"
#include "platform/send_keys.h"

namespace koraven::platform::qt {

// The Qt key event one stroke becomes.
struct QtKey {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// The Qt key, modifiers and text of a stroke, as the X11 keyboard would give them: a letter
// under Shift becomes a capital, under Ctrl its control character; a TIS-620 Thai byte its
// Unicode character. Nothing for a byte no key types (LF, other control bytes, codes outside
// ASCII and TIS-620).
std::optional<QtKey> qtKeyFor(const KeyStroke& stroke);

// Delivers keystrokes as if typed. While a window of ours is active each stroke becomes a
// press and a release to the focus widget of the then active window, with the shortcut
// handling a real key gets first; the strokes are queued in order and sendKeys returns at
// once. Otherwise, and for window switching (Alt+Tab, which only the window manager acts
// on), the strokes go to deliverForeign().
class QtKeySender : public QObject, public KeySender {
 public:
  // Asked before the stroke at an index goes out; false stops the delivery there.
  using StrokeGate = std::function<bool(std::size_t)>;
  // Says where the typing ended (NoKeyboard when nothing can be typed into other programs).
  using ForeignDelivery = std::function<TypingEnd(const std::vector<KeyStroke>&, const StrokeGate&)>;

  explicit QtKeySender(QObject* parent = nullptr);

  // Throws BadKeyNotation (sending nothing) on a bad string.
  void sendKeys(std::string_view notation) override;
  // Into another program the strings go as one delivery, keepGoing asked before the first
  // stroke of each; a string counts as sent once all its strokes are. Throws BadKeyNotation
  // (sending nothing) when any string is bad.
  KeysSent sendKeysWhile(const std::vector<std::string>& notations, const std::function<bool()>& keepGoing) override;

  // The delivery into another program's window; without one nothing is typed there.
  void setForeignDelivery(ForeignDelivery delivery) { foreignDelivery_ = std::move(delivery); }

 protected:
  virtual TypingEnd deliverForeign(const std::vector<KeyStroke>& strokes, const StrokeGate& gate);

 private:
  static void deliverToFocus(const QtKey& key);

  ForeignDelivery foreignDelivery_;
};

}  // namespace koraven::platform::qt
