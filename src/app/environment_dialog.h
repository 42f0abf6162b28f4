// The options dialog: keyboard type, Thai/English switch, text transfer, printing and display options.
#pragma once

#include <QDialog>
#include <array>

#include "options/environment_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace koraven::app {

// Built for one opening. Controls carry the names of the dialog's controls (opKbd0, ShiftCheck,
// KeyCombo, opTransferMode2, ckPasteShift1, PasteCombo, UseThaiTrueTypeCheck, OkButton, ...).
class EnvironmentDialog : public QDialog, public options::EnvironmentWindow {
  Q_OBJECT
 public:
  EnvironmentDialog(QWidget* owner, options::EnvironmentEvents& events);

  QRadioButton* keyboardButton(int i) const { return keyboards_[i]; }
  QCheckBox* toggleModifierBox(int i) const { return toggleModifiers_[i]; }
  QComboBox* keyCombo() const { return keyCombo_; }
  QRadioButton* transferModeButton(int i) const { return transferModes_[i]; }
  QCheckBox* autoTransferBox() const { return autoTransfer_; }
  QCheckBox* eraseOriginalBox() const { return eraseOriginal_; }
  QGroupBox* pasteKeyFrame() const { return pasteFrame_; }
  QCheckBox* pasteModifierBox(int i) const { return pasteModifiers_[i]; }
  QLabel* pastePlus() const { return pastePlus_; }
  QComboBox* pasteCombo() const { return pasteCombo_; }
  QCheckBox* wordWrapBox() const { return wordWrap_; }
  QCheckBox* thaiTrueTypeBox() const { return thaiTrueType_; }
  QCheckBox* redrawAlwaysBox() const { return redrawAlways_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* helpButton() const { return help_; }

  // options::EnvironmentWindow
  void setListItems(const std::vector<std::string>& toggleKeys, const std::vector<std::string>& pasteKeys) override;
  options::EnvironmentValues values() const override;
  void setValues(const options::EnvironmentValues& values) override;
  void setTransferControlsEnabled(const options::TransferControls& enabled) override;
  void showModal() override;
  void closeDialog() override { done(QDialog::Accepted); }

 protected:
  // Esc and the close box are the cancel button; the options logic closes the dialog.
  void reject() override;

 private:
  options::EnvironmentEvents& events_;
  std::array<QRadioButton*, 3> keyboards_{};
  std::array<QCheckBox*, 3> toggleModifiers_{};
  QComboBox* keyCombo_;
  std::array<QRadioButton*, 3> transferModes_{};
  QCheckBox* autoTransfer_;
  QCheckBox* eraseOriginal_;
  QGroupBox* pasteFrame_;
  std::array<QCheckBox*, 3> pasteModifiers_{};
  QLabel* pastePlus_;
  QComboBox* pasteCombo_;
  QCheckBox* wordWrap_;
  QCheckBox* thaiTrueType_;
  QCheckBox* redrawAlways_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

}  // namespace koraven::app
