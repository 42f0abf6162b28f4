// The tool bar's pictures, taken from the build's drawings where one fits.
#include "app/tool_bar_pictures.h"

#include <QImage>
#include <string>

#include "app/tool_bar_art.h"
#include "app/tool_bar_pictures_data.h"

namespace koraven::app {
namespace {

// The picture drawn at build time under key, at one device pixel to a pixel, in this size.
QPixmap prebuilt(const std::string& key, QSize size, qreal devicePixelRatio) {
  if (devicePixelRatio != 1) return {};
  for (const PrebuiltPicture& p : prebuiltToolBarPictures()) {
    if (p.key != key || QSize(p.width, p.height) != size) continue;
    const QImage image(reinterpret_cast<const uchar*>(p.argb), p.width, p.height, p.width * 4,
                       p.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return QPixmap::fromImage(image);
  }
  return {};
}

}  // namespace

QPixmap toolBarButtonPicture(std::string_view buttonName, QSize size, bool pressed, qreal devicePixelRatio) {
  if (!pressed)
    if (QPixmap p = prebuilt(std::string(buttonName) + ":up", size, devicePixelRatio); !p.isNull()) return p;
  return buttonPicture(buttonName, size, pressed, devicePixelRatio);
}

QPixmap toolBarLanguageSign(std::string_view buttonName, bool thai, qreal devicePixelRatio) {
  const std::string key = std::string(buttonName) + (thai ? ":thai" : ":english");
  if (QPixmap p = prebuilt(key, QSize(22, 22), devicePixelRatio); !p.isNull()) return p;
  return languageSignPicture(thai, devicePixelRatio);
}

}  // namespace koraven::app
