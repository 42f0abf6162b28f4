// The tool-bar artwork: small flat glyphs on a raised or sunken face.
#include "app/tool_bar_art.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace koraven::app {
namespace {

const QColor Face(192, 192, 192), Light(255, 255, 255), Shadow(128, 128, 128), Dark(0, 0, 0);
const QColor Ink(0, 0, 0), Paper(255, 255, 255), Accent(0, 0, 160), Warm(176, 112, 0);

void drawFrame(QPainter& p, QSize s, bool pressed) {
  p.fillRect(QRect(QPoint(0, 0), s), Face);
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
         p.fillRect(16, 11, 2, 1, QColor(0, 160, 0));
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
         QFont f = p.font();
         f.setPixelSize(9);
         f.setBold(true);
         p.setFont(f);
         p.setPen(Ink);
         p.drawText(QRect(3, 2, 9, 10), Qt::AlignCenter, "A");
         p.setPen(Accent);
         p.drawText(QRect(13, 9, 9, 10), Qt::AlignCenter, "B");
         p.drawLine(9, 13, 12, 16);
         p.drawLine(12, 16, 12, 13);
       }},
      {"KbdButton",
       [](QPainter& p) {
         p.setPen(Ink);
         p.setBrush(Paper);
         p.drawRoundedRect(4, 3, 24, 11, 2, 2);
         p.setPen(Shadow);
         for (int x = 7; x <= 25; x += 3) {
           p.drawPoint(x, 6);
           p.drawPoint(x, 8);
         }
         p.drawLine(10, 11, 22, 11);
       }},
  };
  return table;
}

}  // namespace

QPixmap buttonPicture(std::string_view buttonName, QSize size, bool pressed) {
  QPixmap picture(size);
  QPainter p(&picture);
  drawFrame(p, size, pressed);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The glyph sinks with the face when pressed.
  if (pressed) p.translate(1, 1);
  // Glyphs are drawn for the 25 x 22 button; wider buttons centre them.
  p.translate((size.width() - 25) / 2, (size.height() - 22) / 2);
  if (auto glyph = glyphs().find(buttonName); glyph != glyphs().end()) glyph->second(p);
  return picture;
}

QPixmap languageSignPicture(bool thai) {
  const QSize size(22, 22);
  QPixmap picture(size);
  QPainter p(&picture);
  drawFrame(p, size, false);
  p.fillRect(QRect(3, 3, 16, 16), thai ? QColor(160, 0, 32) : QColor(0, 48, 160));
  QFont f(thai ? "Loma" : "DejaVu Sans");
  f.setPixelSize(thai ? 15 : 13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Light);
  p.drawText(QRect(3, 2, 16, 17), Qt::AlignCenter, thai ? QString::fromUtf8("ก") : QStringLiteral("A"));
  return picture;
}

QIcon programIcon() {
  QIcon icon;
  for (int side : {16, 32, 48}) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = side / 16.0;
    p.setPen(QPen(Ink, unit * 0.6));
    p.setBrush(Paper);
    p.drawRect(QRectF(2 * unit, 1 * unit, 12 * unit, 14 * unit));
    QFont f("Loma");
    f.setPixelSize(int(11 * unit));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(160, 0, 32));
    p.drawText(QRectF(2 * unit, 1 * unit, 12 * unit, 14 * unit), Qt::AlignCenter, QString::fromUtf8("ก"));
    icon.addPixmap(picture);
  }
  return icon;
}

}  // namespace koraven::app
