// The yardstick for start-up time: a bare Qt program that shows a plain text editor, with the
// UTF-8 file named on the command line in it when one is named.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPlainTextEdit edit;
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    edit.setPlainText(QString::fromUtf8(file.readAll()));
  }
  edit.resize(440, 220);
  edit.show();
  // Leave as soon as the event loop has shown the window, as koraven does when measured.
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
