// The find window's rules and the find and replace buttons, over an in-memory edit box and window.
#include "edit/search_commands.h"

#include <gtest/gtest.h>

#include "edit/search_placement.h"
#include "edit_rig.h"

namespace koraven::edit {
namespace {

using program::Command;
using program::SearchMode;
using program::ToolButton;
using testing::EditRig;

// texts() compares this with the flags of each message it collects, so a test that reads its
// messages through texts() checks their style as well.
constexpr int Exclamation = 48;
const std::string NotFound = "指定された文字列がみつかりません。";
const std::string ReplacedToEnd = "文末まで置換しました。";
const std::string ReplacedToStart = "文頭まで置換しました。";

// Returns the recorded texts in the order they were shown. The tests below do not clear the
// record, so an expected vector covers everything shown since the rig was built, and an extra
// message fails the comparison. The flags are checked with EXPECT, so a wrong value is reported
// and the text is still collected.
std::vector<std::string> texts(const platform::fake::FakeMessageBoxes& m) {
  std::vector<std::string> out;
  for (const auto& shown : m.shown) {
    EXPECT_EQ(shown.flags, Exclamation) << shown.text;
    out.push_back(shown.text);
  }
  return out;
}

TEST(SearchDialog, OpensInFindModeWithTheReplaceControlsHidden) {
  EditRig rig;
  rig.commands.run(Command::SearchFind);
  auto* w = rig.searchWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rig.mode(), SearchMode::Find);
  EXPECT_TRUE(w->visible);
  // One entry for each show, telling whether the window takes the focus. Opening by command
  // records true; coming back with the restored editor records false.
  EXPECT_EQ(w->shows, std::vector<bool>{true});
  EXPECT_EQ(w->caption, "文字列の検索");
  EXPECT_EQ(w->label1, "検索する文字列(&N):");
  EXPECT_FALSE(w->replaceControlsVisible);
  // The button of the open mode shows element 2 and the other one element 1. Closing the window
  // puts both back to 1.
  EXPECT_EQ(rig.window.element(ToolButton::SearchButton), 2);
  EXPECT_EQ(rig.window.element(ToolButton::ReplaceButton), 1);
  EXPECT_EQ(rig.window.raises, 1);  // the tool windows are kept above the editor
  EXPECT_EQ(w->searchFocus, 1);
}

TEST(SearchDialog, ReplaceSwitchesAnOpenFindWindowInPlace) {
  EditRig rig;
  rig.commands.run(Command::SearchFind);
  auto* w = rig.searchWindow();
  rig.commands.run(Command::SearchReplace);
  // The same window serves both modes, so w stays valid through the switch and no second window is
  // built.
  EXPECT_EQ(rig.windowsBuilt, 1);
  EXPECT_EQ(w->moves.size(), 1u);  // placed on its first opening only
  EXPECT_EQ(rig.mode(), SearchMode::Replace);
  EXPECT_TRUE(w->visible);
  // The switch happens on the visible window, with no hide and show in between.
  EXPECT_EQ(w->hides, 0);
  EXPECT_EQ(w->caption, "文字列の置換");
  EXPECT_EQ(w->label1, "置換前の文字列(&N):");
  EXPECT_TRUE(w->replaceControlsVisible);
  EXPECT_EQ(rig.window.element(ToolButton::SearchButton), 1);
  EXPECT_EQ(rig.window.element(ToolButton::ReplaceButton), 2);

  rig.commands.run(Command::SearchFind);
  EXPECT_EQ(rig.mode(), SearchMode::Find);
  EXPECT_FALSE(w->replaceControlsVisible);
}

// The menu opens the window again in the mode it shows; the tool-bar button closes it.
TEST(SearchDialog, MenuKeepsItOpenAndASecondButtonClickClosesIt) {
  struct Case {
    Command menu, button;
    SearchMode mode;
  };
  // Each mode is run with its own pair of commands: the menu command keeps the window open when
  // repeated, the button command toggles it.
  for (const Case& c : {Case{Command::SearchFind, Command::SearchButtonClick, SearchMode::Find},
                        Case{Command::SearchReplace, Command::ReplaceButtonClick, SearchMode::Replace}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EditRig rig;
    rig.commands.run(c.menu);
    rig.commands.run(c.menu);
    auto* w = rig.searchWindow();
    EXPECT_EQ(rig.mode(), c.mode);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->hides, 0);
    // The second menu command shows the window again although it is already visible, so two shows
    // are recorded and no hide.
    EXPECT_EQ(w->shows.size(), 2u);

    rig.commands.run(c.button);
    EXPECT_EQ(rig.mode(), SearchMode::Closed);
    EXPECT_FALSE(w->visible);
    // Closing hands the activation back to the editor window, once.
    EXPECT_EQ(w->ownerActivations, 1);
    EXPECT_EQ(rig.window.element(ToolButton::SearchButton), 1);
    EXPECT_EQ(rig.window.element(ToolButton::ReplaceButton), 1);

    rig.commands.run(c.button);  // and a click opens it again
    EXPECT_EQ(rig.mode(), c.mode);
    EXPECT_TRUE(w->visible);
    // Reopening uses the hidden window again.
    EXPECT_EQ(rig.windowsBuilt, 1);
  }
}

TEST(SearchDialog, CloseButtonClosesItInEitherMode) {
  // The close event carries no mode, so one handler has to leave the same state behind after Find
  // and after Replace.
  for (const Command open : {Command::SearchFind, Command::SearchReplace}) {
    EditRig rig;
    rig.commands.run(open);
    rig.events->closeClicked();
    EXPECT_EQ(rig.mode(), SearchMode::Closed);
    EXPECT_FALSE(rig.searchWindow()->visible);
    EXPECT_EQ(rig.window.element(ToolButton::SearchButton), 1);
    EXPECT_EQ(rig.window.element(ToolButton::ReplaceButton), 1);
  }
}

TEST(SearchDialog, HiddenNotDestroyed) {
  EditRig rig;
  // The reference stays good after the close below because closing only hides the window. The
  // search text, the case option and the direction live in the window and survive with it.
  auto& w = rig.openFind("abc");
  w.caseMatters = true;
  w.down = false;
  rig.events->closeClicked();
  // Text selected in the editor would replace "abc" in the search box here; with no selection the
  // old text stays.
  rig.commands.run(Command::SearchFind);
  EXPECT_EQ(rig.windowsBuilt, 1);
  EXPECT_EQ(w.search.bytes(), "abc");
  EXPECT_TRUE(w.caseMatters);
  EXPECT_FALSE(w.down);
}

TEST(SearchDialog, TheEditorsSelectionBecomesTheSearchTextAndBothBoxesAreSelected) {
  EditRig rig;
  rig.edit.setText("one \xA1\xD4 two");
  // select() takes a start and an end, not a length. "one " fills bytes 0 to 3, so the two Thai
  // bytes are at 4 and 5 and the end is 6.
  rig.edit.select(4, 6);
  rig.commands.run(Command::SearchReplace);
  auto* w = rig.searchWindow();
  EXPECT_EQ(w->search.bytes(), "\xA1\xD4");
  EXPECT_EQ(w->search.selStart(), 0);
  // Lengths count bytes: the consonant and the vowel above it are one byte each, which makes 2.
  EXPECT_EQ(w->search.selLength(), 2);

  // Reopened with the box fully selected: the new selection replaces the whole search text.
  w->replace.setText("new");
  rig.edit.select(0, 3);
  rig.commands.run(Command::SearchFind);
  EXPECT_EQ(w->search.bytes(), "one");
  // The replace box is hidden in find mode, but its text is selected all the same: the 3 bytes of
  // "new".
  EXPECT_EQ(w->replace.selLength(), 3);

  // Without a selection in the editor the search text stays.
  rig.edit.setSelStart(1);
  rig.commands.run(Command::SearchReplace);
  EXPECT_EQ(w->search.bytes(), "one");
}

TEST(SearchDialog, BoxesTakeTheEditorsFontAtMostTwentyPoints) {
  const struct {
    double size, expected;
  } cases[] = {{36, 20}, {20, 20}, {12, 12}};
  // The sizes lie above, at and below the limit of 20, so 36 is cut to 20 while 20 and 12 pass
  // unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EditRig rig;
    rig.window.font = {"Garuda", c.size, true, true, true};
    // Set only for the 12-point case, so the loop sees the flag arrive in the window both as false
    // and as true.
    rig.state.farEastFont = c.size == 12;
    rig.commands.run(Command::SearchFind);
    const auto* w = rig.searchWindow();
    // Only the size may change on the way; the face and the three flags must arrive as the editor
    // has them.
    EXPECT_EQ(w->font, (platform::ControlFont{"Garuda", c.expected, true, true, true}));
    EXPECT_EQ(w->farEast, c.size == 12);
  }
}

