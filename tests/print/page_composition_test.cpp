// Page composition on the recording printer: cells, line and page breaks, margins, gutter,
// spacing, header and footer, stopping.
#include <gtest/gtest.h>

#include "print/check_printer.h"
#include "print_rig.h"

namespace koraven::print {
namespace {

using testing::bodyLines;
using testing::bodyPages;
using testing::PrintRig;
using testing::textIn;
using Pages = std::vector<std::vector<std::string>>;

// Numbers 1 to n with a hard break between them and none after the last: lines(3) is
// "1\r\n2\r\n3". A case that wants a closing paragraph end adds it itself.
std::string lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "\r\n" : "") + std::to_string(i + 1);
  return text;
}

// One text with the two switches that decide how its bytes group into cells, the units a line
// break may not split.
struct BreakCase {
  const char* name;
  std::string text;
  bool thaiWordWrap, farEast;
  std::vector<std::string> expected;  // the body lines of page 1
};

// A line of the rig's page holds ten characters of 100 twips. Nine letters a leave room for one
// more cell, so what follows them shows the grouping: a cell that fits stays on the first line,
// and a cell of several characters that needs more width moves down whole.
TEST(PageComposition, BreaksLinesBetweenCellsWhereTheNextWouldNotFit) {
  const BreakCase cases[] = {
      {"exact fit stays on one line", "0123456789", false, false, {"0123456789"}},
      {"one more goes on", "0123456789A", false, false, {"0123456789", "A"}},
      {"a hard break", "ab\r\ncd", false, false, {"ab", "cd"}},
      {"an empty paragraph", "ab\r\n\r\ncd", false, false, {"ab", "cd"}},
      {"consonant, above vowel and tone mark are one cell",
       "aaaaaaaaa\xA1\xD4\xE8\xA1\xD4\xE8", false, false, {"aaaaaaaaa\xA1\xD4\xE8", "\xA1\xD4\xE8"}},
      {"variant marks are marks too", "aaaaaaaaa\xA1\x8B\xA1\x8B", false, false, {"aaaaaaaaa\xA1\x8B", "\xA1\x8B"}},
      {"leading vowel alone without word wrap", "aaaaaaaaa\xE0\xA1\xE8", false, false, {"aaaaaaaaa\xE0", "\xA1\xE8"}},
      {"leading vowel keeps its consonant and marks", "aaaaaaaaa\xE0\xA1\xE8", true, false, {"aaaaaaaaa", "\xE0\xA1\xE8"}},
      {"MAI HAN-AKAT alone without word wrap", "aaaaaaaaa\xA1\xD1\xB9", false, false, {"aaaaaaaaa\xA1\xD1", "\xB9"}},
      {"MAI HAN-AKAT pulls the next consonant in", "aaaaaaaaa\xA1\xD1\xB9", true, false, {"aaaaaaaaa", "\xA1\xD1\xB9"}},
      {"tone after MAI HAN-AKAT pulls the next one in", "aaaaaaaaa\xA1\xD1\xE8\xC7", true, false,
       {"aaaaaaaaa", "\xA1\xD1\xE8\xC7"}},
      {"SARA AA joins the consonant before it", "aaaaaaaaa\xA1\xD2", true, false, {"aaaaaaaaa", "\xA1\xD2"}},
      {"SARA AA alone without word wrap", "aaaaaaaaa\xA1\xD2", false, false, {"aaaaaaaaa\xA1", "\xD2"}},
      {"a cluster never takes the paragraph end", "\xE0\r\nab", true, false, {"\xE0", "ab"}},
      {"a Shift-JIS pair is never split", "aaaaaaaaa\x82\xA0", false, true, {"aaaaaaaaa", "\x82\xA0"}},
      {"no Thai rules under a Far-East font", "aaaaaaaaa\xA1\xD4", true, true, {"aaaaaaaaa\xA1", "\xD4"}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case keeps settings, jobs and dialog labels of one text out of the next.
    PrintRig rig;
    rig.settings.thaiWordWrap = c.thaiWordWrap;
    rig.state.farEastFont = c.farEast;
    rig.edit.setText(c.text);
    rig.printAll();
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    // The whole job is compared, not just its first page, so an extra page would fail too. The
    // empty paragraph leaves no entry in the lists because nothing is drawn for it.
    EXPECT_EQ(bodyPages(rig.job()), (Pages{c.expected}));
  }
}

TEST(PageComposition, CellsOfALineSitSideBySideFromTheTextAreaCorner) {
  PrintRig rig;
  // Five bytes but four cells: the vowel mark \xD4 is drawn together with its consonant \xA1. The
  // literal is split before the c because a hex escape would otherwise take it as another digit.
  rig.edit.setText("ab\xA1\xD4" "c");
  rig.printAll();
  const auto texts = rig.job().texts(0);
  ASSERT_EQ(texts.size(), 4u);
  // The mark adds no width of its own, so c starts at 300 and not at 400.
  const std::pair<std::string, double> expected[] = {{"a", 0}, {"b", 100}, {"\xA1\xD4", 200}, {"c", 300}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, expected[i].first);
    EXPECT_DOUBLE_EQ(texts[i].x, expected[i].second);
    EXPECT_DOUBLE_EQ(texts[i].y, 0);
  }
}

