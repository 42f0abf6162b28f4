// Text transfer into another program: its menu item and tool-bar button, the transfer itself.
#include "transfer/transfer_commands.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "program/command.h"
#include "platform/message_boxes.h"
#include "transfer/transfer_messages.h"
#include "settings/settings.h"

namespace koraven::transfer {

namespace {

using program::Command;
using program::ToolButton;

constexpr std::string_view SwitchWindow = "%({TAB})";
constexpr std::string_view NotationCharacters = "+^%~(){}[]";
using namespace std::chrono_literals;
// After the switch to the destination, how long the window manager is given to take the
// keyboard away from us; without a switch by then nothing is sent (it would land in our own
// window).
constexpr auto SwitchDeadline = 5000ms;
// A click on the transfer button while the keys go out is a cancel; the keyboard may leave the
// destination before the click's press reaches us, and then the press is this long at most on
// its way.
constexpr auto ClickOnItsWay = 1000ms;
// How long the events already on their way to the editor are waited for at most.
constexpr auto CatchUpDeadline = 2000ms;
using End = platform::KeysSent::End;

// Winds up a transfer however its middle ended.
class WindUp {
 public:
  WindUp(program::FeatureContext& context, TransferWindow& window)
      : context_(context), window_(window), itemCaption_(window.transferItemCaption()),
        windowCaption_(context.window.caption()) {}
  WindUp(const WindUp&) = delete;
  WindUp& operator=(const WindUp&) = delete;
  ~WindUp() {
    window_.unlockAfterTransfer();
    window_.setTransferItemCaption(itemCaption_);
    context_.window.setCaption(windowCaption_);
    window_.setHelpContext(0);
    context_.state.transferInProgress = false;
    context_.window.showButtonElement(ToolButton::TransferButton, 1);
  }