TEST(SearchDialog, FollowsANewEditFont) {
  EditRig rig;
  rig.search.copyEditFont();  // nothing to follow before the window exists
  EXPECT_EQ(rig.windowsBuilt, 0);
  rig.commands.run(Command::SearchFind);
  rig.window.font = {"Noto Sans CJK JP", 48};
  rig.state.farEastFont = true;
  // The window is already open, so the new font reaches its boxes through this call. The limit
  // holds here as on opening: 48 becomes 20.
  rig.search.copyEditFont();
  EXPECT_EQ(rig.searchWindow()->font, (platform::ControlFont{"Noto Sans CJK JP", 20}));
  EXPECT_TRUE(rig.searchWindow()->farEast);
}

TEST(SearchDialog, FollowsTheEditorWindowWhenMinimisedAndRestored) {
  EditRig rig;
  rig.search.hideWithEditor();  // nothing built yet: nothing to do
  rig.search.showWithEditor();
  rig.search.raiseOnTop();
  EXPECT_EQ(rig.windowsBuilt, 0);

  rig.commands.run(Command::SearchFind);
  auto* w = rig.searchWindow();
  rig.search.hideWithEditor();
  EXPECT_FALSE(w->visible);
  // Hiding along with the editor leaves the mode at Find, while closeClicked sets it to Closed.
  // After the first the window comes back with the editor, after the second it does not.
  EXPECT_EQ(rig.mode(), SearchMode::Find);
  // While the window is hidden a raise is ignored, so the count stays 0 until it is shown again.
  rig.search.raiseOnTop();
  EXPECT_EQ(w->raises, 0);
  rig.search.showWithEditor();
  EXPECT_TRUE(w->visible);
  EXPECT_EQ(w->shows.back(), false);  // back without taking the focus from the editor
  rig.search.raiseOnTop();
  EXPECT_EQ(w->raises, 1);

  rig.events->closeClicked();
  rig.search.showWithEditor();  // closed: stays hidden
  EXPECT_FALSE(w->visible);
}

