// The print preview over fakes: first drawing, page commands and their limits, the page cache
// across zoom changes, the page-number dialog, stop and close while drawing.
#include <gtest/gtest.h>

#include <deque>

#include "print/check_printer.h"
#include "print/preview_run.h"
#include "print_rig.h"

namespace koraven::print {
namespace {

using platform::fake::FakePrintJob;
using platform::fake::Printout;
using testing::PrintRig;

// What the preview window showed; it outlives each opening.
struct PreviewRecord {
  // Keeps each caption in the order it was set, so a passing one such as the page-count caption
  // can still be found after caption has been overwritten.
  std::vector<std::string> captions;
  std::string caption;
  bool drawing = false, pageMenu = true;
  // Both start true, and zoomChecked starts at -1, so a false or an index seen by a test was set
  // by a call on the window.
  bool previousEnabled = true, nextEnabled = true;
  int zoomChecked = -1;
  int opened = 0, closed = 0;
  // Gains one entry per prepareSheet call, so an unchanged size shows that a command began no
  // drawing.
  std::vector<double> sheetWidths;
  // Null until the first prepareSheet, then replaced at each one: it holds the latest drawing.
  std::shared_ptr<Printout> sheet;
  std::deque<std::optional<std::string>> pageAnswers;
  std::vector<std::string> pageAsked;
};

// Passes what it is told into the record, which it holds by reference and which must therefore
// outlive it. The user callback takes the place of the modal loop.
class FakePreviewWindow : public PreviewWindow {
 public:
  FakePreviewWindow(PreviewRecord& record, std::function<void()> user) : r(record), user_(std::move(user)) {}
  platform::PageSurface& prepareSheet(double width, double) override {
    r.sheetWidths.push_back(width);
    // A new Printout for each drawing keeps old pages out of index 0, where the tests read. The
    // record shares it, so it stays readable after the window is destroyed.
    r.sheet = std::make_shared<Printout>();
    // This destroys the previous surface, so a reference returned by an earlier call must no
    // longer be used.
    surface_ = std::make_unique<FakePrintJob>(r.sheet);
    return *surface_;
  }
  std::string caption() const override { return r.caption; }
  void setCaption(std::string_view c) override {
    r.caption = c;
    r.captions.emplace_back(c);
  }
  void setDrawing(bool d) override { r.drawing = d; }
  void setPageMenuAvailable(bool a) override { r.pageMenu = a; }
  void setPageCommandsEnabled(bool previous, bool next) override {
    r.previousEnabled = previous;
    r.nextEnabled = next;
  }
  void setZoomChecked(int index) override { r.zoomChecked = index; }
  std::optional<std::string> askPageNumber(const std::string& text) override {
    r.pageAsked.push_back(text);
    // With no scripted answer left the dialog gives none, so a test queues one answer for each
    // time it expects the user to type something.
    if (r.pageAnswers.empty()) return std::nullopt;
    auto answer = r.pageAnswers.front();
    r.pageAnswers.pop_front();
    return answer;
  }
  void runModal() override {
    ++r.opened;
    // There is no event loop: the user's whole session happens inside this call, and the modal run
    // ends when it returns.
    if (user_) user_();
  }
  // Counts the request and does nothing else, so a running script goes on after it.
  void close() override { ++r.closed; }

