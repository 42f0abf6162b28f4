// The text transfer on fakes: destination, both sending modes, erasing, every way to cancel.
#include "transfer/transfer_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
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
using End = platform::KeysSent::End;

// Three window ids that only have to differ. MainId is what the fake transfer window gives as its
// own id, DestinationId is where the switch key or a user's click leads, and DisabledId is the one
// tests put in the desktop's disabled set.
constexpr platform::WindowId MainId = 1, DestinationId = 7, DisabledId = 9;
// The switch key in the sender's notation. SwitchingKeys compares whole strings against it to know
// when to change the active window, so it must match exactly what the transfer sends.
const std::string AltTab = "%({TAB})";

// Keeps the two things a transfer changes in the editor window, its caption and the transfer
// button's picture, so that a test can read them in mid-transfer and again afterwards.
class FakeWindow : public koraven::testing::QuietEditorWindow {
 public:
  std::string caption() const override { return captionText; }
  void setCaption(const std::string& c) override { captionText = c; }
  void showButtonElement(ToolButton button, int element) override {
    // Pictures of other buttons are dropped, so transferElement tells about the transfer button
    // alone.
    if (button == ToolButton::TransferButton) transferElement = element;
  }
  settings::WindowGeometry geometry() const override { return {}; }

  std::string captionText = "Koraven - (無題)";
  // 1 is the picture at rest, which expectWoundUp asks for at the end; 2 is the one shown while a
  // transfer waits.
  int transferElement = 1;
};

// Stands for the window side of a transfer by recording what it is told. A test reads the fields
// from inside a desktop or key hook, since the run does not return until the transfer has ended.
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
  // A fixed point, so the mode table can look for exactly {420, 87} among the pointer moves of a
  // keystroke transfer.
  std::pair<int, int> transferButtonCentre() override { return {420, 87}; }
  bool pointerOnTransferButton() override { return pointerOnButton; }
  // Keeps the handler so that a test can call escape() as the ESC key would. One test calls it
  // before any transfer has run, so the handler must be in place once the rig is built: calling an
  // empty std::function throws.
  void setCancelHandler(std::function<void()> handler) override { escape = std::move(handler); }

  bool locked = false;
  bool pointerOnButton = false;
  // Counted besides the locked flag, because the flag alone would not show a second lock or a
  // transfer that never locked.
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
    // Recorded before the hook runs, so afterSend sees a count that includes the key just sent,
    // and the active window as the switch left it.
    sent.emplace_back(notation);
    // A toggle: from the main window to the destination, from anywhere else to the main window.
    // With switches off the key is still recorded but moves nothing.
    if (notation == AltTab && switches) desktop_.active = desktop_.active == MainId ? DestinationId : MainId;
    if (afterSend) afterSend();
  }
  // One call takes all the strings, as a sender that plans them together does; it may end by
  // itself before a string (endsAt), as the X keyboard does.
  platform::KeysSent sendKeysWhile(const std::vector<std::string>& notations, const std::function<bool()>& keepGoing) override {
    // Counts the batches, not the keys. The switch keys come through sendKeys directly and leave
    // this number alone.
    ++calls;
    for (std::size_t i = 0; i < notations.size(); ++i) {
      // Asked before each string and not after the last, so a stop takes effect between two keys.
      // The index is the number of strings already sent: a stop made during the third of six gives
      // {3, Stopped}.
      if (!keepGoing()) return {i, End::Stopped};
      // Comes after keepGoing, so a stop request wins over an end planned at the same place. An
      // endsAt at or beyond the length of the list is not reached, and the call then ends with
      // All.
      if (endsAt && endsAt->strings == i) return *endsAt;
      // Goes through sendKeys so that each string is recorded and runs the hook, which may change
      // what keepGoing answers next.
      sendKeys(notations[i]);
    }
    return {notations.size(), End::All};
  }
  std::vector<std::string> sent;
  bool switches = true;
  int calls = 0;
  std::function<void()> afterSend;
  std::optional<platform::KeysSent> endsAt;

 private:
  platform::fake::FakeDesktop& desktop_;
};

