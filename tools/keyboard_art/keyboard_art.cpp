// Draws the keyboard pictures from the on-screen keyboard's own key rows and the Thai key tables.
#include "keyboard_art.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include "charset/byte_class.h"
#include "input/on_screen_keys.h"
#include "typing/thai_key_table.h"

namespace koraven::tools {
namespace {

using namespace koraven::input;
using koraven::typing::keyTableFor;

const QColor Background(0xC0, 0xC0, 0xC0);
const QColor KeyFace(0xF4, 0xF4, 0xF4);
const QColor KeyEdge(0x40, 0x40, 0x40);
const QColor LatinInk(0x00, 0x00, 0x00);
const QColor ThaiInk(0x00, 0x00, 0x80);

constexpr unsigned char NecZeroShifted = 0xF7;  // ๗: the engine's answer to Shift+0 on that board

// The legend of a key that has no character of its own, by where it sits.
QString specialLegend(int type, int row, int column, char code) {
  switch (code) {
    case BackspaceCell: return QStringLiteral("BS");
    case TabCell: return QStringLiteral("Tab");
    case EnterCell: return QStringLiteral("Enter");
    default: break;
  }
  if (row == 0 && column == 1) return type == 2 ? QStringLiteral("ESC") : QString::fromUtf8("半/全");
  if (row == 2 && column == 1) return QStringLiteral("Caps");
  if (row == 3) return QStringLiteral("Shift");
  return {};
}

QString thaiLegend(int type, char code, bool shifted) {
  const auto c = static_cast<unsigned char>(code);
  unsigned char b = static_cast<unsigned char>(keyTableFor(type)[c - 0x20]);
  if (type == 2 && shifted && code == '0') b = NecZeroShifted;
  if (b < 0xA1) return QString(QChar(b));
  const QChar thai(static_cast<char16_t>(0x0E00 + b - 0xA0));
  // A mark alone is shown on the dotted circle that stands for its base character.
  return charset::isCombining(b, charset::FontMode::Thai) ? QString(QChar(0x25CC)) + thai : QString(thai);
}

void drawQuarter(QPainter& p, int type, bool thai, bool shifted) {
  const QRect quarter(thai ? QuarterWidth : 0, shifted ? QuarterHeight : 0, QuarterWidth, QuarterHeight);
  p.save();
  p.setClipRect(quarter);
  p.translate(quarter.topLeft());
  p.fillRect(QRect(0, 0, QuarterWidth, QuarterHeight), Background);
  for (int row = 0; row < KeyboardRows; ++row) {
    const std::string_view plain = keyRow(type, row, false), shift = keyRow(type, row, true);
    const KeyBand band = KeyBands[row];
    for (int first = 1; first <= KeyCells;) {
      int last = first;
      while (last < KeyCells && plain[last] == plain[first - 1] && shift[last] == shift[first - 1]) ++last;
      // The key covers its cells' columns but the last pixel, which parts it from the next key.
      const int left = RowStart[row] + (first - 1) * KeyPitch;
      const int right = RowStart[row] + last * KeyPitch - 2;
      const QRect key(QPoint(left, band.top), QPoint(right, band.bottom));
      p.fillRect(key, KeyFace);
      p.setPen(KeyEdge);
      p.drawRect(key.adjusted(0, 0, -1, -1));

      const char code = (shifted ? shift : plain)[static_cast<std::size_t>(first - 1)];
      QString legend;
      const bool noCharacter = plain[first - 1] == NoKeyCell && shift[first - 1] == NoKeyCell;
      if (noCharacter || code == BackspaceCell || code == TabCell || code == EnterCell)
        legend = specialLegend(type, row, first, code);
      else if (code != NoKeyCell)  // else a key that types only with Shift, or only without
        legend = thai ? thaiLegend(type, code, shifted) : QString(QChar(code));

      QFont font(thai && legend.size() <= 2 ? QStringLiteral("Loma") : QStringLiteral("DejaVu Sans"));
      font.setPixelSize(legend.size() > 3 ? 8 : legend.size() > 2 ? 9 : 13);
      p.setFont(font);
      p.setPen(thai ? ThaiInk : LatinInk);
      // Legends keep clear of the key's edge rows, where the key's outline is read.
      // and stand in the part of the key the picture shows.
      const QRect inside = key.intersected(QRect(0, 0, QuarterWidth, QuarterHeight)).adjusted(2, 3, -2, -2);
      p.save();
      p.setClipRect(inside, Qt::IntersectClip);
      p.drawText(inside, Qt::AlignCenter, legend);
      p.restore();
      first = last + 1;
    }
  }
  p.restore();
}

}  // namespace

QImage drawKeyboard(int keyboardType) {
  QImage image(2 * QuarterWidth, 2 * QuarterHeight, QImage::Format_RGB32);
  image.fill(Background);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (bool thai : {false, true})
    for (bool shifted : {false, true}) drawQuarter(p, keyboardType, thai, shifted);
  return image;
}

}  // namespace koraven::tools
