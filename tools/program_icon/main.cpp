// Writes the program's icon for the desktop: FOLDER/hicolor/NxN/apps/koraven.png in each size
// desktops look for and FOLDER/hicolor/scalable/apps/koraven.svg, all drawn by the same code as
// the window's icon.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "app/tool_bar_art.h"

namespace {

bool madeFolder(const QString& folder) {
  if (QDir().mkpath(folder)) return true;
  std::fprintf(stderr, "%s: cannot make the folder\n", qPrintable(folder));
  return false;
}

// The drawing's own units become the SVG's: 16 units, shown at any size.
bool writeScalable(const QString& path) {
  constexpr int Side = 16;
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(Side, Side));
  svg.setViewBox(QRect(0, 0, Side, Side));
  svg.setTitle(QStringLiteral("Koraven"));
  QPainter p;
  if (!p.begin(&svg)) {
    std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
    return false;
  }
  koraven::app::drawProgramIcon(p, Side);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString hicolor = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(hicolor).arg(side);
    if (!madeFolder(folder)) return 1;
    const QString path = folder + QStringLiteral("/koraven.png");
    QImageWriter writer(path, "PNG");
    if (!writer.write(koraven::app::programIconImage(side))) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
      return 1;
    }
  }
  const QString scalable = hicolor + QStringLiteral("/scalable/apps");
  if (!madeFolder(scalable) || !writeScalable(scalable + QStringLiteral("/koraven.svg"))) return 1;
  return 0;
}
