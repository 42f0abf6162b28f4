// The page layout dialog in the real editor: opened from the tool bar and the menu, typed into
// with real keys (Thai in the header through the input engine), OK, Esc, refused values, help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "app/page_layout_dialog.h"
#include "app/picture_button.h"
#include "app_fixture.h"
#include "preview_fixture.h"
#include "modal_dialog.h"
#include "platform/qt/byte_text_box.h"
#include "print/page_layout.h"

namespace koraven::app {
namespace {

using print::LayoutBox;
using print::LayoutPart;
using program::Command;
using test::StartedEditor;

// Fixes the dialog type, so the tests pass only their two lambdas. The call returns once the
// dialog is closed, with act run in between while open is still waiting. An ASSERT that fails
// inside act leaves only that lambda: the dialog is then closed as rejected with a failure added,
// and the checks after this call still run.
void inLayoutDialog(const std::function<void()>& open, const std::function<void(PageLayoutDialog&)>& act) {
  test::inModalDialog<PageLayoutDialog>(open, act);
}

// Changes the running editor's own settings, so it comes before a test sets values of its own,
// copies the settings or opens the dialog.
void defaultLayout(StartedEditor& editor) { test::firstStartPageLayout(editor.app->settings()); }

// Ctrl+A selects the old text and the first typed character replaces it, so an empty typed would
// leave the box as it was. The text arrives as key events, not through setText, so the box handles
// it as it handles a user's typing.
void replaceText(QLineEdit* box, const char* typed) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, typed);
}

// Follows values all the way round: from the settings into the boxes, through typing and OK back
// into the settings, and from there into the saved profile text.
TEST(PageLayoutDialog, LayoutButtonOpensItFilledAndOkStoresWhatWasTyped) {
  StartedEditor editor;
  defaultLayout(editor);
  // A reference, not a copy: the checks after the dialog read through it what OK has stored.
  auto& s = editor.app->settings();
  s.margins = {20, 2.5f, 0.5f, 20};
  s.headerText = "&f";
  s.headerFont = {"Loma", 36, false, false, true};
  editor.printer.pageInfo = {11906, 16838, 11906, 16838};  // reaches the paper's edges
  inLayoutDialog(
      [&] { QTest::mouseClick(editor.window().button(program::ToolButton::LayoutButton), Qt::LeftButton); },
      [&](PageLayoutDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("ページ レイアウトの設定"));
        EXPECT_EQ(d.numberBox(LayoutBox::Left)->text(), "20");
        EXPECT_EQ(d.numberBox(LayoutBox::Right)->text(), "2.5");
        // A fraction below one is shown without its leading zero, and a whole number without a
        // decimal point.
        EXPECT_EQ(d.numberBox(LayoutBox::Top)->text(), ".5");
        EXPECT_EQ(d.numberBox(LayoutBox::LineSpace)->text(), "1");
        EXPECT_EQ(d.partBox(LayoutPart::Header)->text(), "&f");
        // The box draws its text at 20 points at most, though the setting says 36. Only the
        // display is capped: the stored size is still 36 after OK.
        EXPECT_EQ(d.partBox(LayoutPart::Header)->font().pointSizeF(), 20);
        EXPECT_TRUE(d.partBox(LayoutPart::Header)->font().underline());
        EXPECT_TRUE(d.underlineBox(LayoutPart::Header)->isChecked());
        EXPECT_FALSE(d.underlineBox(LayoutPart::Footer)->isChecked());
        EXPECT_TRUE(d.okButton()->isDefault());

        replaceText(d.numberBox(LayoutBox::Left), "25.5");
        replaceText(d.numberBox(LayoutBox::Gutter), "2.5");
        auto* header = d.partBox(LayoutPart::Header);
        header->setFocus();
        // End puts the cursor behind "&f", so the keys that follow add to the text instead of
        // going in front of it.
        QTest::keyClick(header, Qt::Key_End);
        QTest::keyClicks(header, " db");  // space, then ก ิ on the Thai layout
        QTest::keyClick(header, 'b');     // a second upper vowel is refused
        // The text is compared as bytes in the Thai 8-bit code: d gave A1 and the first b gave D4.
        // The second b added nothing and only caused the beep counted below.
        EXPECT_EQ(header->text(), "&f \xA1\xD4");
        EXPECT_EQ(editor.system.beeps, 1);
        // The box's font follows the check box at once, before OK stores anything.
        QTest::mouseClick(d.underlineBox(LayoutPart::Header), Qt::LeftButton);
        EXPECT_FALSE(header->font().underline());
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
      });
  // Only the left margin was typed over. The other three went through their boxes as text, so ".5"
  // has to be read back as 0.5.
  EXPECT_EQ(s.margins, (settings::PageMargins{25.5f, 2.5f, 0.5f, 20}));
  // The gutter is kept as a whole number, unlike the margins: the 2.5 typed above becomes 2.
  EXPECT_EQ(s.gutter, 2);
  EXPECT_EQ(s.headerText, "&f \xA1\xD4");
  EXPECT_EQ(s.headerFont, (settings::FontSpec{"Loma", 36, false, false, false}));
  EXPECT_TRUE(editor.messages.shown.empty());

  // Saving the settings writes what OK stored.
  editor.app->saveSettings();
  EXPECT_NE(editor.profile.text.find("LeftMargin=25.5"), std::string::npos);
  EXPECT_NE(editor.profile.text.find("HeaderFontSize=36"), std::string::npos);
}

