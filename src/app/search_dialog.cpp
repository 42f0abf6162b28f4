// The find window: a modeless tool window with the search and replacement boxes and the buttons.
#include "app/search_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/access_keys.h"
#include "app/tool_window.h"
#include "app/utf8_text.h"
#include "app/window_frame.h"
#include "platform/qt/byte_text_box.h"

namespace koraven::app {
namespace {

constexpr int BoxWidth = 230;  // pixels; a box scrolls its line beyond that

QPushButton* commandButton(const char* name, std::string_view caption, QWidget* parent) {
  auto* button = new QPushButton(fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

platform::qt::ByteTextBox* singleLineBox(const char* name, platform::TextBoxKeyHandler& keys, QWidget* parent) {
  auto* box = new platform::qt::ByteTextBox(parent);
  box->setObjectName(name);
  box->setSingleLine(true);
  box->setKeyHandler(&keys);
  box->setMinimumWidth(BoxWidth);
  return box;
}

// Hidden controls keep their room, so the window keeps its size in both modes.
void keepRoomWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

SearchDialog::SearchDialog(QWidget* owner, platform::SystemServices& system, edit::SearchWindowEvents& events,
                           platform::TextBoxKeyHandler& keys)
    : QDialog(owner), system_(system), events_(events) {
  setObjectName("SearchDialog");
  // A title and a close box only: the window keeps the size its controls give it.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);

  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  searchText_ = singleLineBox("SearchText", keys, this);
  label1_->setBuddy(searchText_);
  label2_ = new QLabel(fromUtf8("置換後の文字列(&W):"), this);
  label2_->setObjectName("Label2");
  replaceText_ = singleLineBox("ReplaceText", keys, this);
  label2_->setBuddy(replaceText_);

  frame2_ = new QGroupBox(fromUtf8("大文字と小文字"), this);
  frame2_->setObjectName("Frame2");
  matchCase_ = new QCheckBox(fromUtf8("区別する(&C)"), frame2_);
  matchCase_->setObjectName("MatchCase");
  (new QVBoxLayout(frame2_))->addWidget(matchCase_);

  frame1_ = new QGroupBox(fromUtf8("検索方向"), this);
  frame1_->setObjectName("Frame1");
  downward_ = new QRadioButton(fromUtf8("下方向へ(&D)"), frame1_);
  downward_->setObjectName("Downward");
  downward_->setChecked(true);
  upward_ = new QRadioButton(fromUtf8("上方向へ(&U)"), frame1_);
  upward_->setObjectName("Upward");
  auto* directions = new QHBoxLayout(frame1_);
  directions->addWidget(downward_);
  directions->addWidget(upward_);

  find_ = commandButton("FindButton", "次を検索(&F)", this);
  find_->setDefault(true);  // Enter in a box finds the next occurrence
  replace_ = commandButton("ReplaceButton", "置換(&R)", this);
  replaceAll_ = commandButton("ReplaceAllButton", "全て置換(&A)", this);
  close_ = commandButton("CloseButton", "終了", this);
  for (QWidget* w : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(replaceText_),
                     static_cast<QWidget*>(replace_), static_cast<QWidget*>(replaceAll_)})
    keepRoomWhenHidden(w);

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(label1_, 0, 0);
  grid->addWidget(searchText_, 0, 1, 1, 2);
  grid->addWidget(find_, 0, 3);
  grid->addWidget(label2_, 1, 0);
  grid->addWidget(replaceText_, 1, 1, 1, 2);
  grid->addWidget(replace_, 1, 3);
  grid->addWidget(frame2_, 2, 0, 2, 1);
  grid->addWidget(frame1_, 2, 1, 2, 2);
  grid->addWidget(replaceAll_, 2, 3);
  grid->addWidget(close_, 3, 3, Qt::AlignTop);

  connect(find_, &QPushButton::clicked, this, [this] { events_.findClicked(); });
  connect(replace_, &QPushButton::clicked, this, [this] { events_.replaceClicked(); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { events_.replaceAllClicked(); });
  connect(close_, &QPushButton::clicked, this, [this] { events_.closeClicked(); });
  setCaptions("文字列の検索", "検索する文字列(&N):");
  adjustSize();
  // The editor's shortcuts work here too (F3 finds the next one); Alt+F is this window's.
  putOwnAccessKeysFirst(*this);
}

platform::TextBox& SearchDialog::searchText() { return *searchText_; }
platform::TextBox& SearchDialog::replaceText() { return *replaceText_; }
bool SearchDialog::matchCase() const { return matchCase_->isChecked(); }
bool SearchDialog::downward() const { return downward_->isChecked(); }

void SearchDialog::setCaptions(std::string_view window, std::string_view searchLabel) {
  setWindowTitle(fromUtf8(window));
  label1_->setText(fromUtf8(searchLabel));
}

void SearchDialog::setReplaceControlsVisible(bool visible) {
  for (QWidget* w : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(replaceText_),
                     static_cast<QWidget*>(replace_), static_cast<QWidget*>(replaceAll_)})
    w->setVisible(visible);
}

void SearchDialog::setBoxFont(const platform::ControlFont& font, bool farEast) {
  for (platform::qt::ByteTextBox* box : {searchText_, replaceText_}) {
    box->setFarEastMode(farEast);
    box->setBoxFont(font);
  }
  adjustSize();
}

// The frame the window manager draws or says it will draw, as the placement rule reckons with
// outer sizes; without its word, one reckoned from the system metrics.
QSize SearchDialog::outerSize() const {
  const int side = system_.systemMetric(platform::sm::CxFrame);
  const int bottom = system_.systemMetric(platform::sm::CyFrame);
  const int top = system_.systemMetric(platform::sm::CyCaption) + bottom;
  // Asking the window manager gives the window its native window; nothing else changes.
  return app::outerSize(const_cast<SearchDialog&>(*this), QMargins(side, top, side, bottom));
}

double SearchDialog::widthTwips() const { return outerSize().width() * system_.twipsPerPixelX(); }
double SearchDialog::heightTwips() const { return outerSize().height() * system_.twipsPerPixelY(); }

void SearchDialog::moveTo(double leftTwips, double topTwips) {
  askedCorner_ = moveToTwips(*this, system_, leftTwips, topTwips);
}

settings::WindowGeometry SearchDialog::place() const {
  const QPoint corner = frameCorner(*this, askedCorner_);
  return {corner.x() * system_.twipsPerPixelX(), corner.y() * system_.twipsPerPixelY(), widthTwips(), heightTwips()};
}

bool SearchDialog::isVisible() const { return QDialog::isVisible() || toolWindowShowPending(*this); }

void SearchDialog::showModeless(bool activate) { showToolWindow(*this, activate); }

void SearchDialog::hide() { hideToolWindow(*this); }

void SearchDialog::activateOwner() {
  if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
}

void SearchDialog::focusSearchText() {
  activateWindow();
  searchText_->setFocus(Qt::OtherFocusReason);
}

void SearchDialog::closeEvent(QCloseEvent* event) {
  // The close box of the frame is the close button; a close the program itself asks for (the
  // editor shutting down) goes through.
  if (event->spontaneous() && QDialog::isVisible()) {
    event->ignore();
    events_.closeClicked();
    return;
  }
  QWidget::closeEvent(event);  // not QDialog's, which would take it for Esc
}

void SearchDialog::reject() { events_.closeClicked(); }

}  // namespace koraven::app
