// Page composition on the preview's sheet: the printer's line breaks at the zoom, the frame
// and the gutter line, the layout sample, a page after the end.
#include <gtest/gtest.h>

#include "print/check_printer.h"
#include "print/page_composer.h"
#include "print_rig.h"

namespace koraven::print {
namespace {

using platform::fake::Drawn;
using platform::fake::FakePrintJob;
using platform::fake::Printout;
using testing::PrintRig;

struct PreviewRig : PrintRig {
  PreviewRig() {
    pages.printing = false;
    composer.clock = print.clock;
  }
  // Prepares and draws page pageNo at zoom; the sheet's drawing starts afresh.
  DrawResult show(int pageNo, float zoom, const std::string& text) {
    pages.pageNo = pageNo;
    sheet = std::make_shared<Printout>();
    previewSurface = std::make_unique<FakePrintJob>(sheet);
    if (!composer.preparePreview(*previewSurface, measureSurface, window.font, zoom)) return DrawResult::Failed;
    return composer.drawPage(text, document.name);
  }
  std::vector<Drawn> lines() const {
    std::vector<Drawn> result;
    for (const Drawn& d : sheet->pages.at(0))
      if (d.kind == Drawn::Kind::Line) result.push_back(d);
    return result;
  }

  PageState pages;
  std::shared_ptr<Printout> sheet = std::make_shared<Printout>();
  std::shared_ptr<Printout> measured = std::make_shared<Printout>();
  std::unique_ptr<FakePrintJob> previewSurface;
  FakePrintJob measureSurface{measured};
  program::CancelToken cancel;
  PageComposer composer{{.settings = settings,
                         .state = state,
                         .cancel = cancel,
                         .printer = printer,
                         .messages = messages,
                         .system = system},
                        pages};
};

TEST(PreviewComposition, CellsSitWhereThePrinterPutsThemAtEveryZoom) {
  for (float zoom : {1.0f, 0.5f, 0.25f}) {
    SCOPED_TRACE(zoom);
    PreviewRig rig;
    rig.settings.margins = {10, 10, 10, 10};
    // A text area of 1000 x 1400 twips inside the margins: the printer's line holds ten
    // characters whatever the zoom.
    const double sheet = 20 * TwipsPerMm;
    rig.printer.pageInfo = {1000 + sheet, 1400 + sheet, 1000 + sheet, 1400 + sheet};
    ASSERT_EQ(rig.show(1, zoom, "0123456789abcde"), DrawResult::Drawn);
    const double mm = TwipsPerMm;
    const auto& g = rig.composer.geometry();
    EXPECT_NEAR(g.surfaceWidth, (1000 + sheet) * zoom, 0.01);
    const auto texts = rig.sheet->texts(0);
    ASSERT_EQ(texts.size(), 15u);
    EXPECT_NEAR(texts[3].x, 10 * mm * zoom + 300 * zoom, 0.01);
    EXPECT_NEAR(texts[3].font.size, 10 * zoom, 1e-6);
    // The second line starts one printer line (200 twips) down, at the zoom.
    EXPECT_EQ(texts[10].text, "a");
    EXPECT_NEAR(texts[10].x, 10 * mm * zoom, 0.01);
    EXPECT_NEAR(texts[10].y - texts[0].y, 200 * zoom, 0.01);
    EXPECT_TRUE(rig.measured->pages.empty());  // the printer only measures
  }
}

TEST(PreviewComposition, DrawsTheTextAreaFrameAndTheGutterEdgeInLightGrey) {
  PreviewRig rig;
  rig.printer.pageInfo = {12000, 16000, 11000, 15000};
  rig.settings.margins = {20, 10, 30, 12};
  rig.settings.gutter = 5;
  const double mm = TwipsPerMm, zoom = 0.5;
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    ASSERT_EQ(rig.show(page, 0.5f, std::string(10000, 'x')), DrawResult::Drawn);
    const auto lines = rig.lines();
    ASSERT_EQ(lines.size(), 5u);
    for (const Drawn& d : lines) EXPECT_EQ(d.rgb, PreviewLineColour);
    const double left = (page == 1 ? 25 : 20) * mm * zoom;
    const double right = 12000 * zoom - (page == 1 ? 10 : 15) * mm * zoom;
    EXPECT_NEAR(lines[0].x, left, 0.01);
    EXPECT_NEAR(lines[0].x2, right, 0.01);
    EXPECT_NEAR(lines[0].y, 30 * mm * zoom, 0.01);
    // The gutter's inner edge: the gutter's width in from the binding side, left on odd
    // pages, right on even ones.
    const Drawn& gutter = lines[4];
    EXPECT_NEAR(gutter.x, page == 1 ? 5 * mm * zoom : 12000 * zoom - 5 * mm * zoom, 0.01);
    EXPECT_NEAR(gutter.y, 0, 0.01);
    EXPECT_NEAR(gutter.y2, 16000 * zoom, 0.01);
  }
}

TEST(PreviewComposition, APageAfterTheEndLearnsTheLastPage) {
  PreviewRig rig;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line\r\n";  // seven lines a page: three pages
  EXPECT_EQ(rig.show(999, 1, text), DrawResult::Beyond);
  EXPECT_EQ(rig.pages.pageNo, 3);
  EXPECT_EQ(rig.pages.lastPage, 3);
  EXPECT_EQ(rig.show(rig.pages.pageNo, 1, text), DrawResult::Drawn);
  EXPECT_EQ(rig.sheet->texts(0).size(), 6u * 4);  // "line" six times on the last page
}

TEST(PreviewComposition, ProgressOnlyOnTheTargetPageWhileCountingPages) {
  PreviewRig rig;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line\r\n";
  std::vector<int> shown;
  rig.composer.onPreviewProgress = [&](int percent) { shown.push_back(percent); };
  rig.composer.previewProgressEveryPage = false;
  rig.show(3, 1, text);
  // Pages 1 and 2 are walked silently; page 3 shows its share of the lines estimated for the
  // three pages (a line that fills a page is not counted as done).
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown.front(), 100 * 12 / 21);
  for (int percent : shown) EXPECT_LE(percent, 99);
}

