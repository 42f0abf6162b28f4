// FindText on an in-memory box: directions, case, overlapping occurrences, Thai and Shift-JIS bytes.
#include "edit/text_search.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_text_box.h"

namespace koraven::edit {
namespace {

// One row of the search table. The selection is given in 0-based bytes but the expected result is
// 1-based, so text "abcabc" with selection 0, 3 and a downward search for "abc" expects 4, the
// occurrence at offset 3.
struct FindCase {
  const char* name;
  std::string text;
  // A length of 0 is a bare caret at selStart.
  int selStart, selLength;
  std::string search;
  SearchOptions options;
  int found;  // 1-based, 0 for none
};

constexpr SearchOptions Down{.matchCase = false, .downward = true};
constexpr SearchOptions Up{.matchCase = false, .downward = false};
constexpr SearchOptions DownCase{.matchCase = true, .downward = true};
constexpr SearchOptions UpCase{.matchCase = true, .downward = false};
// The four sets above leave farEast at its default, under which the table expects plain byte
// matching; these three turn on matching by whole characters.
constexpr SearchOptions DownFarEast{.matchCase = false, .downward = true, .farEast = true};
constexpr SearchOptions DownCaseFarEast{.matchCase = true, .downward = true, .farEast = true};
constexpr SearchOptions UpFarEast{.matchCase = false, .downward = false, .farEast = true};

// A selection that equals the search text counts as the current occurrence, and the search moves
// on from it by one byte, not by its length: in "aaa" with bytes 0 to 2 selected, "aa" is found
// next at 2. With only a caret, an occurrence starting right at it still counts in both
// directions, so upward from offset 2 in "xxabc" gives 3.
TEST(FindText, FindsFromTheSelectionInEitherDirection) {
  const FindCase cases[] = {
      {"first from the start", "abcabc", 0, 0, "abc", Down, 1},
      {"the selected one is stepped over", "abcabc", 0, 3, "abc", Down, 4},
      {"none after the last", "abcabc", 3, 3, "abc", Down, 0},
      {"overlapping: the first", "aaa", 0, 0, "aa", Down, 1},
      {"overlapping: one byte on", "aaa", 0, 2, "aa", Down, 2},
      {"overlapping: no third", "aaa", 1, 2, "aa", Down, 0},
      {"a caret inside an occurrence misses it", "abcabc", 1, 0, "abc", Down, 4},
      {"downward from the end", "abc", 3, 0, "abc", Down, 0},
      {"a longer text than the box", "ab", 0, 0, "abc", Down, 0},
      {"empty search text", "abc", 0, 0, "", Down, 0},

      {"upward: an occurrence starting at the caret", "xxabc", 2, 0, "abc", Up, 3},
      {"upward: at the caret at the very start", "abc", 0, 0, "abc", Up, 1},
      {"upward from the end", "abcabc", 6, 0, "abc", Up, 4},
      {"upward: the selected one is stepped over", "abcabc", 3, 3, "abc", Up, 1},
      {"upward: none before the first", "abcabc", 0, 3, "abc", Up, 0},
      {"upward: overlapping", "aaa", 1, 2, "aa", Up, 1},
      {"upward: the candidate may run to the end", "xab", 3, 0, "ab", Up, 2},

      {"ABC found by abc", "xABC", 0, 0, "abc", Down, 2},
      {"ABC found by abc upward", "ABCx", 4, 0, "abc", Up, 1},
      {"a selected ABC counts as the current one", "ABCabc", 0, 3, "abc", Down, 4},
      {"a selected abc counts as the current one upward", "ABCabc", 3, 3, "ABC", Up, 1},
      {"case: ABC is not abc", "ABCabc", 0, 0, "abc", DownCase, 4},
      {"case: a selected ABC is not the current abc", "abcABC", 3, 3, "abc", UpCase, 1},
      {"case: the selected one is stepped over", "ABCabc", 3, 3, "abc", DownCase, 0},

      // Only a-z change case: Latin-1-looking Thai bytes stay as they are.
      {"Thai bytes keep their case", "\xC1\xE1", 0, 0, "\xE1", Down, 2},
      {"no Thai byte equals another", "\xC1", 0, 0, "\xE1", Down, 0},
      {"Thai with Latin", "\xA1\xD4x\xA1\xD4X", 1, 0, "\xA1\xD4x", Down, 4},
      {"CR LF inside the search text", "ab\r\ncd", 0, 0, "b\r\nc", Down, 2},

      // Bytes alone: a letter-like trail byte matches.
      {"plain bytes: a trail byte is a letter", "\x88\x61", 0, 0, "A", Down, 2},
      // Shift-JIS: only whole characters, and trail bytes never change case.
      {"Far-East: a trail byte is no letter", "\x88\x61", 0, 0, "A", DownFarEast, 0},
      {"Far-East: nor with case", "\x88\x61", 0, 0, "a", DownCaseFarEast, 0},
      {"Far-East: a match across two characters", "\x82\xA0\x82\xA2", 0, 0, "\xA0\x82", DownFarEast, 0},
      {"Far-East: whole characters match", "\x82\xA0\x88\x61x", 0, 0, "\x88\x61X", DownFarEast, 3},
      {"Far-East: the kanji is not its upper case", "\x88\x41", 0, 0, "\x88\x61", DownFarEast, 0},
      {"Far-East: single-byte letters ignore case", "\x82\xA0" "abc", 0, 0, "ABC", DownFarEast, 3},
      {"Far-East: upward on whole characters", "a\x88\x61", 3, 0, "a", UpFarEast, 1},
      {"Far-East: half-width kana are one byte", "\xB1\xB2", 0, 0, "\xB2", DownFarEast, 2},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new box for each row keeps one row's selection from reaching the next.
    platform::fake::FakeTextBox box(c.text);
    // select takes start and end, not start and length: the row with 1, 2 selects from 1 to 3.
    box.select(c.selStart, c.selStart + c.selLength);
    EXPECT_EQ(findText(box, c.search, c.options), c.found);
  }
}

// No x begins "needle", so the search must reject all 31995 possible starts before it returns 0.
// Fetching the text again at each start would show up in the count.
TEST(FindText, ReadsTheWholeTextOncePerSearch) {
  platform::fake::FakeTextBox box(std::string(32000, 'x'));
  // Reset after construction, so that only reads made by findText are counted.
  box.wholeTextReads = 0;
  EXPECT_EQ(findText(box, "needle", Down), 0);
  EXPECT_EQ(box.wholeTextReads, 1);
}

TEST(SearchEqual, ComparesLikeTheSearch) {
  EXPECT_TRUE(searchEqual("Koraven", "kORAVEN", Down));
  EXPECT_FALSE(searchEqual("Koraven", "kORAVEN", DownCase));
  // Lengths must agree: a matching prefix is not enough.
  EXPECT_FALSE(searchEqual("abc", "abcd", Down));
  // These bytes differ by 0x20, just as A and a do, so case folding that went beyond the ASCII
  // letters would make them equal.
  EXPECT_FALSE(searchEqual("\xC1", "\xE1", Down));
  // The literals are split because a hex escape takes in every hex digit after it, and the a would
  // become part of \xA0.
  EXPECT_TRUE(searchEqual("\x82\xA0" "a", "\x82\xA0" "A", DownFarEast));
  EXPECT_FALSE(searchEqual("\x88\x61", "\x88\x41", DownFarEast));
  // The same bytes as above without farEast: 0x61 and 0x41 are now the letters a and A, so they
  // match.
  EXPECT_TRUE(searchEqual("\x88\x61", "\x88\x41", Down));
}

}  // namespace
}  // namespace koraven::edit
