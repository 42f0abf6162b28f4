// Every byte the edit box can hold is drawn with a real glyph of an installed font, in the
// faces the box is given and the fallbacks it adds, never as a missing-glyph box.
#include "platform/qt/byte_text_box.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QTextDocument>
#include <QTextLayout>

#include <string>

#include "platform/display_codec.h"

namespace koraven::platform::qt {
namespace {

// The glyphs of the box's text laid out in the box's font, as its document lays it out.
QList<QGlyphRun> drawnGlyphs(ByteTextBox& box) {
  QTextLayout layout(box.document()->toPlainText(), box.document()->defaultFont());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.glyphRuns();
}

// The faces a byte's character is drawn in, and "missing" for a glyph the font lacks.
std::string describe(const QList<QGlyphRun>& runs) {
  std::string out;
  for (const QGlyphRun& run : runs) {
    out += run.rawFont().familyName().toStdString();
    for (const quint32 glyph : run.glyphIndexes())
      if (glyph == 0) out += " (missing)";
    out += "; ";
  }
  return out;
}

class DisplayGlyphs : public testing::TestWithParam<const char*> {};

TEST_P(DisplayGlyphs, EveryByteHasARealGlyph) {
  const std::string face = GetParam();
  if (!face.empty() && !QFontDatabase::hasFamily(QString::fromStdString(face)))
    GTEST_SKIP() << face << " is not installed";
  ByteTextBox box;
  box.resize(400, 100);
  box.setBoxFont(ControlFont{.face = face, .size = 12});
  for (int b = 0; b < 256; ++b) {
    if (b == '\t') continue;  // a tab stop, not a glyph
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b << " shown as U+"
                                    << int(displayCharOfByte(static_cast<unsigned char>(b))));
    box.setText(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(box.document()->toPlainText(), QString(QChar(displayCharOfByte(static_cast<unsigned char>(b)))));
    const QList<QGlyphRun> runs = drawnGlyphs(box);
    ASSERT_FALSE(runs.isEmpty());
    int glyphs = 0;
    for (const QGlyphRun& run : runs) {
      for (const quint32 glyph : run.glyphIndexes()) {
        EXPECT_NE(glyph, 0u) << describe(runs);
        ++glyphs;
      }
    }
    EXPECT_GT(glyphs, 0);
  }
}

// The application's own face (what a first start gets), the face a first start stores when
// no font is set, a Thai face, a Japanese one and a Latin one.
INSTANTIATE_TEST_SUITE_P(EditFaces, DisplayGlyphs,
                         testing::Values("", "Arial", "Norasi", "Noto Sans CJK JP", "DejaVu Sans"));

}  // namespace
}  // namespace koraven::platform::qt
