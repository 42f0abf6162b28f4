// The tool-bar artwork: small flat glyphs on a raised or sunken face.
#include "app/tool_bar_art.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>
#include <map>

namespace koraven::app {
namespace {

const QColor Face(192, 192, 192), Light(255, 255, 255), Shadow(128, 128, 128), Dark(0, 0, 0);
const QColor Ink(0, 0, 0), Paper(255, 255, 255), Accent(0, 0, 160), Warm(176, 112, 0);

// A picture of size pixels at ratio device pixels per pixel, to be painted on.
QPixmap blankPicture(QSize size, qreal ratio) {
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

// One-pixel strokes are drawn as one pixel wide and a whole pixel long, centred on the pixel's
// middle: one device pixel to a pixel, the painter's own rule puts them on the pixel below and
// right of their line, but scaled they would straddle two pixels and show half of each. Fills
// stay where they are.
void alignStrokes(QPainter& p, qreal ratio) {
  if (ratio != 1) p.translate(0.5, 0.5);
}

void drawFrame(QPainter& p, QSize s, bool pressed, qreal ratio) {
  p.fillRect(QRect(QPoint(0, 0), s), Face);
  p.save();
  alignStrokes(p, ratio);
  const int w = s.width() - 1, h = s.height() - 1;
  p.setPen(pressed ? Dark : Light);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(pressed ? Light : Dark);
  p.drawLine(0, h, w, h);
  p.drawLine(w, 0, w, h);
  p.setPen(Shadow);
  if (pressed) {
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
  } else {
    p.drawLine(1, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 1, w - 1, h - 1);
  }
  p.restore();
}

void page(QPainter& p, QRect r) {
  p.setPen(Ink);
  p.setBrush(Paper);
  QPolygon sheet({r.topLeft(), QPoint(r.right() - 3, r.top()), QPoint(r.right(), r.top() + 3),
                  r.bottomRight(), r.bottomLeft()});
  p.drawPolygon(sheet);
}

void lines(QPainter& p, QRect r, int count) {
  p.setPen(Shadow);
  for (int i = 0; i < count; ++i) p.drawLine(r.left() + 2, r.top() + 3 + 2 * i, r.right() - 2, r.top() + 3 + 2 * i);
}

// Letters are drawn as strokes in a 10 x 12 box at origin: loading fonts for a few tool-bar
// letters would cost more start-up time than the whole window.
void letterA(QPainter& p, QPointF o, double scale = 1) {
  QPainterPath path;
  path.moveTo(o + QPointF(0, 12) * scale);
  path.lineTo(o + QPointF(5, 0) * scale);
  path.lineTo(o + QPointF(10, 12) * scale);
  path.moveTo(o + QPointF(2, 7.5) * scale);
  path.lineTo(o + QPointF(8, 7.5) * scale);
  p.drawPath(path);
}

void letterB(QPainter& p, QPointF o, double scale = 1) {
  QPainterPath path;
  path.moveTo(o + QPointF(1, 12) * scale);
  path.lineTo(o + QPointF(1, 0) * scale);
  path.lineTo(o + QPointF(6, 0) * scale);
  path.cubicTo(o + QPointF(9, 0) * scale, o + QPointF(9, 6) * scale, o + QPointF(6, 6) * scale);
  path.lineTo(o + QPointF(1, 6) * scale);
  path.moveTo(o + QPointF(6, 6) * scale);
  path.cubicTo(o + QPointF(10, 6) * scale, o + QPointF(10, 12) * scale, o + QPointF(6, 12) * scale);
  path.lineTo(o + QPointF(1, 12) * scale);
  p.drawPath(path);
}

// The Thai letter KO KAI: a small head curling in at the top left, an arch, the right stem.
void letterKoKai(QPainter& p, QPointF o, double scale = 1) {
  QPainterPath path;
  path.moveTo(o + QPointF(1, 12) * scale);
  path.lineTo(o + QPointF(1, 4) * scale);
  path.cubicTo(o + QPointF(1, -1) * scale, o + QPointF(10, -1) * scale, o + QPointF(10, 4) * scale);
  path.lineTo(o + QPointF(10, 12) * scale);
  path.moveTo(o + QPointF(1, 4) * scale);
  path.cubicTo(o + QPointF(1, 2) * scale, o + QPointF(4, 2) * scale, o + QPointF(3.5, 4.5) * scale);
  p.drawPath(path);
}

using Glyph = std::function<void(QPainter&)>;

const std::map<std::string_view, Glyph>& glyphs() {
  static const std::map<std::string_view, Glyph> table{
      {"NewButton", [](QPainter& p) { page(p, QRect(8, 4, 9, 12)); }},
      {"OpenButton",
       [](QPainter& p) {
         p.setPen(Ink);
         p.setBrush(QColor(255, 224, 96));
         p.drawPolygon(QPolygon({QPoint(5, 7), QPoint(9, 7), QPoint(10, 8), QPoint(17, 8),
                                 QPoint(17, 16), QPoint(5, 16)}));
         p.setBrush(QColor(240, 200, 64));
         p.drawPolygon(QPolygon({QPoint(7, 11), QPoint(20, 11), QPoint(17, 16), QPoint(5, 16)}));
       }},
      {"SaveButton",
       [](QPainter& p) {
         p.setPen(Ink);
         p.setBrush(Accent);
         p.drawRect(6, 4, 12, 12);
         p.setBrush(Paper);
         p.drawRect(8, 4, 8, 5);
         p.setBrush(Face);
         p.drawRect(9, 12, 6, 4);
       }},
      {"LayoutButton",
       [](QPainter& p) {
         page(p, QRect(7, 3, 10, 14));
         p.setPen(QPen(Accent, 1, Qt::DotLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(9, 6, 6, 8);
       }},
      {"PreviewButton",
       [](QPainter& p) {
         page(p, QRect(5, 3, 9, 12));
         lines(p, QRect(5, 3, 9, 12), 4);
         p.setPen(QPen(Ink, 2));
         p.drawLine(15, 14, 19, 18);
         p.setPen(Ink);
         p.setBrush(QColor(200, 232, 255));
         p.drawEllipse(10, 8, 6, 6);
       }},
      {"PrintButton",
       [](QPainter& p) {
         page(p, QRect(8, 3, 8, 6));
         p.setPen(Ink);
         p.setBrush(Face.darker(115));
         p.drawRect(5, 9, 14, 6);
         p.setBrush(Paper);
         p.drawRect(8, 13, 8, 4);
         p.setPen(QColor(0, 160, 0));
         p.drawLine(16, 11, 17, 11);
       }},
      {"UndoButton",
       [](QPainter& p) {
         p.setPen(QPen(Accent, 2));
         p.setBrush(Qt::NoBrush);
         QPainterPath arc;
         arc.moveTo(8, 9);
         arc.cubicTo(12, 5, 19, 8, 17, 15);
         p.drawPath(arc);
         p.setPen(Accent);
         p.setBrush(Accent);
         p.drawPolygon(QPolygon({QPoint(5, 6), QPoint(11, 6), QPoint(6, 12)}));
       }},
      {"CutButton",
       [](QPainter& p) {
         p.setPen(QPen(Ink, 1));
         p.drawLine(10, 3, 14, 12);
         p.drawLine(14, 3, 10, 12);
         p.setBrush(Qt::NoBrush);
         p.setPen(QPen(Accent, 1));
         p.drawEllipse(6, 12, 4, 4);
         p.drawEllipse(14, 12, 4, 4);
       }},
      {"CopyButton",
       [](QPainter& p) {
         page(p, QRect(5, 3, 8, 10));
         page(p, QRect(11, 7, 8, 10));
         lines(p, QRect(11, 7, 8, 10), 3);
       }},
      {"PasteButton",
       [](QPainter& p) {
         p.setPen(Ink);
         p.setBrush(Warm);
         p.drawRect(5, 5, 10, 12);
         p.setBrush(Face);
         p.drawRect(8, 3, 4, 3);
         page(p, QRect(11, 8, 8, 9));
       }},
      {"TransferButton",
       [](QPainter& p) {
         page(p, QRect(4, 5, 7, 10));
         p.setPen(Ink);
         p.setBrush(QColor(0, 128, 128));
         p.drawRect(15, 4, 6, 12);
         p.setPen(Accent);
         p.setBrush(Accent);
         p.drawRect(10, 9, 3, 2);
         p.drawPolygon(QPolygon({QPoint(13, 6), QPoint(16, 10), QPoint(13, 13)}));
       }},
      {"SearchButton",
       [](QPainter& p) {
         p.setPen(QPen(Ink, 2));
         p.drawLine(14, 13, 18, 17);
         p.setPen(Ink);
         p.setBrush(QColor(200, 232, 255));
         p.drawEllipse(6, 4, 9, 9);
       }},
      {"ReplaceButton",
       [](QPainter& p) {
         p.setBrush(Qt::NoBrush);
         p.setPen(QPen(Ink, 1.4));
         letterA(p, QPointF(4, 3), 0.75);
         p.setPen(QPen(Accent, 1.4));
         letterB(p, QPointF(13, 9), 0.75);
         p.setPen(Accent);
         p.drawLine(8, 13, 11, 16);
         p.drawLine(11, 16, 11, 13);
       }},
      {"KbdButton",
       [](QPainter& p) {
         p.setPen(Ink);
         p.setBrush(Paper);
         // In the 25 x 22 box like every glyph, so that centred on the wide button it keeps
         // clear of the frame.
         p.drawRoundedRect(0, 5, 24, 11, 2, 2);
         p.setPen(Shadow);
         for (int x = 3; x <= 21; x += 3) {
           p.drawPoint(x, 8);
           p.drawPoint(x, 10);
         }
         p.drawLine(6, 13, 18, 13);
       }},
  };
  return table;
}

}  // namespace

QPixmap buttonPicture(std::string_view buttonName, QSize size, bool pressed, qreal devicePixelRatio) {
  QPixmap picture = blankPicture(size, devicePixelRatio);
  QPainter p(&picture);
  drawFrame(p, size, pressed, devicePixelRatio);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The glyphs are strokes, and fills under strokes.
  alignStrokes(p, devicePixelRatio);
  // The glyph sinks with the face when pressed.
  if (pressed) p.translate(1, 1);
  // Glyphs are drawn for the 25 x 22 button; wider buttons centre them.
  p.translate((size.width() - 25) / 2, (size.height() - 22) / 2);
  if (auto glyph = glyphs().find(buttonName); glyph != glyphs().end()) glyph->second(p);
  return picture;
}

QPixmap greyedPicture(const QPixmap& face) {
  const QImage source = face.toImage().convertToFormat(QImage::Format_RGB32);
  QImage greyed = source;
  // In device pixels: the frame is two pixels wide, the etched outline one pixel below right.
  const int pixel = std::max(1, qRound(face.devicePixelRatio()));
  // Inside the two-pixel frame, the glyph is what is darker than the face; light parts (paper,
  // highlights) fall back to the face, as on any desktop's disabled tool button.
  const QRect inside = source.rect().adjusted(2 * pixel, 2 * pixel, -2 * pixel, -2 * pixel);
  const auto isInk = [&](int x, int y) { return inside.contains(x, y) && qGray(source.pixel(x, y)) < 160; };
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      QRgb colour = Face.rgb();
      if (isInk(x, y))
        colour = Shadow.rgb();
      else if (isInk(x - pixel, y - pixel))
        colour = Light.rgb();
      greyed.setPixel(x, y, colour);
    }
  }
  return QPixmap::fromImage(greyed);
}

QPixmap languageSignPicture(bool thai, qreal devicePixelRatio) {
  const QSize size(22, 22);
  QPixmap picture = blankPicture(size, devicePixelRatio);
  QPainter p(&picture);
  drawFrame(p, size, false, devicePixelRatio);
  p.fillRect(QRect(3, 3, 16, 16), thai ? QColor(160, 0, 32) : QColor(0, 48, 160));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Light, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  if (thai)
    letterKoKai(p, QPointF(5.5, 5));
  else
    letterA(p, QPointF(6, 5));
  return picture;
}

void drawProgramIcon(QPainter& p, double side) {
  const double unit = side / 16.0;
  p.setPen(QPen(Ink, unit * 0.6));
  p.setBrush(Paper);
  p.drawRect(QRectF(2 * unit, 1 * unit, 12 * unit, 14 * unit));
  p.setPen(QPen(QColor(160, 0, 32), unit * 1.2));
  p.setBrush(Qt::NoBrush);
  letterKoKai(p, QPointF(4.5 * unit, 3 * unit), unit * 0.65);
}

QImage programIconImage(int side) {
  QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  drawProgramIcon(p, side);
  return picture;
}

QIcon programIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(programIconImage(side)));
  return icon;
}

}  // namespace koraven::app
