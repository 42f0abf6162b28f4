// The find window: a modeless tool window with the search and replacement boxes and the buttons.
#pragma once

#include <QDialog>
#include <optional>

#include "edit/search_window.h"
#include "platform/system_services.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace koraven::platform::qt {
class ByteTextBox;
}

namespace koraven::app {

// Built once and then only hidden: its texts, direction and case stay for the whole run.
// Controls carry the names of the find window's controls (SearchText, FindButton, ...).
class SearchDialog : public QDialog, public edit::SearchWindow {
  Q_OBJECT
 public:
  // owner is the editor window; the boxes' key events go to keys first.
  SearchDialog(QWidget* owner, platform::SystemServices& system, edit::SearchWindowEvents& events,
               platform::TextBoxKeyHandler& keys);

  platform::qt::ByteTextBox* searchBox() const { return searchText_; }
  platform::qt::ByteTextBox* replaceBox() const { return replaceText_; }
  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QCheckBox* matchCaseBox() const { return matchCase_; }
  QRadioButton* downwardButton() const { return downward_; }
  QRadioButton* upwardButton() const { return upward_; }
  QPushButton* findButton() const { return find_; }
  QPushButton* replaceButton() const { return replace_; }
  QPushButton* replaceAllButton() const { return replaceAll_; }
  QPushButton* closeButton() const { return close_; }

  // edit::SearchWindow
  platform::TextBox& searchText() override;
  platform::TextBox& replaceText() override;
  bool matchCase() const override;
  bool downward() const override;
  void setCaptions(std::string_view window, std::string_view searchLabel) override;
  void setReplaceControlsVisible(bool visible) override;
  void setBoxFont(const platform::ControlFont& font, bool farEast) override;
  double widthTwips() const override;
  double heightTwips() const override;
  void moveTo(double leftTwips, double topTwips) override;
  settings::WindowGeometry place() const override;
  bool isVisible() const override;
  void showModeless(bool activate) override;
  void hide() override;
  void raiseWithoutActivating() override { raise(); }
  void activateOwner() override;
  void focusSearchText() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc acts as the close button; the window is hidden by the find logic, never here.
  void reject() override;

 private:
  QSize outerSize() const;

  platform::SystemServices& system_;
  // Where the frame's corner was put, until the window manager has framed the window.
  std::optional<QPoint> askedCorner_;
  edit::SearchWindowEvents& events_;
  QLabel* label1_;
  QLabel* label2_;
  platform::qt::ByteTextBox* searchText_;
  platform::qt::ByteTextBox* replaceText_;
  QGroupBox* frame1_;
  QGroupBox* frame2_;
  QCheckBox* matchCase_;
  QRadioButton* downward_;
  QRadioButton* upward_;
  QPushButton* find_;
  QPushButton* replace_;
  QPushButton* replaceAll_;
  QPushButton* close_;
};

}  // namespace koraven::app