// A whole transfer on fakes. Members are built in the order they stand: the key sender needs the
// desktop from the base, the platform needs the key sender, the context refers to nearly all of
// them, and the transfer comes last. Keep that order when adding a member.
struct TransferRig : platform::fake::FakeServices {
  // The default text gives seven keystrokes from its eight bytes: a, +, b, (, c, ) and one Enter
  // for the CR, as the LF sends nothing. That is the 7 several tests expect when the destination
  // is clicked and no switch key is sent.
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
    // Replaces whatever onWait hook was there, which lets a test play a cancelled transfer first
    // and a complete one afterwards on the same rig.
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
  // Compares the two counts instead of asking for one of each, so it also holds for a transfer
  // that ended before it locked anything.
  EXPECT_EQ(rig.transferWindow.locks, rig.transferWindow.unlocks);
  EXPECT_EQ(rig.transferWindow.itemCaption, "テキストの転送(&N)");
  EXPECT_EQ(rig.window.captionText, "Koraven - (無題)");
  EXPECT_EQ(rig.transferWindow.helpContext, 0);
  EXPECT_EQ(rig.window.transferElement, 1);
}

// Characters that mean something in the notation are put in braces, and bytes above 0x7F pass
// unchanged. LF gives an empty string because the CR before it has already pressed Enter;
// otherwise each line end would be typed twice.
TEST(TransferKeystrokes, EachByteAsTheNotationTypesIt) {
  const std::pair<unsigned char, const char*> cases[] = {
      {'a', "a"},      {'\r', "{ENTER}"}, {'\n', ""},      {'+', "{+}"},    {'^', "{^}"},
      {'%', "{%}"},    {'~', "{~}"},      {'(', "{(}"},    {')', "{)}"},    {'{', "{{}"},
      {'}', "{}}"},    {'[', "{[}"},      {']', "{]}"},    {'\t', "\t"},    {0xCA, "\xCA"},
      {0x8B, "\x8B"},
  };
  for (auto [byte, keys] : cases) EXPECT_EQ(keystrokesForByte(byte), keys) << int(byte);
}

// One row of the mode table. With autoTransfer the switch key opens and closes the expected keys;
// without it the user's click does the switching and the keys hold the text alone. An empty
// clipboard field means that nothing may be put on the clipboard.
struct ModeCase {
  const char* name;
  int16_t mode;
  bool autoTransfer, erase;
  int selStart, selLength;  // 0 length: the whole text
  std::vector<std::string> keys;
  std::optional<std::string> clipboard;
  std::string textAfter;
};

// In the selection rows, start 2 and length 3 in "a+b(c)\r\n" pick "b(c", so erasing leaves
// "a+)\r\n". Start 0 and length 3 pick "a+b" and leave "(c)\r\n".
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
    // No switch key goes out in these rows, so the hook is what makes the destination active.
    if (!c.autoTransfer) rig.clickDestinationOnWait();
    EXPECT_EQ(rig.run(), Outcome::Done);
    EXPECT_EQ(rig.keys.sent, c.keys);
    EXPECT_EQ(rig.clipboard.content, c.clipboard);
    if (c.clipboard) {
      EXPECT_EQ(rig.clipboard.lastSetAs, platform::ClipboardText::Thai);
    }
    EXPECT_EQ(rig.edit.bytes(), c.textAfter);
    expectWoundUp(rig);
    // Only typing parks the pointer on the transfer button, where a click can cancel it; a paste
    // is a single key and leaves the pointer alone.
    if (c.mode == settings::TransferKeystrokes)
      EXPECT_EQ(rig.desktop.pointerMoves, (std::vector<std::pair<int, int>>{{420, 87}}));
    else
      EXPECT_TRUE(rig.desktop.pointerMoves.empty());
  }
}