TEST(PageLayoutDialog, RefusedValueKeepsItOpenAndEscLeavesEverySettingAsItWas) {
  StartedEditor editor;
  defaultLayout(editor);
  // A copy by value, since the live settings object could change under a reference and the
  // comparison at the end would prove nothing.
  const settings::Settings before = editor.app->settings();
  inLayoutDialog([&] { editor.window().action(Command::FilePageLayout)->trigger(); },
                 [&](PageLayoutDialog& d) {
                   replaceText(d.numberBox(LayoutBox::Bottom), "3");  // inside the 1/4-inch strip
                   // Return in a number box presses the default button, which is OK, so this takes
                   // the same check as a click on it.
                   QTest::keyClick(d.numberBox(LayoutBox::Bottom), Qt::Key_Return);
                   EXPECT_TRUE(d.isVisible());
                   ASSERT_EQ(editor.messages.shown.size(), 1u);
                   EXPECT_EQ(editor.messages.shown[0].text, print::MarginTooSmallMessage);
                   EXPECT_EQ(editor.messages.shown[0].flags, 48);
                   // The refused text stays in the box, so the user can correct it.
                   EXPECT_EQ(d.numberBox(LayoutBox::Bottom)->text(), "3");
                   // An acceptable value lets the preview open. It is still in the box when Esc is
                   // pressed, and must not reach the settings.
                   replaceText(d.numberBox(LayoutBox::Bottom), "30");
                   // The layout sample opens over the dialog; Esc closes it once it is drawn.
                   test::whenPreviewShows("ページ レイアウト", [](PreviewDialog& p) { QTest::keyClick(&p, Qt::Key_Escape); });
                   QTest::mouseClick(d.previewButton(), Qt::LeftButton);
                   // The focus ends on OK, not on the preview button that was just clicked.
                   EXPECT_EQ(d.focusWidget(), d.okButton());
                   QTest::keyClick(&d, Qt::Key_Escape);
                 });
  const auto& s = editor.app->settings();
  EXPECT_EQ(s.margins, before.margins);
  EXPECT_EQ(s.headerText, before.headerText);
  EXPECT_EQ(s.headerFont, before.headerFont);
  // Still the one message from the refused margin: neither the preview nor Esc added another.
  EXPECT_EQ(editor.messages.shown.size(), 1u);
}

