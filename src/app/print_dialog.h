// The print dialog: range and copies, then the progress of the job and its Cancel button.
#pragma once

#include <QDialog>

#include "print/print_window.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace koraven::app {

class PacedUpdate;

// Controls carry the names of PrintDialog's controls (AllPages, FromPage, OkButton, ...).
class PrintDialog : public QDialog, public print::PrintWindow {
  Q_OBJECT
 public:
  PrintDialog(QWidget* owner, print::PrintWindowEvents& events);

  // print::PrintWindow
  void setDestinations(const std::vector<std::string>& names, int chosen) override;
  int chosenDestination() const override;
  bool specifyPages() const override;
  std::string fromPageText() const override;
  std::string toPageText() const override;
  std::string copiesText() const override;
  void focusFromPage() override;
  void focusCopies() override;
  void showProgressMode() override;
  void setFileNameLabel(std::string_view text) override;
  void setCopiesLabel(std::string_view text) override;
  void setPageNoLabel(std::string_view text) override;
  void setPercentLabel(std::string_view text) override;
  void repaintNow() override;
  void runModal() override;
  void close() override;

 protected:
  // Esc and the close box are the Cancel button: during the job they only ask it to stop.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void chooseRange(bool specify);

  print::PrintWindowEvents& events_;
  QWidget* owner_;
  QLabel* printerCaption_;
  QComboBox* printer_;
  QGroupBox* pageSetFrame_;
  QRadioButton* allPages_;
  QRadioButton* specifyPage_;
  QLineEdit* fromPage_;
  QLabel* fromPageCaption_;
  QLineEdit* toPage_;
  QLabel* toPageCaption_;
  QLabel* copiesCaption_;
  QLineEdit* copies_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLabel* fileNameLabel_;
  QLabel* copiesLabel_;
  QLabel* pageNoLabel_;
  QLabel* percentLabel_;
  // The progress labels take each text at once (as assistive technology reads them), but the
  // percentage changes with every line: the screen shows them a few times a second.
  void showProgress(QLabel* label, std::string_view text);
  PacedUpdate* progressShown_;
  bool progressHeld_ = false;  // whether the progress labels' sizes are fixed
  QVBoxLayout* outer_;
  QVBoxLayout* buttons_;
  QHBoxLayout* progressRow_;
  bool closing_ = false;
};

}  // namespace koraven::app
