// Cells drawn from the glyphs they were laid out into land on the same pixels as drawText puts
// them, on any face, size and fractional position, the first time and from the cache.
#include "platform/qt/cell_glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/qt_sheet_surface.h"

namespace koraven::platform::qt {
namespace {

// Thai cells with marks above, below and over each other, SARA AM, leading vowels, Latin and
// digits, each drawn twice.
const char* const Cells[] = {"\xC0\xD2", "\xE4\xB7", "\xC7\xD1\xCA", "\xA1\xD4\xE8", "\xB9\xE9\xD3", "\xBB\xD8\xE8",
                             "\xBB\xD9\xE9", "\xAD\xD8", "\xB0\xD8", "\xBB\xD1\xE9", "\xCD\xD7\xE8", "\xBB\xEC",
                             "\xE0\xA1", "t", "W", "1", " "};

TEST(CellGlyphs, DrawThePixelsDrawTextDraws) {
  struct Case {
    const char* face;
    double points;
    int dotsPerInch;  // the screen's, or a printer's
  };
  const Case cases[] = {{"Loma", 14, 96}, {"Loma", 7, 96}, {"Garuda", 28, 96}, {"Norasi", 11, 300},
                        {"Waree", 10, 600}, {"Noto Sans CJK JP", 12, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points) + " at " + std::to_string(c.dotsPerInch));
    const int dotsPerMeter = static_cast<int>(c.dotsPerInch / 0.0254 + 0.5);
    QImage byText(c.dotsPerInch * 10, c.dotsPerInch / 2, QImage::Format_RGB32);
    byText.setDotsPerMeterX(dotsPerMeter);
    byText.setDotsPerMeterY(dotsPerMeter);
    byText.fill(Qt::white);
    QImage byGlyphs = byText.copy();
    QFont font(QString::fromLatin1(c.face));
    font.setPointSizeF(c.points);
    {
      QPainter text(&byText), glyphs(&byGlyphs);
      text.setFont(font);
      for (QPainter* p : {&text, &glyphs}) p->setPen(Qt::black);
      CellGlyphs cells(font, &byGlyphs);
      const QFontMetricsF metrics(font, &byText);
      double x = 3.3;
      for (int round = 0; round < 2; ++round)
        for (const char* cell : Cells) {
          const QString unicode = printableUnicode(cell, false);
          const QPointF baseline(x, 2.7 + metrics.ascent());
          text.drawText(baseline, unicode);
          CellGlyphs::draw(glyphs, baseline, cells.runsOf(cell, [&] { return unicode; }));
          x += metrics.horizontalAdvance(unicode) + 0.37;
        }
    }
    EXPECT_TRUE(byGlyphs == byText);
  }
}

TEST(CellGlyphs, ACellIsLaidOutOnlyOnce) {
  QImage sheet(100, 100, QImage::Format_RGB32);
  CellGlyphs cells(QFont(QStringLiteral("Loma")), &sheet);
  int made = 0;
  auto text = [&made] {
    ++made;
    return QStringLiteral("\u0E01\u0E34\u0E48");
  };
  const QList<QGlyphRun>* first = &cells.runsOf("\xA1\xD4\xE8", text);
  EXPECT_EQ(&cells.runsOf("\xA1\xD4\xE8", text), first);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(first->isEmpty());
}

}  // namespace
}  // namespace koraven::platform::qt
