// Keystrokes typed into another program's window through the X server's test extension.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/key_pacing.h"
#include "platform/qt/keycode_ledger.h"
#include "platform/qt/xkb_key_map.h"
#include "platform/send_keys.h"

namespace koraven::platform::qt {

// Types strokes into whichever window has the keyboard, as if from the keyboard, paced by
// KeyPacing. A character the keyboard map lacks (Thai, say) gets a place on a spare keycode: a
// level of it, typed plainly or with Shift, and where the map has a third-level key with it or
// with both. The spare keycodes are borrowed through the display's KeycodeLedger, so editors on one
// display never share one, and keep their characters until the keys have stopped for a while;
// then they are emptied again and given back. What is here is the keyboard map's bookkeeping and
// the X calls.
class XTestKeys final : public QObject, private KeyboardLink {
 public:
  using StrokeGate = KeyPacing::StrokeGate;

  explicit XTestKeys(QObject* parent = nullptr);
  ~XTestKeys() override;

  // Types the strokes in order, asking gate (when there is one) before each; says where the
  // typing ended. Nothing when there is no X display with the test extension (nothing is typed).
  std::optional<TypingEnd> deliver(const std::vector<KeyStroke>& strokes, const StrokeGate& gate = {});
  // Empties and gives back the spare keycodes that editors which ended without doing so (killed,
  // say) left borrowed on this display.
  void giveBackForsaken();

  // The X keysym a stroke types; 0 for one no key types (LF, other control bytes).
  static std::uint32_t keysymOf(const KeyStroke& stroke);

 private:
  // A borrowed spare keycode: what its two places are to hold, and what the server has.
  struct Borrowed {
    unsigned keycode = 0;
    KeyLevels want{};
    KeyLevels onServer{};
  };

  // KeyboardLink
  void press(unsigned keycode) override;
  void release(unsigned keycode) override;
  unsigned modifierKeycode(Modifier modifier) override;
  void flush() override;
  void sync() override;
  bool userModifiersDown() override;
  bool watchForGrab() override;
  bool grabTaken() override;
  bool grabSeen() override { return grabSeen_; }
  void stopWatchingGrab() override;
  bool askReceiverToAnswer() override;
  bool receiverAnswered() override;
  bool askWindowManagerToAnswer() override;
  bool windowManagerAnswered() override;
  void noteTarget() override;
  bool stillOnTarget() override;
  std::size_t claimPlaces(std::size_t wanted) override;
  std::vector<std::uint32_t> places() const override;
  KeyOnMap keyOfPlace(std::size_t place) const override;
  void setPlace(std::size_t place, std::uint32_t keysym) override;
  bool emptyPlaces() override;
  void writeMap() override;

  bool open();
  // With the server grabbed: the map and the ledger as they stand now, the forsaken keycodes given
  // back, and ours dropped where a layout loaded since has taken them. Returns the ledger's
  // entries; the caller writes them (and the map) when `changed`.
  std::vector<BorrowedKey> readUnderGrab(bool& changed);
  void noteLent(const std::vector<BorrowedKey>& entries);
  // Tells us (or no longer) when the window's keyboard focus changes, a grab included.
  void watchFocus(unsigned long window, bool on);
  // The window's top-level window (a child of the root), or the window itself when it is none.
  unsigned long topLevelOf(unsigned long window);
  unsigned long topLevelWithFocus();
  void restoreMap();
  // The window that has the keyboard, or the nearest window around it, when it answers the
  // window manager's ping and is not ours (we could not answer while we wait); 0 otherwise.
  unsigned long pingTarget();
  void stopWatchingRoot();
  // A key of the keyboard's own map (no keycode anyone has borrowed) that types the keysym.
  std::optional<KeyOnMap> findKey(std::uint32_t keysym) const;

  void* display_ = nullptr;
  bool tried_ = false;
  std::unique_ptr<XkbKeyMap> map_;
  std::unique_ptr<KeycodeLedger> ledger_;
  std::set<unsigned> lent_;          // every borrowed keycode on the display, ours included
  std::vector<Borrowed> borrowed_;   // ours
  int levels_ = 2;                   // the places each borrowed keycode gives
  unsigned thirdLevelKey_ = 0;       // the key their third and fourth levels are typed with
  bool givingBack_ = false;          // emptyPlaces was asked: the next write gives them back
  unsigned long grabWatched_ = 0;    // the window watched for a grab
  bool grabbed_ = false, grabSeen_ = false;
  unsigned long target_ = 0, targetFocus_ = 0;  // the target top-level, the focus last seen in it
  std::optional<unsigned long> pingTarget_;     // found once a delivery
  long ping_ = 0;                               // the last ping's stamp
  bool answered_ = false;
  unsigned long windowManagerProbe_ = 0;        // a window of ours, never shown, the window manager answers for
  bool windowManagerAnswered_ = false;
  KeyPacing pacing_{Clock::steady()};
  QTimer restoreTimer_;
};

}  // namespace koraven::platform::qt
