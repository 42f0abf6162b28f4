// Writes 101KBD.BMP, 106KBD.BMP and NECKBD.BMP into the folder named on the command line.
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "app/keyboard_art.h"
#include "input/on_screen_keys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // Fonts need a GUI application, but no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (int type = 0; type < 3; ++type) {
    const QString path = QString::fromLocal8Bit(argv[1]) + "/" +
                         QString::fromLatin1(koraven::input::keyboardFilePrefix(type).data(), 3) + "KBD.BMP";
    QImageWriter writer(path, "BMP");
    if (!writer.write(koraven::app::drawKeyboard(type))) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
      return 1;
    }
  }
  return 0;
}