// The outer list of expected holds pages, the inner one the lines of a page. {{}} is therefore one
// page without lines, which differs from no page at all.
struct PageCase {
  const char* name;
  std::string text;
  Pages expected;
};

// A page is opened for a line that has to go on it, not for a break: seven lines with a trailing
// paragraph end stay on one page, eight lines need two. With 75 letters, wrapping makes seven
// lines of ten and puts the last five on page 2.
TEST(PageComposition, BreaksPagesWhereTheNextLineWouldNotEndInsideTheTextArea) {
  // Seven lines of 200 twips fill the 1400 twips of the page.
  const PageCase cases[] = {
      {"empty text is one empty page", "", {{}}},
      {"one line", "x", {{"x"}}},
      {"seven lines fill one page", lines(7), {{"1", "2", "3", "4", "5", "6", "7"}}},
      {"a paragraph end after the last line adds no page", lines(7) + "\r\n", {{"1", "2", "3", "4", "5", "6", "7"}}},
      {"eight lines", lines(8), {{"1", "2", "3", "4", "5", "6", "7"}, {"8"}}},
      {"fifteen lines", lines(15),
       {{"1", "2", "3", "4", "5", "6", "7"}, {"8", "9", "10", "11", "12", "13", "14"}, {"15"}}},
      {"wrapped lines count", std::string(75, 'w'),
       {{std::string(10, 'w'), std::string(10, 'w'), std::string(10, 'w'), std::string(10, 'w'), std::string(10, 'w'),
         std::string(10, 'w'), std::string(10, 'w')},
        {"wwwww"}}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrintRig rig;
    // The page number in the footer shows that each page is numbered by its own place in the job.
    rig.settings.footerText = "Page &p";
    rig.edit.setText(c.text);
    rig.printAll();
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    const auto& out = rig.job();
    EXPECT_EQ(bodyPages(out), c.expected);
    // Each page must have been ended, the last and partly filled one included, and the job closed
    // after it.
    EXPECT_EQ(out.pagesEnded, static_cast<int>(c.expected.size()));
    EXPECT_TRUE(out.ended);
    for (std::size_t page = 0; page < out.pages.size(); ++page) {
      const auto footer = textIn(out, page, "Footer");
      ASSERT_TRUE(footer);
      EXPECT_EQ(footer->text, "Page " + std::to_string(page + 1));
    }
    // The command's own record of the last page has to agree with what the printer received.
    EXPECT_EQ(rig.print.pages().lastPage, static_cast<int>(c.expected.size()));
  }
}

// The step down depends on how the line ended. With lines of 200 twips, the wrap adds 200 x 1 and
// a hard break 200 x 2, hence 0, 200, 600 and 1000.
TEST(PageComposition, ParagraphSpacingFollowsAHardBreakAndLineSpacingAWrap) {
  PrintRig rig;
  rig.settings.lineSpace = 1;
  rig.settings.paragraphSpace = 2;
  rig.edit.setText("0123456789ab\r\ncd\r\nef");
  rig.printAll();
  std::vector<double> ys;
  // A line is drawn as several cells with the same y, so repeats are dropped to leave one position
  // per line.
  for (const auto& d : rig.job().texts(0))
    if (ys.empty() || ys.back() != d.y) ys.push_back(d.y);
  // Wrapped after "0123456789": one line down; after each hard break: two.
  EXPECT_EQ(ys, (std::vector<double>{0, 200, 600, 1000}));

  // With the rig's own spacings, wrap and hard break step down equally, 200 twips each.
  PrintRig same;
  same.edit.setText("0123456789ab\r\ncd");
  same.printAll();
  std::vector<double> evenly;
  for (const auto& d : same.job().texts(0))
    if (evenly.empty() || evenly.back() != d.y) evenly.push_back(d.y);
  EXPECT_EQ(evenly, (std::vector<double>{0, 200, 400}));
}

// Positions on the page are counted from the corner of the reachable area, not of the paper. A
// margin measured from the paper's edge therefore has the 500-twip strip taken off in each
// expected value.
TEST(PageComposition, MarginsAndGutterPlaceTheTextAreaAndTheGutterChangesSides) {
  PrintRig rig;
  // A reachable area 500 twips in from each edge of the paper.
  rig.printer.pageInfo = {12000, 16000, 11000, 15000};
  // The order is left, right, top, bottom. All four differ, so a mix-up of sides changes the
  // result.
  rig.settings.margins = {20, 10, 30, 12};
  rig.settings.gutter = 5;
  rig.settings.headerText = "H";
  std::string text;
  // The width between the margins is 12000 - 35 mm, about 10016 twips, so each paragraph of 100
  // letters just fills a line. About 13619 twips of height take 68 lines of 200, and 400
  // paragraphs give more than the four pages needed.
  for (int i = 0; i < 400; ++i) text += std::string(100, 'x') + "\r\n";
  rig.edit.setText(text);
  rig.printAll();
  const auto& out = rig.job();
  // The gutter goes back and forth over the pages of the job, not just its first two.
  ASSERT_GE(out.pages.size(), 4u);
  const double mm = TwipsPerMm;
  // The gutter costs the same width on both sides of the sheet; just the left edge moves.
  const double width = 12000 - (20 + 10 + 5) * mm;
  for (std::size_t page : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(page + 1);
    // Index 0 is page 1, so even indexes are the odd pages. There the gutter is added to the left
    // margin, 20 + 5 mm; on the even pages it lies at the right and the text starts at 20 mm.
    const bool odd = page % 2 == 0;
    const double left = (odd ? 25 : 20) * mm - 500;
    const auto texts = out.texts(page);
    ASSERT_FALSE(texts.empty());
    EXPECT_NEAR(texts.front().x, left, 0.1);
    EXPECT_NEAR(texts.front().y, 30 * mm - 500, 0.1);
    // Each line holds as many 100-twip characters as the width between the margins allows.
    EXPECT_EQ(bodyLines(out, page).front().size(), static_cast<std::size_t>(width / 100));
    // The header is centred over the text area, so it moves with the gutter.
    const auto header = textIn(out, page, "Header");
    ASSERT_TRUE(header);
    EXPECT_NEAR(header->x, left + (width - 60) / 2, 0.1);
    EXPECT_NEAR(header->y, (30 * mm - 500) + (-30 * mm + (30 * mm - 120) / 2), 0.1);
  }
}

// Centred in a band of 283 twips, the 120-twip header would start about 418 twips above the
// reachable area. It is moved to the area's edge instead, and the footer likewise at the bottom.
TEST(PageComposition, HeaderAndFooterStayInsideTheReachableArea) {
  PrintRig rig;
  rig.printer.pageInfo = {12000, 16000, 11000, 15000};
  rig.settings.margins = {10, 10, 5, 5};  // about 283 twips: less than the 500 out of reach
  rig.settings.headerText = "&F";
  rig.settings.footerText = "- &p -";
  rig.document.name = "/docs/letter.txt";
  rig.edit.setText("body");
  rig.printAll();
  const auto header = textIn(rig.job(), 0, "Header");
  const auto footer = textIn(rig.job(), 0, "Footer");
  ASSERT_TRUE(header);
  ASSERT_TRUE(footer);
  EXPECT_EQ(header->text, "LETTER.TXT");
  EXPECT_EQ(footer->text, "- 1 -");
  EXPECT_NEAR(header->y, 0, 0.1);          // the top edge of the reachable area
  // The footer line is 160 twips high, so it has to start at 14840.
  EXPECT_NEAR(footer->y + 160, 15000, 0.1);  // ends on its bottom edge
  EXPECT_TRUE(header->font.underline);
}

// The file's name reaches the page as it is, beside the template's own bytes, in one line that
// is measured whole to centre it.
TEST(PageComposition, TheHeaderCarriesTheFileNameWithEveryCharacter) {
  PrintRig rig;
  rig.printer.pageInfo = {12000, 16000, 12000, 16000};
  rig.settings.margins = {10, 10, 30, 40};
  rig.settings.headerText = "\xA1 &f";
  rig.document.name = "/docs/ไทย 日本.txt";
  rig.edit.setText("body");
  rig.printAll();
  const auto header = textIn(rig.job(), 0, "Header");
  ASSERT_TRUE(header);
  // Two pieces, because the Thai byte belongs to the template's single-byte text and the name is
  // UTF-8. The space after the byte stays with the template's piece.
  const platform::MixedText expected = {{.text = "\xA1 ", .utf8 = false}, {.text = "ไทย 日本.txt", .utf8 = true}};
  EXPECT_EQ(header->pieces, expected);
  // 2 + 10 characters of 60 twips (the header font is 6 points).
  const double mm = TwipsPerMm;
  // With equal side margins this comes to (12000 - 720) / 2 = 5640. Counting the name's bytes
  // instead of its characters would shift the line to the left.
  EXPECT_NEAR(header->x, 10 * mm + (12000 - 20 * mm - 12 * 60) / 2, 0.1);
}

TEST(PageComposition, HeaderAndFooterCentredInTheirBandsWhenThereIsRoom) {
  PrintRig rig;
  // Paper and reachable area are the same size here, so no strip is subtracted and nothing has to
  // be moved inward.
  rig.printer.pageInfo = {12000, 16000, 12000, 16000};
  rig.settings.margins = {10, 10, 30, 40};
  rig.settings.footerText = "Page &p";
  rig.edit.setText("body");
  rig.printAll();
  const auto footer = textIn(rig.job(), 0, "Footer");
  ASSERT_TRUE(footer);
  const double mm = TwipsPerMm;
  // Top and bottom margins together are 70 mm. The footer's band begins where this height ends and
  // is 40 mm high.
  const double textHeight = 16000 - 70 * mm;
  EXPECT_NEAR(footer->y, 30 * mm + textHeight + (40 * mm - 160) / 2, 0.1);
  // "Page 1" is six characters of 80 twips, 480 in all, which puts its start at 5760.
  EXPECT_NEAR(footer->x, 10 * mm + (12000 - 20 * mm - 6 * 80) / 2, 0.1);
  EXPECT_FALSE(textIn(rig.job(), 0, "Header"));  // an empty header draws nothing
}

// A line takes at least one cell even when that cell is too wide. Otherwise no line could ever
// move on in the text and printing would not end. The ten letters become ten lines: seven on the
// first page, three on the second.
TEST(PageComposition, ACellWiderThanTheLineGetsALineOfItsOwn) {
  PrintRig rig;
  // 950 of the 1000 twips as margins: 50 twips for a 100-twip character.
  rig.settings.margins = {950 / TwipsPerMm, 0, 0, 0};
  rig.edit.setText("abcdefghij");
  rig.printAll();
  EXPECT_EQ(bodyPages(rig.job()),
            (Pages{{"a", "b", "c", "d", "e", "f", "g"}, {"h", "i", "j"}}));
}

// With no step down, the page's end is not reached by position, so the loop has to end with the
// text itself.
TEST(PageComposition, ZeroLineSpacingStillEnds) {
  PrintRig rig;
  rig.settings.lineSpace = 0;
  rig.settings.paragraphSpace = 0;
  rig.edit.setText(lines(30));
  rig.printAll();
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.job().pagesEnded, 1);  // every line on the first: what the settings ask for
  EXPECT_EQ(rig.dialog.percentLabels.back(), "100% 完了");
}