// The variant code 0x8B must come out as itself and not as the plain tone mark, and each byte is a
// keystroke of its own.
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
  // The first wait changes nothing and looks at the waiting state; the second activates the
  // destination and returns before the checks. A total of two waits shows that the transfer polls
  // again and goes on as soon as the window is there.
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
    // Set to the pressed picture beforehand, so that a transfer which touches the button at all
    // would be noticed.
    rig.window.transferElement = 2;
    rig.run();
    EXPECT_TRUE(rig.keys.sent.empty());
    EXPECT_EQ(rig.transferWindow.locks, 0);
    EXPECT_EQ(rig.window.transferElement, 2);  // not even the button's picture
    EXPECT_EQ(rig.edit.bytes(), "a+b(c)\r\n");
  }
  {
    // A lone line end counts as an empty document. Unlike mode none, this run does put the
    // button's picture back, but it neither locks the window nor sends a key.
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
      // Comes on the third wait, when the transfer is surely polling. The command row calls the
      // transfer again from inside its own wait, so the inner call has to see that one is in
      // progress and only ask it to stop. The count staying at 3 shows that no further wait
      // follows.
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

// A tool window of ours that the user clicks while the editor waits is disabled, and the main
// window clicked after it is ours too: neither is the destination.
TEST(TransferText, OurOwnWindowsAreNoDestinationInAnyOrder) {
  TransferRig rig;
  rig.settings.autoTransfer = false;
  rig.desktop.disabled = {DisabledId};
  // Puts the main window after a disabled one and a disabled one after the main window, so a check
  // that merely looks for a change of active window would start typing too early.
  const platform::WindowId clicks[] = {DisabledId, MainId, DisabledId, DestinationId};
  int waits = 0;
  rig.desktop.onWait = [&] {
    // The bound keeps the index inside the four clicks should the transfer wait longer than
    // expected; the count after the run then reports it.
    if (waits < 4) rig.desktop.active = clicks[waits];
    ++waits;
    EXPECT_TRUE(rig.keys.sent.empty());
  };
  EXPECT_EQ(rig.run(), Outcome::Done);
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(rig.keys.sent.size(), 7u);
}

TEST(TransferText, WaitsUntilTheActiveWindowAcceptsInput) {
  TransferRig rig;
  rig.settings.autoTransfer = false;
  rig.desktop.disabled = {DisabledId};
  int waits = 0;
  // Here the window itself becomes ready: it is activated on the first wait, stays disabled
  // through the third, and is enabled on the fourth. It then serves as the destination, though its
  // id is DisabledId.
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
  // Nothing is running yet, so this request must not be remembered; otherwise the run below would
  // end as cancelled.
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
  // Asks to stop on each wait. The hook has to be replaced before the second run, which would
  // otherwise be cancelled by a request of its own.
  rig.desktop.onWait = [&] { rig.transferWindow.escape(); };
  EXPECT_EQ(rig.run(), Outcome::Cancelled);
  EXPECT_TRUE(rig.keys.sent.empty());
  rig.clickDestinationOnWait();
  EXPECT_EQ(rig.run(), Outcome::Done);
  EXPECT_EQ(rig.keys.sent.size(), 7u);
  expectWoundUp(rig);
}

TEST(TransferText, BackInTheEditorStopsTheTypingAfterTheKeyBeingSentAndErasesWhatWent) {
  TransferRig rig("abcdef\r\n");
  rig.settings.autoTransfer = false;
  rig.settings.eraseOriginal = true;
  rig.clickDestinationOnWait();
  rig.keys.afterSend = [&] {
    // No switch key was sent, so three entries are a, b and c. The sender asks again before d,
    // finds the editor active and stops; the five bytes of "def\r\n" remain.
    if (rig.keys.sent.size() == 3) rig.desktop.active = MainId;  // a click into the editor
  };
  EXPECT_EQ(rig.run(), Outcome::Done);  // a stop, not a cancel
  EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rig.edit.bytes(), "def\r\n");  // what did not go stays, selected
  EXPECT_EQ(rig.edit.selLength(), 5);
  expectWoundUp(rig);
}

TEST(TransferText, TheButtonWhileTypingCancelsAfterTheKeyBeingSent) {
  TransferRig rig("abcdef\r\n");
  rig.settings.autoTransfer = true;
  rig.settings.eraseOriginal = true;
  rig.keys.afterSend = [&] {
    // Here the first entry is the switch key, so three entries mean that only a and b were typed.
    // The command runs inside the sending of b and stops the typing before c.
    if (rig.keys.sent.size() == 3) rig.runCommand();  // the click on the transfer button
  };
  EXPECT_EQ(rig.run(), Outcome::Cancelled);
  // A cancel leaves the keyboard with the destination and the whole text in the box, though two
  // characters have already gone.
  EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{AltTab, "a", "b"}));  // no Alt+Tab back
  EXPECT_EQ(rig.edit.bytes(), "abcdef\r\n");
  expectWoundUp(rig);
}