TEST(SearchDialog, PlacedBesideTheEditorOnItsFirstOpening) {
  EditRig rig;
  rig.window.place = {1500, 1500, 9000, 6000};
  rig.commands.run(Command::SearchFind);
  // Caption 20 + menu 20 - border 1 + frame 4 + tool bar 30 + 1 pixels below the editor's top.
  ASSERT_EQ(rig.searchWindow()->moves.size(), 1u);
  // The left edge is the editor's right edge, 1500 + 9000 = 10500. The 74 pixels count 15 twips
  // each, 1110 in all, so the top is 2610.
  EXPECT_EQ(rig.searchWindow()->moves[0], std::make_pair(10500.0, 1500.0 + 74 * 15));

  EditRig noToolBar;
  noToolBar.state.toolbarShown = false;  // the edit box covers the tool bar
  noToolBar.commands.run(Command::SearchReplace);
  // Without the tool bar its 30 pixels and the 1 after it drop out: 20 + 20 - 1 + 4 = 43.
  EXPECT_EQ(noToolBar.searchWindow()->moves[0], std::make_pair(10500.0, 1500.0 + 43 * 15));

  // Placed once in the run: moving the editor and opening again leaves it where it is.
  noToolBar.events->closeClicked();
  // Placed anew, the window would now go to 0 + 9000 = 9000 and a second move would be recorded.
  noToolBar.window.place.left = 0;
  noToolBar.commands.run(Command::SearchFind);
  EXPECT_EQ(noToolBar.searchWindow()->moves.size(), 1u);
}