// A spacing of 0 is refused by OK and by the preview alike, with its own message.
TEST(PageLayoutDialog, ASpacingOfZeroIsRefused) {
  StartedEditor editor;
  defaultLayout(editor);
  inLayoutDialog([&] { editor.window().action(Command::FilePageLayout)->trigger(); },
                 [&](PageLayoutDialog& d) {
                   replaceText(d.numberBox(LayoutBox::LineSpace), "0");
                   QTest::mouseClick(d.okButton(), Qt::LeftButton);
                   EXPECT_TRUE(d.isVisible());
                   ASSERT_EQ(editor.messages.shown.size(), 1u);
                   EXPECT_EQ(editor.messages.shown[0].text, print::SpacingTooSmallMessage);
                   EXPECT_EQ(editor.messages.shown[0].flags, 48);
                   // Back to a valid line spacing, so that only the paragraph spacing can cause
                   // the next refusal.
                   replaceText(d.numberBox(LayoutBox::LineSpace), "1");
                   replaceText(d.numberBox(LayoutBox::ParagraphSpace), "0");
                   QTest::mouseClick(d.previewButton(), Qt::LeftButton);  // no preview opens
                   EXPECT_TRUE(d.isVisible());
                   // The list keeps the earlier message, so the second refusal is entry 1.
                   ASSERT_EQ(editor.messages.shown.size(), 2u);
                   EXPECT_EQ(editor.messages.shown[1].text, print::SpacingTooSmallMessage);
                   // Values below 1 are allowed as long as they are above zero: 0.5 is accepted
                   // and stored.
                   replaceText(d.numberBox(LayoutBox::ParagraphSpace), "0.5");
                   QTest::mouseClick(d.okButton(), Qt::LeftButton);
                 });
  EXPECT_EQ(editor.app->settings().lineSpace, 1);
  EXPECT_EQ(editor.app->settings().paragraphSpace, 0.5f);
  EXPECT_EQ(editor.messages.shown.size(), 2u);
}

TEST(PageLayoutDialog, FontButtonShowsTheChoiceAtMostTwentyPointsAndHelpOpensTheTopic) {
  StartedEditor editor;
  defaultLayout(editor);
  // The answer to the font dialog is queued before the button is clicked: 48 points and bold.
  editor.dialogs.fontAnswers.push_back(platform::ControlFont{"Garuda", 48, true, false, false});
  inLayoutDialog([&] { editor.window().action(Command::FilePageLayout)->trigger(); },
                 [&](PageLayoutDialog& d) {
                   QTest::mouseClick(d.fontButton(LayoutPart::Footer), Qt::LeftButton);
                   const QFont shown = d.partBox(LayoutPart::Footer)->font();
                   EXPECT_EQ(shown.pointSizeF(), 20);
                   EXPECT_TRUE(shown.bold());
                   // value(0) gives an empty string for an empty list, so a missing family fails
                   // the check instead of reading out of range.
                   EXPECT_EQ(shown.families().value(0), "Garuda");
                   QTest::mouseClick(d.helpButton(), Qt::LeftButton);
                   ASSERT_FALSE(editor.help.calls.empty());
                   EXPECT_EQ(editor.help.calls.back().command, platform::help::Context);
                   EXPECT_EQ(editor.help.calls.back().data, 8);
                   QTest::mouseClick(d.okButton(), Qt::LeftButton);
                 });
  // The chosen 48 points are stored, not the 20 the box was drawn with.
  EXPECT_EQ(editor.app->settings().footerFont, (settings::FontSpec{"Garuda", 48, true, false, false}));
}

// Triggers the command directly instead of through inLayoutDialog, which would report a failure
// when no dialog opens.
TEST(PageLayoutDialog, WithoutAPrinterItSaysSoAndDoesNotOpen) {
  StartedEditor editor;
  editor.printer.installed = false;
  // The answer has to be in place before the command runs, because the question is asked during
  // trigger.
  editor.messages.answers = {platform::mb::IdNo};  // no PDF file instead
  editor.window().action(Command::FilePageLayout)->trigger();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(editor.messages.shown.size(), 1u);
  EXPECT_EQ(editor.messages.shown[0].flags, platform::mb::YesNo | platform::mb::IconExclamation);
  // Looks for this sentence only, so the rest of the message is left unchecked.
  EXPECT_NE(editor.messages.shown[0].text.find("プリンタが設定されていません。"), std::string::npos);
}

}  // namespace
}  // namespace koraven::app