TEST(TransferText, TheWholeTextGoesToTheSenderAtOnceAndEachKeyIsStillAskedFor) {
  struct Case {
    const char* what;
    std::function<void(TransferRig&)> duringKeys;  // after each key sent
    std::vector<std::string> keys;
    Outcome outcome;
    std::string textAfter;
  };
  const Case cases[] = {
      {"all of it, then Alt+Tab back", nullptr, {"a", "{+}", "b", "{(}", "c", "{)}", "{ENTER}", AltTab}, Outcome::Done,
       ""},
      {"a click into the editor after the third key",
       [](TransferRig& rig) {
         // Four entries are the switch key and three characters. The test is for equality, so the
         // hook does not fire again when the closing switch key is recorded.
         if (rig.keys.sent.size() == 4) rig.desktop.active = MainId;
       },
       {"a", "{+}", "b", AltTab},  // no cancel: the switch back still goes
       Outcome::Done, "(c)\r\n"},
      {"ESC after the second key",
       [](TransferRig& rig) {
         if (rig.keys.sent.size() == 3) rig.transferWindow.escape();
       },
       {"a", "{+}"},
       Outcome::Cancelled, "a+b(c)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransferRig rig;
    rig.settings.autoTransfer = true;
    rig.settings.eraseOriginal = true;
    rig.keys.afterSend = [&] {
      if (c.duringKeys) c.duringKeys(rig);
    };
    // Only a cancel keeps the whole text; a click into the editor stops the typing and erases
    // what went.
    EXPECT_EQ(rig.run(), c.outcome);
    // One batch for the whole text, with the stop still honoured between its strings.
    EXPECT_EQ(rig.keys.calls, 1);
    // Must stop the test here: front() and begin() + 1 below are undefined on an empty list.
    ASSERT_FALSE(rig.keys.sent.empty());
    EXPECT_EQ(rig.keys.sent.front(), AltTab);
    EXPECT_EQ(std::vector<std::string>(rig.keys.sent.begin() + 1, rig.keys.sent.end()), c.keys);
    EXPECT_EQ(rig.edit.bytes(), c.textAfter);
    expectWoundUp(rig);
  }
}

TEST(TransferText, AnAltTabThatSwitchesNothingIsWaitedForOnlyAWhileAndThenNothingGoes) {
  // Both modes, because each has its own way to lose the text: typing it into the editor, or
  // pasting it there.
  for (const int16_t mode : {settings::TransferClipboard, settings::TransferKeystrokes}) {
    SCOPED_TRACE(mode);
    TransferRig rig("ab\r\n");
    rig.settings.transferMode = mode;
    rig.settings.eraseOriginal = true;
    rig.keys.switches = false;  // no other program to switch to
    // Keys sent now would land in the editor itself: the text would be erased, gone nowhere.
    EXPECT_EQ(rig.run(), Outcome::Failed);
    EXPECT_GE(rig.desktop.elapsed, std::chrono::milliseconds(2000));  // the window manager had its time
    EXPECT_LE(rig.desktop.elapsed, std::chrono::milliseconds(10000));
    EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{AltTab}));
    EXPECT_EQ(rig.edit.bytes(), "ab\r\n");
    // Holds in clipboard mode too, so the text is put there only once the switch has worked, and a
    // failed one leaves the user's clipboard alone.
    EXPECT_FALSE(rig.clipboard.content);
    expectWoundUp(rig);
  }
}