// The on-screen keyboard asks where the window stands: nowhere until it has been opened.
TEST(SearchDialog, ItsPlaceIsKnownOnceItHasBeenPlaced) {
  EditRig rig;
  rig.window.place = {1500, 1500, 9000, 6000};
  EXPECT_EQ(rig.search.windowPlace(), std::nullopt);
  rig.commands.run(Command::SearchFind);
  // The place is left, top, width and height, like the editor's. The first two come from the
  // placement, the size from the window itself.
  const settings::WindowGeometry expected{10500, 1500 + 74 * 15, rig.searchWindow()->width,
                                          rig.searchWindow()->height};
  EXPECT_EQ(rig.search.windowPlace(), expected);
  rig.events->closeClicked();
  EXPECT_EQ(rig.search.windowPlace(), expected);  // hidden, it keeps its place
}

TEST(SearchPlacement, StaysOnTheScreenAndWithinTheEditor) {
  // The metrics are in pixels and the places in twips. With these values the top starts (20 + 20 -
  // 1 + 4 + 30 + 1) * 15 = 1110 below the editor's top, before any limit applies.
  const auto at = [](settings::WindowGeometry editor, double w, double h) {
    return firstSearchPlace({.editor = editor, .windowWidth = w, .windowHeight = h,
                             .screenWidth = 19200, .screenHeight = 15360, .captionHeight = 20,
                             .menuHeight = 20, .borderHeight = 1, .frameHeight = 4, .editAreaTop = 30,
                             .twipsPerPixelY = 15});
  };
  // Each case but the first makes a limit act. At the right edge, 9000 + 9000 + 6000 passes 19200,
  // so the left is 19200 - 6000 = 13200. For the screen's bottom, 13110 + 2400 passes 15360, which
  // gives 12960. For the editor's bottom, 12110 + 2400 fits the screen but passes 11000 + 3000,
  // which gives 11600. The zero limits win over the others: 19200 - 30000 and 1000 - 2400 are
  // negative and become 0.
  const struct {
    const char* name;
    settings::WindowGeometry editor;
    double width, height;
    TwipsPoint expected;
  } cases[] = {
      {"beside the editor", {1500, 1500, 9000, 6000}, 6000, 2400, {10500, 2610}},
      {"pulled back at the right edge", {9000, 1500, 9000, 6000}, 6000, 2400, {13200, 2610}},
      {"never left of the screen", {0, 0, 19200, 15360}, 30000, 2400, {0, 1110}},
      {"ends no lower than the editor", {1500, 1500, 9000, 2000}, 6000, 2400, {10500, 1100}},
      {"pulled up to the screen's bottom", {1500, 12000, 9000, 6000}, 6000, 2400, {10500, 12960}},
      {"then to the editor's bottom", {1500, 11000, 9000, 3000}, 6000, 2400, {10500, 11600}},
      {"never above the screen", {1500, 0, 9000, 1000}, 6000, 2400, {10500, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(at(c.editor, c.width, c.height), c.expected);
  }
}

TEST(FindNext, TheExampleOfAbcabc) {
  EditRig rig;
  rig.edit.setText("abcabc");
  rig.openFind("abc");
  // findNext returns the position counted from 1, with 0 for not found, while selStart counts from
  // 0. The occurrence at offset 0 therefore returns 1, and the one at offset 3 returns 4.
  EXPECT_EQ(rig.search.findNext(), 1);
  EXPECT_EQ(rig.edit.selStart(), 0);
  EXPECT_EQ(rig.edit.selLength(), 3);
  // The search goes on behind the selected occurrence; starting at the selection itself it would
  // find the same one for ever.
  EXPECT_EQ(rig.search.findNext(), 4);
  EXPECT_EQ(rig.edit.selStart(), 3);
  EXPECT_TRUE(rig.messages.shown.empty());
  // There is no wrap to the start: past the last occurrence the result is 0.
  EXPECT_EQ(rig.search.findNext(), 0);
  EXPECT_EQ(texts(rig.messages), std::vector{NotFound});
  EXPECT_EQ(rig.edit.selStart(), 3);  // the selection stays on position 4
  EXPECT_EQ(rig.edit.selLength(), 3);
}

TEST(FindNext, RepeatedSearchesIgnoringCaseMoveOn) {
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down);
    EditRig rig;
    rig.edit.setText("ABC abc Abc");
    // An upward search begins at the end, and 11 is the length of the text.
    rig.edit.setSelStart(down ? 0 : 11);
    rig.openFind("aBc").down = down;
    std::vector<int> found;
    for (int i = 0; i < 4; ++i) found.push_back(rig.search.findNext());
    // The occurrences are at offsets 0, 4 and 8, returned as 1, 5 and 9. "aBc" equals none of them
    // exactly, so a selection compared with regard to case would not count as an occurrence. The
    // fourth call finds nothing in either direction.
    EXPECT_EQ(found, (down ? std::vector{1, 5, 9, 0} : std::vector{9, 5, 1, 0}));
  }
}