 private:
  PreviewRecord& r;
  std::function<void()> user_;
  std::unique_ptr<FakePrintJob> surface_;
};

// Seven lines a page: page n's lines read "n".
std::string pagesOf(int pages) {
  std::string text;
  // The last line ends in a line break too, and the tests below expect no extra page from it:
  // pagesOf(3) ends at page 3.
  for (int p = 1; p <= pages; ++p)
    for (int line = 0; line < 7; ++line) text += std::to_string(p) + "\r\n";
  return text;
}

struct PreviewRunRig : PrintRig {
  PreviewRunRig() {
    // Half size is index 1 of the zoom choices and full size index 2, as the tests below check.
    settings.previewZoom = 0.5f;
    // The lambda keeps this, so a rig must stay where it was built. It runs once per opening, and
    // a zoom change leads to a second opening within the same command.
    print.setPreviewWindowFactory([this](PreviewWindowEvents& e) {
      // Kept for hooks such as onProcessEvents, which are handed no events object and run while
      // firstPaint is still drawing.
      events = &e;
      return std::make_unique<FakePreviewWindow>(record, [this, &e] {
        // Each opening is painted first, then the user acts; one script per opening.
        e.firstPaint();
        // The index moves on before the script runs. An opening with no script left is just
        // painted and then ends.
        if (opening < scripts.size()) scripts[opening++](e);
      });
    });
  }
  // The first body text drawn on the sheet: the page's number.
  std::string shownPage() const {
    // One drawn text is one cell, so this gives the first digit only: enough for pages 1 to 9,
    // while the test with 1100 pages joins a line's cells. A sheet must already have been drawn.
    for (const auto& d : record.sheet->texts(0))
      if (d.font.face == "Body") return d.text;
    return {};
  }
  PreviewRecord record;
  std::vector<std::function<void(PreviewWindowEvents&)>> scripts;
  std::size_t opening = 0;
  PreviewWindowEvents* events = nullptr;
};

TEST(PrintPreview, OpensOnPageOneWithPreviousAndFirstDisabled) {
  PreviewRunRig rig;
  rig.edit.setText(pagesOf(3));
  rig.scripts.push_back([&](PreviewWindowEvents&) {
    EXPECT_EQ(rig.shownPage(), "1");
    EXPECT_EQ(rig.record.caption, "印刷プレビュー : ページ 1");
    EXPECT_FALSE(rig.record.previousEnabled);
    EXPECT_TRUE(rig.record.nextEnabled);
    EXPECT_EQ(rig.record.zoomChecked, 1);
    EXPECT_TRUE(rig.record.pageMenu);
    EXPECT_FALSE(rig.record.drawing);
  });
  rig.commands.run(program::Command::FilePrintPreview);
  EXPECT_EQ(rig.record.opened, 1);
  // The paper is 1000 twips wide, so at half zoom the sheet is 500.
  EXPECT_NEAR(rig.record.sheetWidths.at(0), 1000 * 0.5, 0.01);
  // The drawing caption came first.
  EXPECT_EQ(rig.record.captions.front(), "描画中 ... 0%");
}

TEST(PrintPreview, PageCommandsWalkThePagesAndLastLearnsTheEnd) {
  PreviewRunRig rig;
  rig.edit.setText(pagesOf(3));
  rig.scripts.push_back([&](PreviewWindowEvents& e) {
    e.pageCommand(PageCommand::Last);
    EXPECT_EQ(rig.shownPage(), "3");
    // The counting caption is replaced by the page caption before the command returns, so it has
    // to be looked for in the log.
    EXPECT_NE(std::find(rig.record.captions.begin(), rig.record.captions.end(), "ページ数を計算中..."),
              rig.record.captions.end());
    EXPECT_EQ(rig.record.caption, "印刷プレビュー : ページ 3");
    EXPECT_FALSE(rig.record.nextEnabled);
    EXPECT_TRUE(rig.record.previousEnabled);
    const auto widths = rig.record.sheetWidths.size();
    e.pageCommand(PageCommand::Next);  // nothing after the last page
    EXPECT_EQ(rig.record.sheetWidths.size(), widths);
    e.pageCommand(PageCommand::Previous);
    EXPECT_EQ(rig.shownPage(), "2");
    e.pageCommand(PageCommand::First);
    EXPECT_EQ(rig.shownPage(), "1");
    e.pageCommand(PageCommand::Previous);  // nothing before the first
    EXPECT_EQ(rig.shownPage(), "1");
  });
  rig.commands.run(program::Command::FilePrintPreview);
}

TEST(PrintPreview, AZoomChangeReopensOnTheSamePageWithoutLayingOutThePagesBefore) {
  PreviewRunRig rig;
  rig.edit.setText(pagesOf(5));
  int roundsBefore = 0;
  rig.scripts.push_back([&](PreviewWindowEvents& e) {
    e.pageCommand(PageCommand::Next);
    e.pageCommand(PageCommand::Next);
    e.pageCommand(PageCommand::Next);
    EXPECT_EQ(rig.shownPage(), "4");
    // Laying out a line costs one event round. The count is taken here, after page 4 is drawn, and
    // declared outside both scripts because it is compared in the next opening.
    roundsBefore = rig.system.eventRounds;
    e.zoomChosen(2);
  });
  rig.scripts.push_back([&](PreviewWindowEvents&) {
    EXPECT_EQ(rig.shownPage(), "4");
    EXPECT_EQ(rig.record.zoomChecked, 2);
    // With the page starts lost, pages 1 to 3 would be walked again and the difference would be 4
    // * 7 = 28.
    EXPECT_EQ(rig.system.eventRounds - roundsBefore, 7);  // page 4's own lines only
  });
  rig.commands.run(program::Command::FilePrintPreview);
  EXPECT_EQ(rig.record.opened, 2);
  // The chosen zoom is stored in the settings, which is how the second opening comes to draw at
  // full size.
  EXPECT_EQ(rig.settings.previewZoom, 1.0f);
  EXPECT_NEAR(rig.record.sheetWidths.back(), 1000, 0.01);
}

TEST(PrintPreview, ThePageNumberDialogRefusesWhatIsNoPageAndAcceptsBeyondTheEnd) {
  PreviewRunRig rig;
  rig.edit.setText(pagesOf(3));
  rig.record.pageAnswers = {"0", "1000", "many", "500"};
  rig.scripts.push_back([&](PreviewWindowEvents& e) {
    e.pageCommand(PageCommand::GoTo);
    EXPECT_EQ(rig.shownPage(), "3");
    EXPECT_EQ(rig.record.caption, "印刷プレビュー : ページ 3");
  });
  rig.commands.run(program::Command::FilePrintPreview);
  // The first dialog offers the current page, and each later one offers the answer just refused.
  // The fourth answer, 500, is taken although the document has three pages, and page 3 is shown.
  EXPECT_EQ(rig.record.pageAsked, (std::vector<std::string>{"1", "0", "1000", "many"}));
  ASSERT_EQ(rig.messages.shown.size(), 3u);
  for (const auto& m : rig.messages.shown) EXPECT_EQ(m.text, InvalidPageNumberMessage);
}

TEST(PrintPreview, ADocumentOfMoreThanNineHundredNinetyNinePagesShowsEveryPage) {
  PreviewRunRig rig;
  // One line a page (a line pitch of the whole text area): line n is page n and reads "n".
  rig.settings.lineSpace = rig.settings.paragraphSpace = 7;
  std::string text;
  for (int p = 1; p <= 1100; ++p) text += std::to_string(p) + "\r\n";
  rig.edit.setText(text);
  rig.record.pageAnswers = {"1000", "999"};
  // The page's line, its cells joined.
  auto shownLine = [&rig] { return testing::bodyLines(*rig.record.sheet, 0).at(0); };
  rig.scripts.push_back([&](PreviewWindowEvents& e) {
    // The walk to the end passes 999 freely; that limit applies to the number typed in the dialog.
    e.pageCommand(PageCommand::Last);
    EXPECT_EQ(shownLine(), "1100");
    EXPECT_EQ(rig.record.caption, "印刷プレビュー : ページ 1100");
    EXPECT_FALSE(rig.record.nextEnabled);
    e.pageCommand(PageCommand::First);
    // The page-number dialog keeps its own limit: 1000 is refused, 999 taken.
    e.pageCommand(PageCommand::GoTo);
    EXPECT_EQ(shownLine(), "999");
    EXPECT_TRUE(rig.record.nextEnabled);
    e.pageCommand(PageCommand::Next);
    EXPECT_EQ(shownLine(), "1000");
    EXPECT_EQ(rig.record.caption, "印刷プレビュー : ページ 1000");
    e.pageCommand(PageCommand::Next);
    EXPECT_EQ(shownLine(), "1001");
  });
  rig.commands.run(program::Command::FilePrintPreview);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, InvalidPageNumberMessage);
  // The end learned by Last is still known after moving back to page 1 and closing the window.
  EXPECT_EQ(rig.print.pages().lastPage, 1100);
}

TEST(PrintPreview, StopWhileDrawingClosesTheWindowAndEscWhenIdleToo) {
  // Each means of stopping, while the first page is drawn: the drawing stops before its next
  // line and the window closes.
  const std::pair<const char*, std::function<void(PreviewWindowEvents&)>> stops[] = {
      {"the close box, refused", [](PreviewWindowEvents& e) { EXPECT_FALSE(e.closeRequested()); }},
      {"Stop Drawing", [](PreviewWindowEvents& e) { e.stopDrawing(); }},
      {"Esc", [](PreviewWindowEvents& e) { e.escapePressed(); }},
  };
  for (const auto& [name, stop] : stops) {
    SCOPED_TRACE(name);
    PreviewRunRig rig;
    rig.edit.setText(pagesOf(3));
    // The hook runs during each event round, so acting in round 3 puts the stop in the middle of a
    // page of seven lines.
    rig.system.onProcessEvents = [&] {
      if (rig.system.eventRounds == 3) stop(*rig.events);
      if (rig.system.eventRounds == 1) {
        EXPECT_TRUE(rig.record.drawing);
      }
    };
    rig.commands.run(program::Command::FilePrintPreview);
    EXPECT_EQ(rig.record.closed, 1);
    EXPECT_EQ(rig.system.eventRounds, 3);  // no line after the stop
    EXPECT_FALSE(rig.print.pages().drawing);

    // The stop belonged to that drawing: the next preview draws its page whole.
    rig.system.onProcessEvents = nullptr;
    rig.commands.run(program::Command::FilePrintPreview);
    EXPECT_EQ(rig.record.closed, 1);  // no stop closed it this time
    EXPECT_EQ(rig.shownPage(), "1");
    EXPECT_EQ(rig.record.caption, "印刷プレビュー : ページ 1");
  }

  PreviewRunRig idle;
  idle.edit.setText(pagesOf(1));
  idle.scripts.push_back([&](PreviewWindowEvents& e) {
    EXPECT_TRUE(e.closeRequested());
    e.escapePressed();
  });
  idle.commands.run(program::Command::FilePrintPreview);
  // closeRequested only answers whether the window may close, true when idle and false while
  // drawing. The single close counted here comes from Esc.
  EXPECT_EQ(idle.record.closed, 1);
}

TEST(PrintPreview, TheLayoutSampleHasNoPageCommands) {
  PreviewRunRig rig;
  rig.edit.setText(pagesOf(3));
  rig.scripts.push_back([&](PreviewWindowEvents& e) {
    EXPECT_EQ(rig.record.caption, "ページ レイアウト");
    EXPECT_FALSE(rig.record.pageMenu);
    // Both commands must leave this count alone, since the sample is one sheet with no page to
    // move to.
    const auto widths = rig.record.sheetWidths.size();
    e.pageCommand(PageCommand::Next);
    e.pageCommand(PageCommand::GoTo);
    EXPECT_EQ(rig.record.sheetWidths.size(), widths);
    EXPECT_TRUE(rig.record.pageAsked.empty());
  });
  rig.print.openLayoutPreview();
  // The document's first line reads "1", so this text shows that the sample was drawn in its
  // place.
  EXPECT_EQ(rig.record.sheet->texts(0).at(0).text, "Paragraph Space");
}

TEST(PrintPreview, WithoutAPrinterDecliningThePdfFileKeepsItClosed) {
  PreviewRunRig rig;
  rig.printer.installed = false;
  rig.messages.answers = {platform::mb::IdNo};
  rig.commands.run(program::Command::FilePrintPreview);
  EXPECT_EQ(rig.record.opened, 0);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, NoPrinterPdfMessage);
}

TEST(PrintPreview, WithoutAPrinterItMeasuresOnThePdfFile) {
  PreviewRunRig rig;
  rig.printer.installed = false;
  rig.messages.answers = {platform::mb::IdYes};
  rig.commands.run(program::Command::FilePrintPreview);
  EXPECT_EQ(rig.record.opened, 1);
  ASSERT_EQ(rig.printer.destinations.size(), 1u);
  EXPECT_TRUE(rig.printer.destinations[0].isPdf());  // the measuring job
  // The offer of the PDF file is made once for the opening and not again when the page is drawn.
  EXPECT_EQ(rig.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace koraven::print
