// A Qt program for the end-to-end tests to type into: one text box in a window titled by the first
// argument; after every change its whole text (UTF-8) is in the file the second names.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) return 2;
  const QByteArray path = argv[2];
  const QByteArray partial = path + ".partial";
  QPlainTextEdit box;
  box.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  box.resize(500, 300);
  // Whole or not at all: a reader never sees half a write. Not synced to the disk: a receiver that
  // waits for the disk on every key falls behind the keys, which no real one does.
  QObject::connect(&box, &QPlainTextEdit::textChanged, [&] {
    QFile file(QString::fromLocal8Bit(partial));
    if (file.open(QIODevice::WriteOnly) && file.write(box.toPlainText().toUtf8()) >= 0) {
      file.close();
      std::rename(partial.constData(), path.constData());
    }
  });
  box.show();
  return application.exec();
}