TEST(SearchNext, WithoutSearchTextItActsAsFind) {
  EditRig rig;
  // No window has been built yet, so there is no search text. The command opens the window and
  // shows no message.
  rig.commands.run(Command::SearchNext);
  ASSERT_NE(rig.searchWindow(), nullptr);
  EXPECT_EQ(rig.mode(), SearchMode::Find);
  EXPECT_TRUE(rig.messages.shown.empty());

  // Open in find mode already: it stays open, as Find from the menu does.
  rig.commands.run(Command::SearchNext);
  EXPECT_TRUE(rig.searchWindow()->visible);

  rig.edit.setText("xx yy");
  rig.searchWindow()->search.setText("yy");
  // The text "yy" stays in the hidden window, and the next command searches with it.
  rig.events->closeClicked();
  rig.commands.run(Command::SearchNext);  // a search text: F3 finds without opening the window
  EXPECT_FALSE(rig.searchWindow()->visible);
  EXPECT_EQ(rig.edit.selStart(), 3);
  rig.commands.run(Command::SearchNext);
  EXPECT_EQ(texts(rig.messages), std::vector{NotFound});
}

TEST(FindButton, EmptySearchTextOnlyFocusesTheBox) {
  EditRig rig;
  rig.edit.setText("abc");
  auto& w = rig.openFind();
  // Opening the window has already focused the box, so the clicks are measured from this count.
  const int focus = w.searchFocus;
  rig.events->findClicked();
  rig.events->replaceClicked();
  rig.events->replaceAllClicked();
  EXPECT_TRUE(rig.messages.shown.empty());
  // One focus for each of the three clicks.
  EXPECT_EQ(w.searchFocus, focus + 3);
  EXPECT_EQ(rig.edit.bytes(), "abc");
}

TEST(FindButton, NotFoundShowsTheMessageAndFocusesTheBox) {
  EditRig rig;
  rig.edit.setText("abc");
  auto& w = rig.openFind("abd");
  const int focus = w.searchFocus;
  rig.events->findClicked();
  EXPECT_EQ(texts(rig.messages), std::vector{NotFound});
  // Pressing OK on the message is not the end of it: the box gets the focus so that the text can
  // be corrected.
  EXPECT_EQ(w.searchFocus, focus + 1);

  w.search.setText("bc");
  rig.events->findClicked();
  EXPECT_EQ(rig.edit.selText(), "bc");
  EXPECT_EQ(w.searchFocus, focus + 1);  // found: the focus stays on the button
}

TEST(ReplaceButton, FirstFindsThenReplacesAndSelectsTheNext) {
  EditRig rig;
  rig.edit.setText("cat dog cat");
  auto& w = rig.openFind("cat");
  w.replace.setText("\xA1\xD4");
  rig.events->replaceClicked();  // not on an occurrence: finds one, replaces nothing
  EXPECT_EQ(rig.edit.bytes(), "cat dog cat");
  EXPECT_EQ(rig.edit.selStart(), 0);
  EXPECT_EQ(rig.edit.selLength(), 3);

  // On an occurrence the click replaces it and then finds the next. "cat" shrinks from 3 bytes to
  // 2, so the last "cat" moves from offset 8 to 7.
  rig.events->replaceClicked();
  EXPECT_EQ(rig.edit.bytes(), "\xA1\xD4 dog cat");
  EXPECT_EQ(rig.edit.selStart(), 7);  // the next one is selected
  EXPECT_EQ(rig.edit.selLength(), 3);

  // The last occurrence is replaced first and the search after it fails, so the message appears
  // although the click changed the text.
  rig.events->replaceClicked();
  EXPECT_EQ(rig.edit.bytes(), "\xA1\xD4 dog \xA1\xD4");
  EXPECT_EQ(texts(rig.messages), std::vector{NotFound});
}

