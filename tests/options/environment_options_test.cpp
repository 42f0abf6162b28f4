// The environment options: the lists, the toggle and paste keys both ways, the transfer rule.
#include "options/environment_options.h"

#include <gtest/gtest.h>

namespace koraven::options {
namespace {

// Checks the conversions between the stored settings and what the options dialog shows: key codes
// and list items, the paste notation and its modifiers, the transfer mode and the controls it
// enables, and finally whole sets of values. The two key lists have 37 items and differ only in
// the last, so an index below 36 means the same key in both. NoItem stands for a key the list does
// not hold; storing it keeps the key already in the settings. Most conversions are run in both
// directions, so a change to one side has to be matched on the other.
TEST(EnvironmentLists, FunctionKeysLettersAndTheLastItem) {
  const auto& toggle = toggleKeyItems();
  const auto& paste = pasteKeyItems();
  ASSERT_EQ(toggle.size(), 37u);
  ASSERT_EQ(paste.size(), 37u);
  EXPECT_EQ(toggle[0], "F1");
  EXPECT_EQ(toggle[9], "F10");
  EXPECT_EQ(toggle[10], "A");
  EXPECT_EQ(toggle[35], "Z");
  EXPECT_EQ(toggle[36], "`");
  EXPECT_EQ(paste[36], "INS");
  EXPECT_TRUE(std::equal(toggle.begin(), toggle.end() - 1, paste.begin()));
}

TEST(ToggleKey, CodesAndListIndexesBothWays) {
  // Function keys are 0x70 + index, letters 0x41 + (index - 10): 0x56 is 21 past 0x41 and so item
  // 31. The backquote 0xC0 fits neither run and has the last item.
  const std::pair<int, int> cases[] = {{0x70, 0}, {0x79, 9}, {0x41, 10}, {0x56, 31}, {0x5A, 35}, {0xC0, 36}};
  for (auto [code, index] : cases) {
    EXPECT_EQ(toggleKeyIndex(code), index) << code;
    // The second argument is the code to keep when no item is chosen; with a real index it must
    // not matter.
    EXPECT_EQ(toggleKeyCode(index, 0x79), code) << index;
  }
  // 0x7A and 0x7B are F11 and F12, just past the ten function keys in the list.
  for (int other : {0x7A, 0x7B, 0x30, 0x20, 0}) EXPECT_EQ(toggleKeyIndex(other), NoItem) << other;
  EXPECT_EQ(toggleKeyCode(NoItem, 0x7B), 0x7B);
}

// A stored notation and what it is read as; key is an index into pasteKeyItems() or NoItem.
struct PasteCase {
  const char* keys;
  Modifiers modifiers;
  int key;
};

// The modifiers are in the order of the signs +, ^ and %. In "+^({F3})" the two leading signs set
// the first two, the parentheses and braces are dropped, and F3 is item 2. A name that is not
// found still leaves the modifiers that were read. The notation says INSERT where the list shows
// INS.
TEST(PasteKey, NotationReadIntoModifiersAndListItem) {
  const PasteCase cases[] = {
      {"^(V)", {false, true, false}, 31},
      {"{INSERT}", {false, false, false}, 36},
      {"+({F3})", {true, false, false}, 2},
      {"+^({F3})", {true, true, false}, 2},
      {"V", {false, false, false}, 31},
      {"%(A)", {false, false, true}, 10},
      {"+({INSERT})", {true, false, false}, 36},
      {"{F10}", {false, false, false}, 9},
      {"{F3", {false, false, false}, 2},     // no closing brace: the name runs to the end
      {"^(v)", {false, true, false}, NoItem},  // names match exactly
      {"^V", {false, true, false}, NoItem},    // without parentheses the name starts at the sign
      {"", {false, false, false}, NoItem},
      {"^({ENTER})", {false, true, false}, NoItem},
  };
  for (const auto& c : cases) {
    const PasteKeyChoice choice = pasteKeyChoice(c.keys);
    EXPECT_EQ(choice.modifiers, c.modifiers) << c.keys;
    EXPECT_EQ(choice.key, c.key) << c.keys;
  }
}

// Parentheses are written only after a modifier, braces only around names longer than a letter.
// Without a key the result is empty, whatever the modifiers.
TEST(PasteKey, ChoiceWrittenAsNotation) {
  const std::tuple<Modifiers, int, const char*> cases[] = {
      {{false, true, false}, 31, "^(V)"},
      {{true, true, false}, 2, "+^({F3})"},
      {{false, false, false}, 31, "V"},
      {{false, false, false}, 36, "{INSERT}"},
      {{true, true, true}, 36, "+^%({INSERT})"},
      {{false, false, true}, 9, "%({F10})"},
      {{true, false, false}, NoItem, ""},
  };
  for (const auto& [modifiers, index, keys] : cases) {
    EXPECT_EQ(pasteKeysFor(modifiers, index), keys) << keys;
    // The case without a key cannot be read back: its modifier is lost in the empty text.
    if (index != NoItem) {
      EXPECT_EQ(pasteKeyChoice(keys).key, index) << keys;
      EXPECT_EQ(pasteKeyChoice(keys).modifiers, modifiers) << keys;
    }
  }
}

TEST(TransferControls, PasteKeyOnlyViaTheClipboardChecksInEveryModeButNone) {
  EXPECT_EQ(transferControlsFor(0).pasteKey, false);
  EXPECT_EQ(transferControlsFor(0).transferChecks, false);
  EXPECT_EQ(transferControlsFor(1).pasteKey, false);
  EXPECT_EQ(transferControlsFor(1).transferChecks, true);
  EXPECT_EQ(transferControlsFor(2).pasteKey, true);
  EXPECT_EQ(transferControlsFor(2).transferChecks, true);
}

TEST(EnvironmentValues, SettingsToDialogAndBack) {
  settings::Settings s;
  s.keyboardType = 2;
  s.toggleKeyCode = 0x79;
  // 5 is 1 + 4, the first and the third modifier, hence {true, false, true} below.
  s.toggleShiftMask = 5;
  s.transferMode = 2;
  s.pasteKeys = "+({F3})";
  s.autoTransfer = false;
  s.eraseOriginal = true;
  s.thaiWordWrap = false;
  s.useThaiTrueType = true;
  s.redrawAlways = true;
  const EnvironmentValues v = environmentValues(s);
  EXPECT_EQ(v, (EnvironmentValues{.keyboardType = 2,
                                  .toggleModifiers = {true, false, true},
                                  .toggleKey = 9,
                                  .transferMode = 2,
                                  .autoTransfer = false,
                                  .eraseOriginal = true,
                                  .pasteModifiers = {true, false, false},
                                  .pasteKey = 2,
                                  .thaiWordWrap = false,
                                  .useThaiTrueType = true,
                                  .redrawAlways = true}));
  // A fresh object, so that a field storeEnvironmentValues() forgot would not already hold the
  // value set in s.
  settings::Settings back;
  storeEnvironmentValues(v, back);
  EXPECT_EQ(back.keyboardType, 2);
  EXPECT_EQ(back.toggleKeyCode, 0x79);
  EXPECT_EQ(back.toggleShiftMask, 5);
  EXPECT_EQ(back.pasteKeys, "+({F3})");
  EXPECT_EQ(back.eraseOriginal, true);
  EXPECT_EQ(back.autoTransfer, false);
  EXPECT_EQ(back.redrawAlways, true);
}

TEST(EnvironmentValues, PasteKeyChangesOnlyViaTheClipboardAndWithAKeyChosen) {
  // A complete choice, which mode 2 would write as "+({INSERT})"; only the mode keeps it from
  // being stored.
  EnvironmentValues v{.transferMode = 1, .pasteModifiers = {true, false, false}, .pasteKey = 36};
  settings::Settings s;
  s.pasteKeys = "^(V)";
  storeEnvironmentValues(v, s);
  EXPECT_EQ(s.pasteKeys, "^(V)");
  v.transferMode = 2;
  // Now the mode allows it but no key is chosen. Writing the notation anyway would empty
  // pasteKeys.
  v.pasteKey = NoItem;
  storeEnvironmentValues(v, s);
  EXPECT_EQ(s.pasteKeys, "^(V)");
  v.pasteKey = 36;
  storeEnvironmentValues(v, s);
  EXPECT_EQ(s.pasteKeys, "+({INSERT})");
}

TEST(EnvironmentValues, BackquoteAloneAndAnUnlistedToggleKey) {
  settings::Settings s;
  s.toggleKeyCode = 0x79;
  // Both the mask and the code start out different from what is stored next, so each must really
  // be written, a mask of 0 included.
  s.toggleShiftMask = 3;
  storeEnvironmentValues({.toggleModifiers = {false, false, false}, .toggleKey = 36}, s);
  EXPECT_EQ(s.toggleShiftMask, 0);
  EXPECT_EQ(s.toggleKeyCode, 0xC0);
  // A code the list does not hold shows no item, and OK keeps it.
  s.toggleKeyCode = 0x7B;
  const EnvironmentValues v = environmentValues(s);
  EXPECT_EQ(v.toggleKey, NoItem);
  // NoItem goes in and 0x7B stays: pressing OK without touching the list does not lose the key.
  storeEnvironmentValues(v, s);
  EXPECT_EQ(s.toggleKeyCode, 0x7B);
}

}  // namespace
}  // namespace koraven::options
