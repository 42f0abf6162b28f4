#include "app/interface_faces.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QMenu>
#include <QWidget>

#include "app/caption_face_data.h"

namespace koraven::app {
namespace {

// Registered once per process; the font file stays in the program's read-only data.
bool captionFaceRegistered() {
  static const bool registered = [] {
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(captionFaceFile),
                                                    static_cast<qsizetype>(captionFaceFileSize));
    const int id = QFontDatabase::addApplicationFontFromData(file);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(CaptionFamily));
  }();
  return registered;
}

QFont sized(const char* family, const QFont& base) {
  QFont face{QLatin1String(family)};
  if (base.pointSizeF() > 0)
    face.setPointSizeF(base.pointSizeF());
  else
    face.setPixelSize(base.pixelSize());
  return face;
}

}  // namespace

InterfaceFaces interfaceFaces(const QFont& base) {
  const QFont full = sized(FullInterfaceFamily, base);
  return {captionFaceRegistered() ? sized(CaptionFamily, base) : full, full};
}

void buildMainWindowInCaptionFace(const InterfaceFaces& faces, const std::function<QWidget&()>& build) {
  QApplication::setFont(faces.captions);
  QWidget& mainWindow = build();
  // Set on the window itself, so it and its children keep it when the application's font changes;
  // its menus are windows of their own, which do not inherit it.
  mainWindow.setFont(faces.captions);
  for (QMenu* menu : mainWindow.findChildren<QMenu*>()) menu->setFont(faces.captions);
  QApplication::setFont(faces.full);
}

}  // namespace koraven::app
