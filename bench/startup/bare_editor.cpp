// The yardstick for start-up time: a bare Qt program that shows a plain text editor.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPlainTextEdit edit;
  edit.resize(440, 220);
  edit.show();
  // Leave as soon as the event loop has shown the window, as koraven does when measured.
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
