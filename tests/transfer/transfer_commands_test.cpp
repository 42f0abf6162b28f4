// The text transfer on fakes: destination, both sending modes, erasing, every way to cancel.
#include "transfer/transfer_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_text_box.h"
#include "program/caption_progress.h"
#include "support/feature_rig.h"
#include "typing/input_engine.h"
#include "typing/thai_key_table.h"

namespace koraven::transfer {
namespace {

using program::Command;
using program::Outcome;
using program::ToolButton;

constexpr platform::WindowId MainId = 1, DestinationId = 7, DisabledId = 9;
const std::string AltTab = "%({TAB})";

class FakeWindow : public koraven::testing::QuietEditorWindow {
 public:
  std::string caption() const override { return captionText; }
  void setCaption(const std::string& c) override { captionText = c; }
  void showButtonElement(ToolButton button, int element) override {
    if (button == ToolButton::TransferButton) transferElement = element;
  }
  settings::WindowGeometry geometry() const override { return {}; }

  std::string captionText = "Koraven - (無題)";
  int transferElement = 1;
};

class FakeTransferWindow : public TransferWindow {
 public:
  platform::WindowId windowId() override { return MainId; }
  void lockForTransfer() override {
    locked = true;
    ++locks;
  }
  void unlockAfterTransfer() override {
    locked = false;
    ++unlocks;
  }
  std::string transferItemCaption() override { return itemCaption; }
  void setTransferItemCaption(const std::string& c) override { itemCaption = c; }
  void setHelpContext(int topic) override { helpContext = topic; }
  std::pair<int, int> transferButtonCentre() override { return {420, 87}; }
  void setEscapeHandler(std::function<void()> handler) override { escape = std::move(handler); }

  bool locked = false;
  int locks = 0, unlocks = 0, helpContext = 0;
  std::string itemCaption = "テキストの転送(&N)";
  std::function<void()> escape;
};

// Keys into "the active window": the switch key hands the keyboard to the other window, as a
// window manager does.
class SwitchingKeys : public platform::KeySender {
 public:
  explicit SwitchingKeys(platform::fake::FakeDesktop& desktop) : desktop_(desktop) {}
  void sendKeys(std::string_view notation) override {
    sent.emplace_back(notation);
    if (notation == AltTab && switches) desktop_.active = desktop_.active == MainId ? DestinationId : MainId;
    if (afterSend) afterSend();
  }
  // With takesAll, one call takes all the strings, as a sender that plans them together does.
  void sendKeysWhile(const std::vector<std::string>& notations, const std::function<bool()>& keepGoing) override {
    if (!takesAll) {
      KeySender::sendKeysWhile(notations, keepGoing);
      return;
    }
    ++calls;
    for (const std::string& notation : notations) {
      if (!keepGoing()) return;
      sendKeys(notation);
    }
  }
  std::vector<std::string> sent;
  bool switches = true;
  bool takesAll = false;
  int calls = 0;
  std::function<void()> afterSend;

 private:
  platform::fake::FakeDesktop& desktop_;
};

struct TransferRig : platform::fake::FakeServices {
  explicit TransferRig(std::string_view text = "a+b(c)\r\n") : edit(text) {
    desktop.active = MainId;
    settings.transferMode = settings::TransferKeystrokes;
  }
  // The transfer command as its menu item, key and button give it.
  void runCommand() { commands.run(Command::EditTransfer); }
  // The same, telling how the transfer ended.
  Outcome run() { return transfer.transferText(); }
  // The user clicks the destination on the first wait.
  void clickDestinationOnWait() {
    desktop.onWait = [this] { desktop.active = DestinationId; };
  }