 private:
  program::FeatureContext& context_;
  TransferWindow& window_;
  std::string itemCaption_, windowCaption_;
};

}  // namespace

std::string keystrokesForByte(unsigned char byte) {
  if (byte == '\r') return "{ENTER}";
  if (byte == '\n') return {};
  const char c = static_cast<char>(byte);
  if (NotationCharacters.find(c) != std::string_view::npos) return std::string{'{', c, '}'};
  return std::string(1, c);
}

TransferCommands::TransferCommands(program::FeatureContext& context, TransferWindow& window)
    : context_(context), window_(window) {
  context_.commands.setHandler(Command::EditTransfer, [this] { transferText(); });
  window_.setCancelHandler([this] {
    if (context_.state.transferInProgress) cancel_.request();
  });
}

void TransferCommands::setTransferEnabled(bool enabled) {
  context_.window.setEnabled(Command::EditTransfer, enabled);
  context_.window.setButtonEnabled(ToolButton::TransferButton, enabled);
}

bool TransferCommands::mainWindowActive() {
  return context_.platform.desktop.activeWindow() == window_.windowId();
}

void TransferCommands::sendKeys(std::string_view notation) {
  try {
    context_.platform.keys.sendKeys(notation);
  } catch (const platform::BadKeyNotation&) {
    // A paste key the destination cannot be sent is like one it does not understand:
    // nothing to tell, the transfer winds up as usual.
  }
}

program::Outcome TransferCommands::transferText() {
  auto& state = context_.state;
  const auto& settings = context_.settings;
  if (settings.transferMode == settings::TransferNone) return program::Outcome::Done;
  if (state.transferInProgress) {
    cancel_.request();
    return program::Outcome::Done;
  }
  platform::TextBox& box = context_.editArea;
  if (box.textLength() == 2 && box.text() == "\r\n") {
    context_.window.showButtonElement(ToolButton::TransferButton, 1);
    return program::Outcome::Done;
  }
  const bool selection = box.selLength() > 0;
  const int start = selection ? box.selStart() : 0;
  // The bytes go out as the box holds them.
  const std::string text = selection ? box.selText() : box.text();

  Delivery delivery;
  bool destination = false;
  {
    state.transferInProgress = true;
    cancel_.clear();
    WindUp windUp(context_, window_);
    window_.lockForTransfer();
    context_.window.showButtonElement(ToolButton::TransferButton, 2);
    window_.setTransferItemCaption(std::string(CancelItemCaption));
    window_.setHelpContext(TransferHelpTopic);

    destination = chooseDestination();
    if (destination) delivery = sendText(text);
    // Only what reached the destination counts: a stop before anything did leaves all as it was.
    if (!cancelled() && delivery.bytes > 0) {
      if (settings.autoTransfer) sendKeys(SwitchWindow);
      if (settings.eraseOriginal) eraseSent(start, text.size(), delivery.bytes);
    }
  }
  if (cancelled()) return program::Outcome::Cancelled;
  const bool untypable = delivery.end == End::NoKey || delivery.end == End::NoFreeKey;
  if (untypable && settings.transferMode != settings::TransferClipboard) {
    // Told once the editor is unlocked again: the message box is a window of ours too.
    context_.platform.messages.show(untypableText(static_cast<unsigned char>(text[delivery.stoppedAt]),
                                                  delivery.end == End::NoKey, delivery.bytes, text.size()),
                                    platform::mb::Ok | platform::mb::IconExclamation);
  }
  // A click into the editor that stopped the typing is the user's own choice.
  const bool whole = delivery.end == End::All || delivery.end == End::Stopped;
  return destination && whole ? program::Outcome::Done : program::Outcome::Failed;
}

bool TransferCommands::chooseDestination() {
  platform::Desktop& desktop = context_.platform.desktop;
  if (context_.settings.autoTransfer) {
    sendKeys(SwitchWindow);
    // The window manager switches a moment after the keys; keys sent before it has would
    // land in our own window.
    return desktop.waitFor([this] { return cancelled() || !mainWindowActive(); }, SwitchDeadline) && !cancelled();
  }
  context_.window.setCaption(std::string(ClickDestinationCaption));
  // Our own windows are no destination: not the main window, nor a tool window of ours that the
  // user clicked (it is disabled), whatever the order the user clicks them in.
  while (!cancelled() && (mainWindowActive() || !desktop.isWindowEnabled(desktop.activeWindow()))) desktop.waitForEvents();
  return !cancelled();
}

void TransferCommands::eraseSent(int start, std::size_t length, std::size_t sent) {
  platform::TextBox& box = context_.editArea;
  // One deletion, so one undo brings the text back whole; what did not go stays selected.
  box.setSelStart(start);
  box.setSelLength(static_cast<int>(sent));
  box.setSelText("");
  box.setSelStart(start);
  box.setSelLength(static_cast<int>(length - sent));
}

TransferCommands::Delivery TransferCommands::sendText(const std::string& text) {
  if (context_.settings.transferMode == settings::TransferClipboard) {
    const auto as = context_.state.farEastFont ? platform::ClipboardText::ShiftJis : platform::ClipboardText::Thai;
    context_.platform.clipboard.setBytes(text, as);
    // All or nothing: the paste key went out, or nothing did.
    try {
      const platform::KeysSent sent = context_.platform.keys.sendKeysWhile({context_.settings.pasteKeys}, [] { return true; });
      return {sent.strings == 1 ? text.size() : 0, sent.end, 0};
    } catch (const platform::BadKeyNotation&) {
      return {0, End::NoKey, 0};
    }
  }
  platform::SystemServices& system = context_.platform.system;
  system.processEvents();
  // The pointer rests on the transfer button: a click there cancels, a click anywhere in
  // the editor's window stops the typing.
  const auto [x, y] = window_.transferButtonCentre();
  context_.platform.desktop.setCursorPos(x, y);
  std::vector<std::string> keys;
  std::vector<std::size_t> byteOfKey;  // where in the text each key's byte is
  keys.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string key = keystrokesForByte(static_cast<unsigned char>(text[i]));
    if (key.empty()) continue;
    keys.push_back(std::move(key));
    byteOfKey.push_back(i);
  }
  // All the keys go to the sender at once, so it can ready the keyboard for many characters
  // together; it still asks before each character whether the typing goes on.
  const auto keepGoing = [&] {
    system.processEvents();
    return !mainWindowActive() && !cancelled();
  };
  platform::KeysSent sent;
  try {
    sent = context_.platform.keys.sendKeysWhile(keys, keepGoing);
  } catch (const platform::BadKeyNotation&) {
    // Every byte has a string the notation accepts; should one not, nothing went.
    sent = {0, End::NoKey};
  }
  // Keys that went out as the keyboard came back to the editor reach it a moment later: they are
  // handled now, while it is locked, and not typed into its text once it is unlocked.
  context_.platform.desktop.catchUp(CatchUpDeadline);
  if (!cancelled() && (sent.end == End::Stopped || sent.end == End::KeyboardMoved) && window_.pointerOnTransferButton())
    context_.platform.desktop.waitFor([this] { return cancelled(); }, ClickOnItsWay);
  // The bytes up to the first key that did not go; a LF after the last key that did went with
  // its CR.
  const std::size_t stoppedAt = sent.strings < keys.size() ? byteOfKey[sent.strings] : text.size();
  return {sent.strings == 0 ? 0 : stoppedAt, sent.end, stoppedAt};
}

}  // namespace koraven::transfer
