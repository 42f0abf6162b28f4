// A Qt program for the end-to-end tests to type into: one text box in a window titled by the first
// argument; after every change its whole text (UTF-8) is in the file the second names.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[2]);
  QPlainTextEdit box;
  box.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  box.resize(500, 300);
  // Whole or not at all: a reader never sees half a write.
  QObject::connect(&box, &QPlainTextEdit::textChanged, [&] {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(box.toPlainText().toUtf8());
      file.commit();
    }
  });
  box.show();
  return application.exec();
}
