// The on-screen keyboard's pictures, drawn from its key rows and the Thai key tables.
#include "app/keyboard_art.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include "input/keyboard_keys.h"
#include "input/on_screen_keys.h"

namespace koraven::app {
namespace {

using namespace koraven::input;

const QColor Background(0xC0, 0xC0, 0xC0);
const QColor KeyFace(0xF4, 0xF4, 0xF4);
const QColor KeyEdge(0x40, 0x40, 0x40);
const QColor LatinInk(0x00, 0x00, 0x00);
const QColor ThaiInk(0x00, 0x00, 0x80);

void drawQuarter(QPainter& p, int type, bool thai, bool shifted) {
  const QRect quarter(thai ? QuarterWidth : 0, shifted ? QuarterHeight : 0, QuarterWidth, QuarterHeight);
  p.save();
  p.setClipRect(quarter);
  p.translate(quarter.topLeft());
  p.fillRect(QRect(0, 0, QuarterWidth, QuarterHeight), Background);
  for (const KeyboardKey& k : keyboardKeys(type)) {
    const KeyRect r = keyRect(k);
    const QRect key(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    // The outline is the key's outermost pixels, filled rather than stroked: a stroke's pixels
    // would fall half a pixel off at two device pixels per pixel.
    p.fillRect(key, KeyEdge);
    p.fillRect(key.adjusted(1, 1, -1, -1), KeyFace);

    const QString legend = QString::fromStdString(keyLegend(type, k, thai, shifted));
    QFont font(thai && legend.size() <= 2 ? QStringLiteral("Loma") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(legend.size() > 3 ? 8 : legend.size() > 2 ? 9 : 13);
    p.setFont(font);
    p.setPen(thai ? ThaiInk : LatinInk);
    // Legends keep clear of the key's edge rows, where the key's outline is read, and stand in
    // the part of the key the picture shows.
    const QRect inside = key.intersected(QRect(0, 0, QuarterWidth, QuarterHeight)).adjusted(2, 3, -2, -2);
    p.save();
    p.setClipRect(inside, Qt::IntersectClip);
    p.drawText(inside, Qt::AlignCenter, legend);
    p.restore();
  }
  p.restore();
}

}  // namespace

QImage drawKeyboard(int keyboardType, qreal devicePixelRatio) {
  const QSize size(2 * QuarterWidth, 2 * QuarterHeight);
  QImage image(size * devicePixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Background);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (bool thai : {false, true})
    for (bool shifted : {false, true}) drawQuarter(p, keyboardType, thai, shifted);
  return image;
}

}  // namespace koraven::app
