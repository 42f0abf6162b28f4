// Text transfer into another program: its menu item and tool-bar button, the transfer itself.
#pragma once

#include <string>
#include <string_view>

#include "program/cancel_token.h"
#include "program/feature_context.h"
#include "program/outcome.h"
#include "transfer/transfer_window.h"

namespace koraven::transfer {

inline constexpr std::string_view CancelItemCaption = "テキスト転送の中止(&N)";
inline constexpr std::string_view ClickDestinationCaption = "転送先のｳｨﾝﾄﾞｳをｸﾘｯｸしてください (ESC:中止)";
inline constexpr int TransferHelpTopic = 11;

// The keystrokes that type one byte of the text: CR as Enter, LF as nothing (the CR before
// it gave the line break), the notation's own characters in braces, any other byte as itself.
std::string keystrokesForByte(unsigned char byte);

class TransferCommands {
 public:
  // Registers the transfer command; window is the main window's transfer side.
  TransferCommands(program::FeatureContext& context, TransferWindow& window);

  // The transfer menu item and tool-bar button, enabled together.
  void setTransferEnabled(bool enabled);

  // The transfer command: sends the selection, or the whole text, into another program's
  // window. While a transfer runs it is the cancel request instead. Returns when the
  // transfer has been wound up; window events are processed meanwhile. Erasing, when asked,
  // takes only what was sent (the rest stays, selected) and nothing after a cancel.
  // Cancelled when the transfer was cancelled (ESC, the command again, a click on the transfer
  // button); Failed when the sending stopped short by itself (the keyboard went to another
  // window, a character could not be typed: the user is told how far it got; no switch to a
  // destination); Done otherwise, also when a click into the editor stopped the typing, when
  // there was nothing to send, and for the cancel request.
  program::Outcome transferText();

 private:
  // How far the text got: its first `bytes` bytes reached the destination; the sending ended at
  // the byte at `stoppedAt` (in keystroke mode), for the reason `end`.
  struct Delivery {
    std::size_t bytes = 0;
    platform::KeysSent::End end = platform::KeysSent::End::All;
    std::size_t stoppedAt = 0;
  };

  bool cancelled() const { return cancel_.requested(); }
  bool mainWindowActive();
  // True once a destination has the keyboard; false when cancelled or no switch came.
  bool chooseDestination();
  Delivery sendText(const std::string& text);
  // Removes the first `sent` bytes of the `length` sent from `start`, and selects the rest.
  void eraseSent(int start, std::size_t length, std::size_t sent);
  void sendKeys(std::string_view notation);

  program::FeatureContext& context_;
  TransferWindow& window_;
  program::CancelToken cancel_;  // of the transfer running now
};

}  // namespace koraven::transfer