TEST(PageComposition, StopsBeforeTheNextLineWhenCancelledLeavingThePageWithoutHeaderAndFooter) {
  PrintRig rig;
  rig.settings.headerText = "H";
  rig.settings.footerText = "F";
  rig.edit.setText(lines(12));
  // Events are processed once before each line. Rounds 1 to 7 belong to page 1, 8 and 9 to the
  // lines "8" and "9", and the tenth comes before "10" is drawn.
  int rounds = 0;
  PrintWindowEvents* dialog = nullptr;
  rig.system.onProcessEvents = [&] {
    if (++rounds == 10) dialog->cancelClicked();  // page 2, before its third line
  };
  const program::Outcome outcome = rig.openPrint([&dialog](testing::PrintDialogRecord&, PrintWindowEvents& e) {
    // Stored before OK is clicked, because the click starts the printing and the event hook above
    // then uses the pointer.
    dialog = &e;
    e.okClicked();
  });
  EXPECT_EQ(outcome, program::Outcome::Cancelled);
  const auto& out = rig.job();
  EXPECT_EQ(bodyPages(out), (Pages{{"1", "2", "3", "4", "5", "6", "7"}, {"8", "9"}}));
  EXPECT_TRUE(textIn(out, 0, "Header"));
  // Page 2 has its two body lines but no header, so header and footer come after the body and are
  // left out when the page is cut short. That page isn't counted as ended either.
  EXPECT_FALSE(textIn(out, 1, "Header"));
  EXPECT_FALSE(textIn(out, 1, "Footer"));
  EXPECT_EQ(out.pagesEnded, 1);
  EXPECT_TRUE(out.ended);  // what was drawn is printed
  // The drawing mark must be cleared after a cancel as well.
  EXPECT_FALSE(rig.print.pages().drawing);
}

// The percentage is cut, not rounded: 2 of 7 lines is 28.57 and shows as 28. Three lines don't
// fill the page, so the label goes from 28 straight to 100.
TEST(PageComposition, ProgressCountsTheLinesOfThePagesWalked) {
  PrintRig rig;
  rig.edit.setText(lines(3));
  rig.printAll();
  // Seven lines are expected on a page: 0, 1 and 2 done before each line, then the end.
  EXPECT_EQ(rig.dialog.percentLabels,
            (std::vector<std::string>{"0% 完了", "14% 完了", "28% 完了", "100% 完了"}));
}

}  // namespace
}  // namespace koraven::print