TEST(ReplaceButton, AnEmptyReplacementDeletesEachOccurrence) {
  EditRig rig;
  rig.edit.setText("a-b-c");
  rig.openFind("-");
  // Two occurrences take three clicks: the first selects the "-" at 1, the second deletes it and
  // selects the one now at 2, the third deletes that and finds no more.
  for (int i = 0; i < 3; ++i) rig.events->replaceClicked();
  EXPECT_EQ(rig.edit.bytes(), "abc");
  EXPECT_EQ(texts(rig.messages), std::vector{NotFound});
}

TEST(ReplaceButton, ASelectionDifferingOnlyInCaseIsReplaced) {
  EditRig rig;
  rig.edit.setText("KORAVEN");
  // The whole text is selected beforehand, so the first click already stands on an occurrence and
  // replaces it at once.
  rig.edit.select(0, 7);
  auto& w = rig.openFind("koraven");
  w.replace.setText("x");
  rig.events->replaceClicked();
  EXPECT_EQ(rig.edit.bytes(), "x");
  w.caseMatters = true;
  rig.edit.setText("KORAVEN");
  rig.edit.select(0, 7);
  rig.events->replaceClicked();  // with case: not this one, and there is none
  EXPECT_EQ(rig.edit.bytes(), "KORAVEN");
}

