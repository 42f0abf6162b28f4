// The page layout dialog: margins, gutter, spacing, header and footer with their fonts.
#pragma once

#include <QDialog>
#include <array>

#include "print/page_layout_window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace koraven::platform::qt {
class ByteTextBox;
}

namespace koraven::app {

// Built for one opening. Controls carry the names of the dialog's controls (MarginLeft,
// HeaderText, FontButton0, ckUnderline1, OkButton, ...).
class PageLayoutDialog : public QDialog, public print::PageLayoutWindow {
  Q_OBJECT
 public:
  // owner is the editor window; the header and footer boxes' key events go to keys first.
  PageLayoutDialog(QWidget* owner, print::PageLayoutEvents& events, platform::TextBoxKeyHandler& keys);

  QLineEdit* numberBox(print::LayoutBox box) const { return numbers_[static_cast<int>(box)]; }
  platform::qt::ByteTextBox* partBox(print::LayoutPart part) const { return parts_[static_cast<int>(part)]; }
  QPushButton* fontButton(print::LayoutPart part) const { return fontButtons_[static_cast<int>(part)]; }
  QCheckBox* underlineBox(print::LayoutPart part) const { return underlines_[static_cast<int>(part)]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* previewButton() const { return preview_; }
  QPushButton* helpButton() const { return help_; }

  // print::PageLayoutWindow
  std::string number(print::LayoutBox box) const override;
  void setNumber(print::LayoutBox box, const std::string& text) override;
  platform::TextBox& partText(print::LayoutPart part) override;
  platform::ControlFont partFont(print::LayoutPart part) const override;
  void setPartFont(print::LayoutPart part, const platform::ControlFont& font) override;
  bool underlineChecked(print::LayoutPart part) const override;
  void setUnderlineChecked(print::LayoutPart part, bool checked) override;
  void showModal() override;
  void closeDialog() override { done(QDialog::Accepted); }
  void focusOkButton() override;

 protected:
  // Esc and the close box are the cancel button; the layout logic closes the dialog.
  void reject() override;

 private:
  print::PageLayoutEvents& events_;
  std::array<QLineEdit*, print::LayoutBoxCount> numbers_{};
  std::array<platform::qt::ByteTextBox*, 2> parts_{};
  std::array<QPushButton*, 2> fontButtons_{};
  std::array<QCheckBox*, 2> underlines_{};
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* preview_;
  QPushButton* help_;
};

}  // namespace koraven::app
