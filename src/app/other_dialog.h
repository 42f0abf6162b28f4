// The small general-purpose dialog: a picture, a text field, an input box, OK and Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace koraven::app {

class OtherDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OtherDialog(QWidget* parent = nullptr);

  QLabel* image1() const { return image1_; }
  QPlainTextEdit* text1() const { return text1_; }
  QLineEdit* text2() const { return text2_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  // Makes Text1 tall enough for every line of its message; the input box, the buttons and
  // the dialog's bottom move down with it.
  void fitMessage();

 private:
  QLabel* image1_;
  QPlainTextEdit* text1_;
  QLineEdit* text2_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The About box: the product, its icon and its version, shown modally over owner.
void showAboutBox(QWidget& owner);

}  // namespace koraven::app