TEST(ReplaceAllButton, ReplacesFromTheSelectionToTheEndOrTheStart) {
  // The pass starts at the selection's near side: a selected occurrence is replaced too, so 3, 3
  // in "abcabc" gives "abcx". Upward, "aaaaa" is taken in pairs from the end, at 3 and 1, which
  // leaves the first "a". In "aab" the new "b" forms another "ab" with the "a" before it, and that
  // one must stay. The caret ends behind the replacement made last, which upward is the one
  // nearest the start: 1 in "x x abc".
  const struct {
    const char* name;
    std::string text;
    int selStart, selLength;
    std::string search, replacement;
    bool down, matchCase;
    std::string result;
    int caret;
  } cases[] = {
      {"downward from the start", "abcabc", 0, 0, "abc", "x", true, false, "xx", 2},
      {"downward from the middle", "abc abc abc", 4, 0, "abc", "x", true, false, "abc x x", 7},
      {"upward from the middle", "abc abc abc", 7, 0, "abc", "x", false, false, "x x abc", 1},
      {"upward from the end", "abcabc", 6, 0, "abc", "x", false, false, "xx", 1},
      {"a by aa ends after one pass downward", "aXa", 0, 0, "a", "aa", true, false, "aaXaa", 5},
      {"a by aa ends after one pass upward", "aXa", 3, 0, "a", "aa", false, false, "aaXaa", 2},
      {"an empty replacement deletes", "a-b-c", 0, 0, "-", "", true, false, "abc", 2},
      {"overlapping occurrences, downward", "aaaa", 0, 0, "aa", "b", true, false, "bb", 2},
      {"overlapping occurrences, upward", "aaaaa", 5, 0, "aa", "b", false, false, "abb", 2},
      {"replaced text is not searched again upward", "aab", 3, 0, "ab", "b", false, false, "ab", 2},
      {"ignoring case", "AbcABCabc", 0, 0, "abc", "x", true, false, "xxx", 3},
      {"with case", "AbcABCabc", 0, 0, "abc", "x", true, true, "AbcABCx", 7},
      {"the selected occurrence first", "abcabc", 3, 3, "abc", "x", true, false, "abcx", 4},
      {"Thai for Thai", "\xA1\xD4 \xA1\xD4", 0, 0, "\xA1\xD4", "\xBB", true, false, "\xBB \xBB", 3},
      {"CR LF inside the search text", "a\r\nb\r\nc", 0, 0, "\r\n", " ", true, false, "a b c", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditRig rig;
    rig.edit.setText(c.text);
    rig.edit.select(c.selStart, c.selStart + c.selLength);
    auto& w = rig.openFind(c.search);
    w.replace.setText(c.replacement);
    w.down = c.down;
    w.caseMatters = c.matchCase;
    rig.events->replaceAllClicked();
    EXPECT_EQ(rig.edit.bytes(), c.result);
    EXPECT_EQ(rig.edit.selStart(), c.caret);
    EXPECT_EQ(rig.edit.selLength(), 0);
    EXPECT_EQ(texts(rig.messages), std::vector{c.down ? ReplacedToEnd : ReplacedToStart});
    // The busy state is entered once for the whole pass and left again, so its depth is back at 0.
    EXPECT_EQ(rig.system.busyTimes, 1);
    EXPECT_EQ(rig.system.busyDepth, 0);
  }
}

TEST(ReplaceAllButton, NoOccurrenceShowsOnlyTheNotFoundMessage) {
  EditRig rig;
  rig.edit.setText("abc");
  auto& w = rig.openFind("x");
  const int focus = w.searchFocus;
  rig.events->replaceAllClicked();
  EXPECT_EQ(texts(rig.messages), std::vector{NotFound});
  // With nothing to replace, the busy state is never entered.
  EXPECT_EQ(rig.system.busyTimes, 0);
  EXPECT_EQ(w.searchFocus, focus + 1);
  EXPECT_EQ(rig.edit.bytes(), "abc");
}

TEST(ReplaceAllButton, ChangesTheBoxOnceForAllOccurrences) {
  EditRig rig;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "ab ";
  rig.edit.setText(text);
  auto& w = rig.openFind("ab");
  w.replace.setText("xyz");
  // Reset here so that only the reads made by the click are counted, not those of the setup.
  rig.edit.wholeTextReads = 0;
  rig.events->replaceAllClicked();
  // Each "ab " of 3 bytes becomes "xyz " of 4, so 1000 of them make 4000.
  EXPECT_EQ(rig.edit.bytes().size(), 4000u);
  EXPECT_EQ(rig.edit.replacements, 1);
  // The bound does not depend on the number of occurrences. A read of the whole text for each one
  // would mean 1000 reads of at least 3000 bytes.
  EXPECT_LE(rig.edit.wholeTextReads, 3);
}

// Replace and Replace All that would make the document's file pass its limit change nothing:
// not the first occurrences either, and the find window keeps the focus.
TEST(ReplaceLimit, AReplacementThatMakesTheFileTooLongIsRefusedWhole) {
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "Replace All" : "Replace");
    EditRig rig;
    rig.edit.setText("ab ab ab");
    platform::FileLengthRule rule;
    // The text has 8 bytes. Replace All with "abc" would reach 11, though a single occurrence
    // would give 9 and fit. Replace with "abcdefg" reaches 13 with its one occurrence.
    rule.limit = 10;  // one occurrence may grow, all three may not
    rig.edit.setFileLengthRule(rule);
    auto& w = rig.openFind("ab");
    w.replace.setText(all ? "abc" : "abcdefg");
    rig.edit.select(0, 2);  // on an occurrence: the click replaces it
    const int focus = w.searchFocus;
    if (all) rig.events->replaceAllClicked();
    else rig.events->replaceClicked();
    EXPECT_EQ(rig.edit.bytes(), "ab ab ab");
    EXPECT_EQ(rig.edit.replacements, 0);
    EXPECT_EQ(texts(rig.messages),
              std::vector<std::string>{"この変更を加えるとファイルが大きすぎて\r\nKoravenでは扱えなくなります。"});
    EXPECT_EQ(w.searchFocus, focus + 1);
    // A refusal must leave the busy state as well, or the depth would stay above 0.
    EXPECT_EQ(rig.system.busyDepth, 0);
  }
}

// Refused from a caret that is not on an occurrence, Replace All leaves the one it found first
// selected, as the Find Next it begins with does.
TEST(ReplaceLimit, ARefusedReplaceAllSelectsTheFirstOccurrence) {
  EditRig rig;
  rig.edit.setText("xx ab ab ab");
  platform::FileLengthRule rule;
  // The text has 11 bytes and three occurrences growing by one each would make 14.
  rule.limit = 12;
  rig.edit.setFileLengthRule(rule);
  auto& w = rig.openFind("ab");
  w.replace.setText("abc");
  // An empty selection at 1, before the first occurrence at 3.
  rig.edit.select(1, 1);
  rig.events->replaceAllClicked();
  EXPECT_EQ(rig.edit.bytes(), "xx ab ab ab");
  EXPECT_EQ(rig.edit.selStart(), 3);
  EXPECT_EQ(rig.edit.selLength(), 2);
  EXPECT_EQ(rig.edit.replacements, 0);
}

}  // namespace
}  // namespace koraven::edit
