// The page layout command on fakes: filling the dialog, OK, Cancel, Preview, the font buttons.
#include "print/page_layout_commands.h"

#include <gtest/gtest.h>

#include "page_layout_rig.h"
#include "print/check_printer.h"

namespace koraven::print {
namespace {

using program::Outcome;
using testing::FakeLayoutWindow;
using testing::PageLayoutRig;
using P = LayoutPart;

// The rig's event pointer is null until a dialog has been built, and the dialog is gone after the
// command returns. Call events() just from inside the script given to open().
class PageLayoutTest : public ::testing::Test {
 protected:
  PageLayoutEvents& events() { return *rig.events; }
  PageLayoutRig rig;
};

TEST_F(PageLayoutTest, OpeningFillsTheDialogFromTheSettings) {
  // Left, right, top, bottom, in the same order as the boxes. The values cover a whole number, a
  // fraction, one below 1 and two decimals.
  rig.settings.margins = {20, 2.5f, 0.5f, 12.75f};
  rig.settings.gutter = 3;
  rig.settings.lineSpace = 1.5f;
  rig.settings.paragraphSpace = 2;
  rig.settings.headerFont = {"Norasi", 36, true, false, true};
  // The checks sit inside the script. Without this flag the test would pass if the dialog never
  // opened.
  bool ran = false;
  rig.open([&](FakeLayoutWindow& w) {
    ran = true;
    EXPECT_EQ(w.numbers, (LayoutTexts{"20", "2.5", ".5", "12.75", "3", "1.5", "2"}));
    EXPECT_EQ(w.header().bytes(), "&f");
    EXPECT_EQ(w.footer().bytes(), "Page &p");
    // 36 points show as 20 in the box.
    EXPECT_EQ(w.fonts[0], (platform::ControlFont{"Norasi", 20, true, false, true}));
    EXPECT_EQ(w.fonts[1], (platform::ControlFont{"Loma", 12, false, false, false}));
    // Header first, footer second; each check box follows the last field of its part's font.
    EXPECT_EQ(w.underlines, (std::array{true, false}));
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(rig.printer.installed);
  EXPECT_TRUE(rig.state.printer.printerOK);
  EXPECT_TRUE(rig.messages.shown.empty());
}

// The printer is looked for before the window is built, so declining leaves no dialog behind and
// the command reports Failed.
TEST_F(PageLayoutTest, WithoutAPrinterDecliningThePdfFileKeepsTheDialogClosed) {
  rig.printer.installed = false;
  rig.messages.answers = {platform::mb::IdNo};
  EXPECT_EQ(rig.open([](FakeLayoutWindow&) { ADD_FAILURE() << "the dialog opened"; }), Outcome::Failed);
  EXPECT_EQ(rig.windowsBuilt, 0);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, NoPrinterPdfMessage);
  EXPECT_EQ(rig.messages.shown[0].flags, platform::mb::YesNo | platform::mb::IconExclamation);
}

// Yes measures the PDF file's page (reachable to the edge), so margins of 0 pass; the next
// command asks no more.
TEST_F(PageLayoutTest, WithoutAPrinterThePdfFileIsMeasuredInstead) {
  rig.printer.installed = false;
  // A single answer is queued: the destination chosen in the first command is kept in the state,
  // and the second opening finds it there.
  rig.messages.answers = {platform::mb::IdYes};
  bool opened = false;
  rig.open([&](FakeLayoutWindow&) { opened = true; });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(rig.state.printer.printerOK);
  EXPECT_EQ(rig.state.printer.minMargins, (settings::PageMargins{0, 0, 0, 0}));
  ASSERT_TRUE(rig.state.printer.destination);
  EXPECT_TRUE(rig.state.printer.destination->isPdf());
  rig.open([](FakeLayoutWindow&) {});
  EXPECT_EQ(rig.messages.shown.size(), 1u);
}

// OK takes the numbers and the two texts from the boxes, but the font size from a value kept
// beside the box, since the box shows 20 at most. Reading the size back from the box would shrink
// 36 to 20 with each OK.
TEST_F(PageLayoutTest, OkStoresTheDialogsValuesAndKeepsTheTrueFontSize) {
  rig.settings.headerFont = {"Norasi", 36, false, false, true};
  const Outcome outcome = rig.open([&](FakeLayoutWindow& w) {
    // The gutter is stored as a whole number, so 2.6 becomes 3; margins and spacings keep their
    // fractions.
    w.setAll({"25", "6.35", "6.5", "30.25", "2.6", "1.25", "2"});
    // Blanks at both ends, and the tab in the footer, are trimmed. The space inside the text and
    // the Thai bytes stay.
    w.header().setText("  [&F] \xA1\xD4  ");
    w.footer().setText("\t- &p -");
    events().okClicked();
    EXPECT_TRUE(w.closed);
  });
  EXPECT_EQ(outcome, Outcome::Done);
  const auto& s = rig.settings;
  EXPECT_EQ(s.margins, (settings::PageMargins{25, 6.35f, 6.5f, 30.25f}));
  EXPECT_EQ(s.gutter, 3);
  EXPECT_EQ(s.lineSpace, 1.25f);
  EXPECT_EQ(s.paragraphSpace, 2);
  EXPECT_EQ(s.headerText, "[&F] \xA1\xD4");
  EXPECT_EQ(s.footerText, "- &p -");
  EXPECT_EQ(s.headerFont, (settings::FontSpec{"Norasi", 36, false, false, true}));
  EXPECT_TRUE(rig.messages.shown.empty());

  // Reopening shows 20 again and keeps 36.
  rig.open([&](FakeLayoutWindow& w) {
    EXPECT_EQ(w.fonts[0].size, 20);
    events().okClicked();
  });
  EXPECT_EQ(rig.settings.headerFont.size, 36);
}

// Three clicks on OK in one opening: too small, negative, then accepted. A refusal shows one
// message and leaves box, dialog and settings alone, so the user can correct the value and go on.
TEST_F(PageLayoutTest, RefusedValuesKeepTheDialogOpenAndTheSettingsAsTheyWere) {
  // A copy, not a reference: the settings themselves are what the command may change.
  const settings::Settings before = rig.settings;
  rig.open([&](FakeLayoutWindow& w) {
    w.setAll({"6.34", "20", "20", "20", "0", "1", "1"});  // the strip is 6.35 mm
    events().okClicked();
    EXPECT_FALSE(w.closed);
    EXPECT_EQ(w.number(LayoutBox::Left), "6.34");  // the input stays as typed
    w.setNumber(LayoutBox::Left, "-1");
    events().okClicked();
    EXPECT_FALSE(w.closed);
    // Checked while the dialog is still open, after both refusals and before the accepted click
    // changes the margins.
    EXPECT_EQ(rig.settings.margins, before.margins);
    // Exactly the width of the strip is allowed.
    w.setNumber(LayoutBox::Left, "6.35");
    events().okClicked();
    EXPECT_TRUE(w.closed);
  });
  ASSERT_EQ(rig.messages.shown.size(), 2u);
  EXPECT_EQ(rig.messages.shown[0].text, MarginTooSmallMessage);
  EXPECT_EQ(rig.messages.shown[1].text, NegativeValueMessage);
  for (const auto& m : rig.messages.shown) EXPECT_EQ(m.flags, 48);
  EXPECT_EQ(rig.settings.margins.left, 6.35f);
}

TEST_F(PageLayoutTest, CancelStoresNothingAndSaysCancelled) {
  const settings::Settings before = rig.settings;
  const Outcome outcome = rig.open([&](FakeLayoutWindow& w) {
    w.setAll({"30", "30", "30", "30", "5", "2", "3"});
    w.header().setText("other");
    // The underline change reaches the box's font through the click event, so there is an edited
    // font for Cancel to drop as well.
    w.setUnderlineChecked(P::Header, false);
    events().underlineClicked();
    events().cancelClicked();
    EXPECT_TRUE(w.closed);
  });
  EXPECT_EQ(outcome, Outcome::Cancelled);
  EXPECT_EQ(rig.settings.margins, before.margins);
  EXPECT_EQ(rig.settings.gutter, before.gutter);
  EXPECT_EQ(rig.settings.headerText, before.headerText);
  EXPECT_EQ(rig.settings.headerFont, before.headerFont);
  // The next opening's OK is not taken for this Cancel.
  EXPECT_EQ(rig.open([&](FakeLayoutWindow&) { events().okClicked(); }), Outcome::Done);
}

// The preview draws from the settings, so the edited values are written there for as long as it
// runs and the former ones put back afterwards. Without the second step, a Cancel after a preview
// would leave the edits stored.
TEST_F(PageLayoutTest, PreviewShowsTheEditedValuesAndThenPutsTheSettingsBack) {
  const settings::Settings before = rig.settings;
  int previews = 0;
  // Runs inside previewClicked, the one moment when the settings hold the edited values.
  rig.layout.showLayoutPreview = [&] {
    ++previews;
    EXPECT_EQ(rig.settings.margins, (settings::PageMargins{30, 31, 32, 33}));
    // 2.5 rounds to the even neighbour 2, just as when OK stores it.
    EXPECT_EQ(rig.settings.gutter, 2);
    EXPECT_EQ(rig.settings.headerText, "sample");
    // The preview gets the chosen 48 points, not the 20 shown in the box.
    EXPECT_EQ(rig.settings.headerFont.size, 48);
  };
  rig.dialogs.fontAnswers.push_back(platform::ControlFont{"Loma", 48});
  rig.open([&](FakeLayoutWindow& w) {
    w.setAll({"30", "31", "32", "33", "2.5", "1", "1"});
    w.header().setText("sample");
    events().fontClicked(P::Header);
    events().previewClicked();
    // Focus goes to the OK button once the preview is over. The count stays at 1 further down
    // because a refused preview returns before that step.
    EXPECT_EQ(w.okFocus, 1);
    EXPECT_FALSE(w.closed);
    // Back from the preview the dialog still holds what was typed; the settings do not.
    EXPECT_EQ(w.number(LayoutBox::Top), "32");
    EXPECT_EQ(rig.settings.margins, before.margins);
    EXPECT_EQ(rig.settings.headerText, before.headerText);
    EXPECT_EQ(rig.settings.headerFont, before.headerFont);
    // Invalid values: no preview.
    w.setNumber(LayoutBox::Gutter, "-3");
    events().previewClicked();
    EXPECT_EQ(w.okFocus, 1);
    events().cancelClicked();
  });
  EXPECT_EQ(previews, 1);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, NegativeValueMessage);
  EXPECT_EQ(rig.settings.margins, before.margins);
  EXPECT_EQ(rig.settings.gutter, before.gutter);
  EXPECT_EQ(rig.settings.headerText, before.headerText);
  EXPECT_EQ(rig.settings.headerFont, before.headerFont);
}

// Three sizes are in play: the stored 28 with which the font dialog is opened, the chosen 48, and
// the 20 shown in the box. The chosen one has to survive until OK.
TEST_F(PageLayoutTest, FontButtonAsksWithTheTrueSizeAndCapsTheBox) {
  rig.settings.footerFont = {"Loma", 28, false, false, false};
  // Answers are used up in order, one for each font dialog; nullopt stands for a cancelled one.
  rig.dialogs.fontAnswers.push_back(platform::ControlFont{"Garuda", 48, true, true, true});
  rig.dialogs.fontAnswers.push_back(std::nullopt);  // the second time the user cancels
  rig.open([&](FakeLayoutWindow& w) {
    events().fontClicked(P::Footer);
    ASSERT_EQ(rig.dialogs.fontRequests.size(), 1u);
    const auto& request = rig.dialogs.fontRequests[0];
    EXPECT_EQ(request.flags, 0x3003);
    EXPECT_EQ(request.maxSize, 72);
    EXPECT_EQ(request.font, (platform::ControlFont{"Loma", 28, false, false, false}));
    // The footer's underline check box (off) decides, not the font dialog's answer.
    EXPECT_EQ(w.fonts[1], (platform::ControlFont{"Garuda", 20, true, true, false}));
    // The other part's box keeps its font.
    EXPECT_EQ(w.fonts[0], (platform::ControlFont{"Loma", 12, false, false, true}));
    EXPECT_EQ(rig.system.busyTimes, 1);
    // Back to 0, so the busy state that was begun has also been ended.
    EXPECT_EQ(rig.system.busyDepth, 0);

    events().fontClicked(P::Footer);
    // The second request starts from 48, the size chosen a moment ago, although the box shows 20
    // and nothing has been stored yet.
    EXPECT_EQ(rig.dialogs.fontRequests.back().font.size, 48);
    EXPECT_EQ(w.fonts[1].face, "Garuda");  // a cancelled font dialog changes nothing
    EXPECT_EQ(rig.system.busyTimes, 1);
    events().okClicked();
  });
  EXPECT_EQ(rig.settings.footerFont, (settings::FontSpec{"Garuda", 48, true, true, false}));
}

// One event serves both check boxes, so the handler reads both of them and applies each to its own
// part.
TEST_F(PageLayoutTest, UnderlineCheckBoxesSetTheBoxesFonts) {
  rig.open([&](FakeLayoutWindow& w) {
    // In the fake this just sets the flag; the fonts follow with underlineClicked.
    w.setUnderlineChecked(P::Header, false);
    w.setUnderlineChecked(P::Footer, true);
    events().underlineClicked();
    EXPECT_FALSE(w.fonts[0].underline);
    EXPECT_TRUE(w.fonts[1].underline);
    events().okClicked();
  });
  EXPECT_FALSE(rig.settings.headerFont.underline);
  EXPECT_TRUE(rig.settings.footerFont.underline);
}

TEST_F(PageLayoutTest, ThaiTypedIntoTheHeaderGoesThroughTheInputEngine) {
  rig.open([&](FakeLayoutWindow& w) {
    w.header().setText("");
    w.header().typeChar('d');  // ก on the Thai layout
    w.header().typeChar('b');  // ิ
    w.header().typeChar('b');  // a second upper vowel is refused
    // Two bytes after three keys: the refused vowel leaves the text as it was and beeps once.
    EXPECT_EQ(w.header().bytes(), "\xA1\xD4");
    EXPECT_EQ(rig.system.beeps, 1);
    events().okClicked();
  });
  EXPECT_EQ(rig.settings.headerText, "\xA1\xD4");
}

}  // namespace
}  // namespace koraven::print
