// Writes the program's icon for the desktop: FOLDER/hicolor/NxN/apps/koraven.png in each size
// desktops look for, drawn by the same code as the window's icon.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "app/tool_bar_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
    if (!QDir().mkpath(folder)) {
      std::fprintf(stderr, "%s: cannot make the folder\n", qPrintable(folder));
      return 1;
    }
    const QString path = folder + QStringLiteral("/koraven.png");
    QImageWriter writer(path, "PNG");
    if (!writer.write(koraven::app::programIconImage(side))) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
      return 1;
    }
  }
  return 0;
}
