// Koraven: a plain-text editor for writing Thai on a Japanese desktop.
#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPlainTextEdit edit;
  edit.show();
  return app.exec();
}