  SwitchingKeys keys{desktop};
  platform::Platform platform = services(&keys);
  settings::Settings settings;
  program::ProgramState state;
  koraven::testing::NamedDocument document;
  FakeWindow window;
  platform::fake::FakeTextBox edit;
  typing::ThaiKeyTable table;
  typing::InputEngine engine{{.settings = settings, .keyTable = table, .farEastFont = state.farEastFont, .system = system}};
  program::Commands commands;
  program::CaptionProgress progress{window, system};
  program::FeatureContext context{.platform = platform,
                                  .settings = settings,
                                  .state = state,
                                  .document = document,
                                  .window = window,
                                  .editArea = edit,
                                  .engine = engine,
                                  .commands = commands,
                                  .progress = progress};
  FakeTransferWindow transferWindow;
  TransferCommands transfer{context, transferWindow};
};

// The wound-up state every transfer ends in, however it ended.
void expectWoundUp(const TransferRig& rig) {
  EXPECT_FALSE(rig.state.transferInProgress);
  EXPECT_FALSE(rig.transferWindow.locked);
  EXPECT_EQ(rig.transferWindow.locks, rig.transferWindow.unlocks);
  EXPECT_EQ(rig.transferWindow.itemCaption, "テキストの転送(&N)");
  EXPECT_EQ(rig.window.captionText, "Koraven - (無題)");
  EXPECT_EQ(rig.transferWindow.helpContext, 0);
  EXPECT_EQ(rig.window.transferElement, 1);
}

TEST(TransferKeystrokes, EachByteAsTheNotationTypesIt) {
  const std::pair<unsigned char, const char*> cases[] = {
      {'a', "a"},      {'\r', "{ENTER}"}, {'\n', ""},      {'+', "{+}"},    {'^', "{^}"},
      {'%', "{%}"},    {'~', "{~}"},      {'(', "{(}"},    {')', "{)}"},    {'{', "{{}"},
      {'}', "{}}"},    {'[', "{[}"},      {']', "{]}"},    {'\t', "\t"},    {0xCA, "\xCA"},
      {0x8B, "\x8B"},
  };
  for (auto [byte, keys] : cases) EXPECT_EQ(keystrokesForByte(byte), keys) << int(byte);
}

struct ModeCase {
  const char* name;
  int16_t mode;
  bool autoTransfer, erase;
  int selStart, selLength;  // 0 length: the whole text
  std::vector<std::string> keys;
  std::optional<std::string> clipboard;
  std::string textAfter;
};

TEST(TransferText, SendsBySwitchOrClickInBothModesAndErasesWhenAsked) {
  const std::string doc = "a+b(c)\r\n";
  const ModeCase cases[] = {
      {"keystrokes, Alt+Tab, erase, whole text", settings::TransferKeystrokes, true, true, 0, 0,
       {AltTab, "a", "{+}", "b", "{(}", "c", "{)}", "{ENTER}", AltTab}, std::nullopt, ""},
      {"keystrokes, click, keep, selection", settings::TransferKeystrokes, false, false, 2, 3,
       {"b", "{(}", "c"}, std::nullopt, doc},
      {"keystrokes, click, erase, selection", settings::TransferKeystrokes, false, true, 2, 3,
       {"b", "{(}", "c"}, std::nullopt, "a+)\r\n"},
      {"clipboard, Alt+Tab, erase, selection", settings::TransferClipboard, true, true, 0, 3,
       {AltTab, "+({INSERT})", AltTab}, "a+b", "(c)\r\n"},
      {"clipboard, click, keep, whole text (with its CR LF)", settings::TransferClipboard, false, false, 0, 0,
       {"+({INSERT})"}, doc, doc},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TransferRig rig(doc);
    rig.settings.transferMode = c.mode;
    rig.settings.autoTransfer = c.autoTransfer;
    rig.settings.eraseOriginal = c.erase;
    rig.settings.pasteKeys = "+({INSERT})";
    rig.edit.setSelStart(c.selStart);
    rig.edit.setSelLength(c.selLength);
    if (!c.autoTransfer) rig.clickDestinationOnWait();
    EXPECT_EQ(rig.run(), Outcome::Done);
    EXPECT_EQ(rig.keys.sent, c.keys);
    EXPECT_EQ(rig.clipboard.content, c.clipboard);
    if (c.clipboard) {
      EXPECT_EQ(rig.clipboard.lastSetAs, platform::ClipboardText::Thai);
    }
    EXPECT_EQ(rig.edit.bytes(), c.textAfter);
    expectWoundUp(rig);
    if (c.mode == settings::TransferKeystrokes)
      EXPECT_EQ(rig.desktop.pointerMoves, (std::vector<std::pair<int, int>>{{420, 87}}));
    else
      EXPECT_TRUE(rig.desktop.pointerMoves.empty());
  }
}

TEST(TransferText, ThaiBytesGoOutAsTheBoxHoldsThem) {
  // สวัสดี with a shifted tone-mark variant code, then the line end.
  TransferRig rig("\xCA\xC7\xD1\xCA\xB4\xD5\x8B\r\n");
  rig.settings.eraseOriginal = false;
  rig.run();
  const std::vector<std::string> keys{AltTab, "\xCA", "\xC7", "\xD1", "\xCA", "\xB4", "\xD5", "\x8B", "{ENTER}", AltTab};
  EXPECT_EQ(rig.keys.sent, keys);
}

TEST(TransferText, WhileItWaitsOnlyItsCancelMeansAreLeftAndItSaysSo) {
  TransferRig rig;
  rig.settings.autoTransfer = false;
  int waits = 0;
  rig.desktop.onWait = [&] {
    if (++waits > 1) {
      rig.desktop.active = DestinationId;
      return;
    }
    EXPECT_TRUE(rig.state.transferInProgress);
    EXPECT_TRUE(rig.transferWindow.locked);
    EXPECT_EQ(rig.transferWindow.itemCaption, "テキスト転送の中止(&N)");
    EXPECT_EQ(rig.window.captionText, "転送先のｳｨﾝﾄﾞｳをｸﾘｯｸしてください (ESC:中止)");
    EXPECT_EQ(rig.transferWindow.helpContext, 11);
    EXPECT_EQ(rig.window.transferElement, 2);
    EXPECT_TRUE(rig.keys.sent.empty());
  };
  rig.run();
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(rig.keys.sent.size(), 7u);
  expectWoundUp(rig);
}

TEST(TransferText, ModeNoneAndAnEmptyDocumentDoNothing) {
  {
    TransferRig rig;
    rig.settings.transferMode = settings::TransferNone;
    rig.window.transferElement = 2;
    rig.run();
    EXPECT_TRUE(rig.keys.sent.empty());
    EXPECT_EQ(rig.transferWindow.locks, 0);
    EXPECT_EQ(rig.window.transferElement, 2);  // not even the button's picture
    EXPECT_EQ(rig.edit.bytes(), "a+b(c)\r\n");
  }
  {
    TransferRig rig("\r\n");
    rig.window.transferElement = 2;  // pressed by the click that ran the command
    rig.run();
    EXPECT_TRUE(rig.keys.sent.empty());
    EXPECT_EQ(rig.transferWindow.locks, 0);
    EXPECT_FALSE(rig.state.transferInProgress);
    EXPECT_EQ(rig.window.transferElement, 1);
    EXPECT_EQ(rig.edit.bytes(), "\r\n");
  }
}

TEST(TransferText, CancelWhileWaitingForTheDestinationSendsAndErasesNothing) {
  // ESC in the window, the menu item or the tool-bar button (both the same command again).
  const std::pair<const char*, std::function<void(TransferRig&)>> cancels[] = {
      {"ESC", [](TransferRig& rig) { rig.transferWindow.escape(); }},
      {"command again", [](TransferRig& rig) { rig.runCommand(); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    TransferRig rig;
    rig.settings.autoTransfer = false;
    rig.settings.eraseOriginal = true;
    int waits = 0;
    rig.desktop.onWait = [&] {
      if (++waits == 3) cancel(rig);
    };
    EXPECT_EQ(rig.run(), Outcome::Cancelled);
    EXPECT_EQ(waits, 3);
    EXPECT_TRUE(rig.keys.sent.empty());  // no text, no Alt+Tab
    EXPECT_EQ(rig.edit.bytes(), "a+b(c)\r\n");
    EXPECT_EQ(rig.transferWindow.locks, 1);  // the second run was only the cancel request
    expectWoundUp(rig);
  }
}

TEST(TransferText, WaitsUntilTheActiveWindowAcceptsInput) {
  TransferRig rig;
  rig.settings.autoTransfer = false;
  rig.desktop.disabled = {DisabledId};
  int waits = 0;
  rig.desktop.onWait = [&] {
    ++waits;
    if (waits == 1) rig.desktop.active = DisabledId;  // a window that takes no input yet
    if (waits == 4) rig.desktop.disabled.clear();
    EXPECT_TRUE(rig.keys.sent.empty());
  };
  rig.run();
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(rig.keys.sent.size(), 7u);
}

TEST(TransferText, EscapeOutsideATransferIsNoCancelRequest) {
  TransferRig rig;
  rig.settings.autoTransfer = false;
  rig.transferWindow.escape();
  rig.clickDestinationOnWait();
  EXPECT_EQ(rig.run(), Outcome::Done);
  EXPECT_EQ(rig.keys.sent.size(), 7u);
}

// The stop request belongs to the transfer it was made in: the next one runs whole.
TEST(TransferText, ACancelledTransferDoesNotStopTheNextOne) {
  TransferRig rig;
  rig.settings.autoTransfer = false;
  rig.settings.eraseOriginal = false;
  rig.desktop.onWait = [&] { rig.transferWindow.escape(); };
  EXPECT_EQ(rig.run(), Outcome::Cancelled);
  EXPECT_TRUE(rig.keys.sent.empty());
  rig.clickDestinationOnWait();
  EXPECT_EQ(rig.run(), Outcome::Done);
  EXPECT_EQ(rig.keys.sent.size(), 7u);
  expectWoundUp(rig);
}

TEST(TransferText, BackInTheEditorStopsTheTypingAfterTheKeyBeingSentButStillErases) {
  TransferRig rig("abcdef\r\n");
  rig.settings.autoTransfer = false;
  rig.settings.eraseOriginal = true;
  rig.clickDestinationOnWait();
  rig.keys.afterSend = [&] {
    if (rig.keys.sent.size() == 3) rig.desktop.active = MainId;  // a click into the editor
  };
  EXPECT_EQ(rig.run(), Outcome::Done);  // a stop, not a cancel
  EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rig.edit.bytes(), "");  // no CR LF left
  expectWoundUp(rig);
}

TEST(TransferText, TheButtonWhileTypingCancelsAfterTheKeyBeingSent) {
  TransferRig rig("abcdef\r\n");
  rig.settings.autoTransfer = true;
  rig.settings.eraseOriginal = true;
  rig.keys.afterSend = [&] {
    if (rig.keys.sent.size() == 3) rig.runCommand();  // the click on the transfer button
  };
  EXPECT_EQ(rig.run(), Outcome::Cancelled);
  EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{AltTab, "a", "b"}));  // no Alt+Tab back
  EXPECT_EQ(rig.edit.bytes(), "abcdef\r\n");
  expectWoundUp(rig);
}

TEST(TransferText, TheWholeTextGoesToTheSenderAtOnceAndEachKeyIsStillAskedFor) {
  struct Case {
    const char* what;
    std::function<void(TransferRig&)> duringKeys;  // after each key sent
    std::vector<std::string> keys;
    bool erased;
  };
  const Case cases[] = {
      {"all of it, then Alt+Tab back", nullptr, {"a", "{+}", "b", "{(}", "c", "{)}", "{ENTER}", AltTab}, true},
      {"a click into the editor after the third key",
       [](TransferRig& rig) {
         if (rig.keys.sent.size() == 4) rig.desktop.active = MainId;
       },
       {"a", "{+}", "b", AltTab},  // no cancel: the switch back still goes
       true},
      {"ESC after the second key",
       [](TransferRig& rig) {
         if (rig.keys.sent.size() == 3) rig.transferWindow.escape();
       },
       {"a", "{+}"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransferRig rig;
    rig.settings.autoTransfer = true;
    rig.settings.eraseOriginal = true;
    rig.keys.takesAll = true;
    rig.keys.afterSend = [&] {
      if (c.duringKeys) c.duringKeys(rig);
    };
    // Only a cancel keeps the text; a click into the editor stops the typing and still erases.
    EXPECT_EQ(rig.run(), c.erased ? Outcome::Done : Outcome::Cancelled);
    EXPECT_EQ(rig.keys.calls, 1);
    ASSERT_FALSE(rig.keys.sent.empty());
    EXPECT_EQ(rig.keys.sent.front(), AltTab);
    EXPECT_EQ(std::vector<std::string>(rig.keys.sent.begin() + 1, rig.keys.sent.end()), c.keys);
    EXPECT_EQ(rig.edit.text().empty(), c.erased);
    expectWoundUp(rig);
  }
}

TEST(TransferText, AnAltTabThatSwitchesNothingIsWaitedForOnlyAWhile) {
  TransferRig rig("ab\r\n");
  rig.settings.transferMode = settings::TransferClipboard;
  rig.settings.eraseOriginal = false;
  rig.keys.switches = false;  // no other program to switch to
  rig.run();
  EXPECT_GT(rig.desktop.waits, 0);
  EXPECT_LT(rig.desktop.waits, 1000);
  EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{AltTab, "^(V)", AltTab}));
  expectWoundUp(rig);
}

TEST(TransferText, AFarEastTextGoesToTheClipboardAsJapanese) {
  TransferRig rig("\x93\xfa\x96\x7b\r\n");
  rig.settings.transferMode = settings::TransferClipboard;
  rig.state.farEastFont = true;
  rig.run();
  EXPECT_EQ(rig.clipboard.lastSetAs, platform::ClipboardText::ShiftJis);
  EXPECT_EQ(rig.clipboard.content, "\x93\xfa\x96\x7b\r\n");
}

}  // namespace
}  // namespace koraven::transfer
