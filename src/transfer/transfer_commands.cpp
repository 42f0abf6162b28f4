// Text transfer into another program: its menu item and tool-bar button, the transfer itself.
#include "transfer/transfer_commands.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "program/command.h"
#include "settings/settings.h"

namespace koraven::transfer {

namespace {

using program::Command;
using program::ToolButton;

constexpr std::string_view SwitchWindow = "%({TAB})";
constexpr std::string_view NotationCharacters = "+^%~(){}[]";
// After the switch to the destination, how many waits (a few milliseconds each) the window
// manager is given to take the keyboard away from us before the keys go anyway.
constexpr int SwitchWaits = 150;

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
  window_.setEscapeHandler([this] {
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
  // The bytes go out as the box holds them.
  const std::string text = selection ? box.selText() : box.text();

  state.transferInProgress = true;
  cancel_.clear();
  WindUp windUp(context_, window_);
  window_.lockForTransfer();
  context_.window.showButtonElement(ToolButton::TransferButton, 2);
  window_.setTransferItemCaption(std::string(CancelItemCaption));
  window_.setHelpContext(TransferHelpTopic);

  chooseDestination();
  if (!cancelled()) sendText(text);
  if (settings.autoTransfer && !cancelled()) sendKeys(SwitchWindow);
  if (settings.eraseOriginal && !cancelled()) {
    if (selection)
      box.setSelText("");
    else
      box.setText("");
  }
  return cancelled() ? program::Outcome::Cancelled : program::Outcome::Done;
}

void TransferCommands::chooseDestination() {
  platform::Desktop& desktop = context_.platform.desktop;
  if (context_.settings.autoTransfer) {
    sendKeys(SwitchWindow);
    // The window manager switches a moment after the keys; keys sent before it has would
    // land in our own window.
    for (int i = 0; i < SwitchWaits && !cancelled() && mainWindowActive(); ++i) desktop.waitForEvents();
    return;
  }
  context_.window.setCaption(std::string(ClickDestinationCaption));
  while (!cancelled() && mainWindowActive()) desktop.waitForEvents();
  while (!cancelled() && !desktop.isWindowEnabled(desktop.activeWindow())) desktop.waitForEvents();
}

void TransferCommands::sendText(const std::string& text) {
  if (context_.settings.transferMode == settings::TransferClipboard) {
    const auto as = context_.state.farEastFont ? platform::ClipboardText::ShiftJis : platform::ClipboardText::Thai;
    context_.platform.clipboard.setBytes(text, as);
    sendKeys(context_.settings.pasteKeys);
    return;
  }
  platform::SystemServices& system = context_.platform.system;
  system.processEvents();
  // The pointer rests on the transfer button: a click there cancels, a click anywhere in
  // the editor's window stops the typing.
  const auto [x, y] = window_.transferButtonCentre();
  context_.platform.desktop.setCursorPos(x, y);
  std::vector<std::string> keys;
  keys.reserve(text.size());
  for (unsigned char byte : text) {
    std::string key = keystrokesForByte(byte);
    if (!key.empty()) keys.push_back(std::move(key));
  }
  // All the keys go to the sender at once, so it can ready the keyboard for many characters
  // together; it still asks before each character whether the typing goes on.
  const auto keepGoing = [&] {
    system.processEvents();
    return !mainWindowActive() && !cancelled();
  };
  try {
    context_.platform.keys.sendKeysWhile(keys, keepGoing);
  } catch (const platform::BadKeyNotation&) {
    // Every byte has a string the notation accepts; nothing more to do should one not.
  }
}

}  // namespace koraven::transfer
