// Cells laid out by QTextLayout once, drawn as glyph runs.
#include "platform/qt/cell_glyphs.h"

#include <QPainter>
#include <QTextLayout>

namespace koraven::platform::qt {

const QList<QGlyphRun>& CellGlyphs::laidOut(const std::string& key, const QString& text) {
  QTextLayout layout(text, font_, device_);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QList<QGlyphRun> runs = layout.glyphRuns();
  // The layout puts the baseline one ascent down; both are whole 64ths of a dot, so moving the
  // glyphs up by it is exact and they land on the dots drawText gives them.
  const QPointF up(0, line.ascent());
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& at : positions) at -= up;
    run.setPositions(positions);
  }
  return runs_.emplace(key, std::move(runs)).first->second;
}

void CellGlyphs::draw(QPainter& painter, QPointF baseline, const QList<QGlyphRun>& runs) {
  for (const QGlyphRun& run : runs) painter.drawGlyphRun(baseline, run);
}

}  // namespace koraven::platform::qt