// However the sending stops before the end, only what went is erased (the rest stays, selected,
// for another try), and only a cancel or a stop before anything went leaves all as it was.
TEST(TransferText, ErasingTakesOnlyWhatWasSent) {
  struct Case {
    const char* what;
    std::string text;
    int selStart, selLength;  // 0 length: the whole text
    std::function<void(TransferRig&)> play;
    Outcome outcome;
    std::vector<std::string> keys;  // after the switch to the destination
    std::string textAfter;
    int restStart, restLength;  // the selection left
  };
  // Makes a play step that has the sender end by itself after so many strings. The values are
  // captured by copy because the step runs long after this call has returned.
  const auto endAt = [](std::size_t strings, End end) {
    return [=](TransferRig& rig) { rig.keys.endsAt = platform::KeysSent{strings, end}; };
  };
  // Makes a play step that acts once, after the given number of text keys. The rig is held by
  // reference, which is sound because the hook lives inside that same rig.
  const auto afterKeys = [](std::size_t count, std::function<void(TransferRig&)> what) {
    return [=](TransferRig& rig) {
      rig.keys.afterSend = [&rig, count, what] {
        if (rig.keys.sent.size() == count + 1) what(rig);  // the first was the switch
      };
    };
  };
  const Case cases[] = {
      {"all of it", "abcdef\r\n", 0, 0, [](TransferRig&) {}, Outcome::Done,
       {"a", "b", "c", "d", "e", "f", "{ENTER}", AltTab}, "", 0, 0},
      {"the destination closed after three keys (the keyboard went elsewhere)", "abcdef\r\n", 0, 0,
       endAt(3, End::KeyboardMoved), Outcome::Failed, {"a", "b", "c", AltTab}, "def\r\n", 0, 5},
      {"a click into the editor after three keys", "abcdef\r\n", 0, 0,
       afterKeys(3, [](TransferRig& r) { r.desktop.active = MainId; }), Outcome::Done, {"a", "b", "c", AltTab},
       "def\r\n", 0, 5},
      {"ESC after three keys: nothing erased, no switch back", "abcdef\r\n", 0, 0,
       afterKeys(3, [](TransferRig& r) { r.transferWindow.escape(); }), Outcome::Cancelled, {"a", "b", "c"},
       "abcdef\r\n", 0, 0},
      {"the keyboard went elsewhere before the first key: nothing went, nothing erased, no switch back",
       "abcdef\r\n", 0, 0, endAt(0, End::KeyboardMoved), Outcome::Failed, {}, "abcdef\r\n", 0, 0},
      {"a stop after the line end takes its LF along", "ab\r\ncd\r\n", 0, 0, endAt(3, End::KeyboardMoved),
       Outcome::Failed, {"a", "b", "{ENTER}", AltTab}, "cd\r\n", 0, 4},
      {"a selection: only its sent part goes, the rest of it stays selected", "a+b(c)\r\n", 2, 3,
       endAt(1, End::KeyboardMoved), Outcome::Failed, {"b", AltTab}, "a+(c)\r\n", 2, 2},
      {"a character with no free key stops it", "abcdef\r\n", 0, 0, endAt(2, End::NoFreeKey), Outcome::Failed,
       {"a", "b", AltTab}, "cdef\r\n", 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransferRig rig(c.text);
    rig.settings.autoTransfer = true;
    rig.settings.eraseOriginal = true;
    rig.edit.setSelStart(c.selStart);
    rig.edit.setSelLength(c.selLength);
    // Arms the hooks before the run, since nothing can step in from outside once it has started.
    c.play(rig);
    EXPECT_EQ(rig.run(), c.outcome);
    ASSERT_FALSE(rig.keys.sent.empty());
    EXPECT_EQ(std::vector<std::string>(rig.keys.sent.begin() + 1, rig.keys.sent.end()), c.keys);
    EXPECT_EQ(rig.edit.bytes(), c.textAfter);
    EXPECT_EQ(rig.edit.selStart(), c.restStart);
    EXPECT_EQ(rig.edit.selLength(), c.restLength);
    expectWoundUp(rig);
  }
}

// The sender reports only how many strings went, so the transfer has to find the character itself:
// after two, it is the third byte. The total of 6 counts the bytes of the text, CR and LF
// included.
TEST(TransferText, ACharacterThatCannotBeTypedStopsItAndSaysHowFarItGot) {
  struct Case {
    End end;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {End::NoFreeKey, "ab\xA1\xA2\r\n",
       "文字 「ก」 を入力するための空きキーがないため、テキストの転送を中止しました。\n\n6 文字のうち 2 文字を転送しました。"},
      {End::NoKey, "ab\x01\xA2\r\n",
       "文字 (0x01) はキーで入力できない文字のため、テキストの転送を中止しました。\n\n6 文字のうち 2 文字を転送しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TransferRig rig(c.text);
    rig.settings.eraseOriginal = false;
    // Ends the sending at the third string whatever it holds; the reason given here decides which
    // of the two messages is due.
    rig.keys.endsAt = platform::KeysSent{2, c.end};
    EXPECT_EQ(rig.run(), Outcome::Failed);
    // Must hold before the first message is read below.
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, c.message);
    EXPECT_EQ(rig.edit.bytes(), c.text);
    expectWoundUp(rig);
  }
}

// The pointer rests on the transfer button; a click there takes the keyboard from the destination
// before its press reaches the editor.
TEST(TransferText, AClickOnTheTransferButtonWhoseCancelComesLateStillCancels) {
  struct Case {
    const char* what;
    bool pressComes;
    Outcome outcome;
    std::string textAfter;
  };
  const Case cases[] = {
      {"its press comes a moment later", true, Outcome::Cancelled, "abcdef\r\n"},
      {"no press comes (the destination closed under the resting pointer)", false, Outcome::Failed, "def\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransferRig rig("abcdef\r\n");
    rig.settings.eraseOriginal = true;
    rig.transferWindow.pointerOnButton = true;
    rig.keys.endsAt = platform::KeysSent{3, End::KeyboardMoved};
    int waits = 0;
    rig.desktop.onWait = [&] {
      // Counts waits only after some text has gone, so those spent on the opening switch do not
      // matter. The press comes on the fifth, which the transfer reaches only if it lingers while
      // the pointer is on the button.
      if (rig.keys.sent.size() > 1 && ++waits == 5 && c.pressComes) rig.transferWindow.escape();
    };
    EXPECT_EQ(rig.run(), c.outcome);
    EXPECT_EQ(rig.edit.bytes(), c.textAfter);
    // The switch back goes exactly when no press came: a cancel leaves the keyboard where it is, a
    // failed transfer returns to the editor.
    EXPECT_EQ(rig.keys.sent.back() == AltTab, !c.pressComes);
    expectWoundUp(rig);
  }
}

// Keys that went out as the keyboard came back to the editor are still on their way to it: they
// are handled while it is locked, before the rest is erased and selected.
TEST(TransferText, KeysOnTheirWayToTheEditorAreHandledBeforeItIsUnlocked) {
  TransferRig rig("abcdef\r\n");
  rig.settings.eraseOriginal = true;
  rig.keys.endsAt = platform::KeysSent{3, End::KeyboardMoved};
  bool lockedWhenCaughtUp = false;
  // Starts out false and is set only from the hook, so it also fails if the catching up never
  // happens. The text must still be whole at that moment, as stray keys would otherwise land in
  // the remaining selection.
  rig.desktop.onCatchUp = [&] { lockedWhenCaughtUp = rig.transferWindow.locked && rig.edit.bytes() == "abcdef\r\n"; };
  rig.run();
  EXPECT_EQ(rig.desktop.catchUps, 1);
  EXPECT_TRUE(lockedWhenCaughtUp);
  EXPECT_EQ(rig.edit.bytes(), "def\r\n");
}

TEST(TransferText, InClipboardModeAPasteKeyThatDidNotGoErasesNothing) {
  TransferRig rig("ab\r\n");
  rig.settings.transferMode = settings::TransferClipboard;
  rig.settings.eraseOriginal = true;
  // The paste key goes through the same batch call as typed text, so an end at 0 means it was not
  // sent. The clipboard then holds a copy, but nothing has reached the destination and the
  // original must stay.
  rig.keys.endsAt = platform::KeysSent{0, End::NoKeyboard};
  EXPECT_EQ(rig.run(), Outcome::Failed);
  EXPECT_EQ(rig.keys.sent, (std::vector<std::string>{AltTab}));  // no switch back either
  EXPECT_EQ(rig.edit.bytes(), "ab\r\n");
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(TransferText, AFarEastTextGoesToTheClipboardAsJapanese) {
  TransferRig rig("\x93\xfa\x96\x7b\r\n");
  rig.settings.transferMode = settings::TransferClipboard;
  // Set after the rig is built, so the transfer has to look at the state when it runs. The bytes
  // go to the clipboard unchanged; only the kind they are labelled with differs from the Thai
  // case.
  rig.state.farEastFont = true;
  rig.run();
  EXPECT_EQ(rig.clipboard.lastSetAs, platform::ClipboardText::ShiftJis);
  EXPECT_EQ(rig.clipboard.content, "\x93\xfa\x96\x7b\r\n");
}

}  // namespace
}  // namespace koraven::transfer