TEST(PreviewComposition, TheLayoutSampleShowsBothSpacingsAndThePlaceholderName) {
  PreviewRig rig;
  rig.pages.layoutPreview = true;
  rig.settings.paragraphSpace = 2;
  rig.settings.headerText = "[&F]";
  rig.settings.footerText = "Page &p";
  ASSERT_EQ(rig.show(1, 1, "the document is not drawn"), DrawResult::Drawn);
  const auto texts = rig.sheet->texts(0);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "Paragraph Space");
  EXPECT_EQ(texts[1].text, "Line Space");
  EXPECT_DOUBLE_EQ(texts[1].y - texts[0].y, 400);  // the paragraph pitch
  EXPECT_DOUBLE_EQ(texts[2].y - texts[1].y, 200);  // the line pitch
  // Lines until the next would not end inside the 1400 twips: 400 + 5 * 200.
  std::size_t lineSpaces = 0;
  for (const Drawn& d : texts) lineSpaces += d.text == "Line Space";
  EXPECT_EQ(lineSpaces, 5u);
  EXPECT_EQ(texts[texts.size() - 2].text, "[<FILENAME>]");
  EXPECT_EQ(texts.back().text, "Page 1");
}

TEST(PreviewComposition, WithoutAPrinterNothingIsDrawn) {
  PreviewRig rig;
  rig.printer.installed = false;
  EXPECT_EQ(rig.show(1, 0.5f, "text"), DrawResult::Failed);
  EXPECT_TRUE(rig.sheet->pages.empty());
  EXPECT_EQ(rig.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace koraven::print
