// The glyphs of the short texts a page is drawn cell by cell from, laid out once per font.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>
#include <string>
#include <unordered_map>

class QPaintDevice;
class QPainter;

namespace koraven::platform::qt {

// A document has few different cells and draws each of them many times: each is laid out (its
// characters shaped into glyphs) the first time only, then drawn as laid out, where the same
// drawText would lay it out again on every page. The glyphs land where drawText puts them.
class CellGlyphs {
 public:
  // For font on device, the device the painter draws on.
  CellGlyphs(const QFont& font, QPaintDevice* device) : font_(font), device_(device) {}

  // The glyph runs of text, one per text object drawText makes of it, relative to the start of
  // its baseline; key names text (its bytes), which is made only the first time.
  template <typename MakeText>
  const QList<QGlyphRun>& runsOf(const std::string& key, MakeText text) {
    const auto found = runs_.find(key);
    return found != runs_.end() ? found->second : laidOut(key, text());
  }
  // Draws them with the baseline starting at baseline.
  static void draw(QPainter& painter, QPointF baseline, const QList<QGlyphRun>& runs);

 private:
  const QList<QGlyphRun>& laidOut(const std::string& key, const QString& text);

  QFont font_;
  QPaintDevice* device_;
  std::unordered_map<std::string, QList<QGlyphRun>> runs_;
};

}  // namespace koraven::platform::qt
