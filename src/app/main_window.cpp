// The editor window: caption, menus, the picture tool bar and the edit box, and its layout.
#include "app/main_window.h"
#include "app/utf8_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

#include "app/menu_table.h"
#include "app/picture_button.h"
#include "app/tool_bar_art.h"
#include "app/tool_bar_layout.h"
#include "app/utf8_text.h"
#include "document/document_state.h"

namespace koraven::app {
namespace {

const QColor WindowGrey(192, 192, 192);

}  // namespace

MainWindow::MainWindow() {
  setObjectName("MainWindow");
  // The help topic F1 opens while no menu is open; 0 opens the contents.
  setProperty("helpContext", 0);
  setWindowTitle(fromUtf8(document::captionFor(document::UntitledName)));
  client_ = new QWidget(this);
  client_->setObjectName("ClientArea");
  QPalette grey = client_->palette();
  grey.setColor(QPalette::Window, WindowGrey);
  client_->setPalette(grey);
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);
  client_->installEventFilter(this);

  buildMenus();
  buildToolBar();
  buildLines();

  editArea_ = new platform::qt::ByteTextBox(client_);
  editArea_->setObjectName("EditArea");
  editArea_->raise();  // covers the tool bar when that is switched off

  // The built-in place until the settings give one: a 6600 x 2850 twip client area at
  // 1140, 1710 twips.
  const double twipsPerPixel = 1440.0 / logicalDpiX();
  move(int(1140 / twipsPerPixel), int(1710 / twipsPerPixel));
  // The menu bar's own size hint would shape its captions now, before the window is shown;
  // one line of the menu font is close enough for a place the window manager adjusts anyway.
  const int menuHeight = menuBar()->fontMetrics().height() + 8;
  resize(int(6600 / twipsPerPixel), int(2850 / twipsPerPixel) + menuHeight);
}

void MainWindow::buildMenus() {
  for (const MenuSpec& spec : editorMenus()) {
    QMenu* menu = menuBar()->addMenu(fromUtf8(spec.caption));
    menu->setObjectName(fromUtf8(spec.name));
    menus_.emplace(std::string(spec.name), menu);
    for (const MenuItemSpec& item : spec.items) {
      auto* action = menu->addAction(fromUtf8(item.caption));
      action->setObjectName(fromUtf8(item.name));
      if (!item.shortcut.empty()) {
        action->setShortcut(QKeySequence(fromUtf8(item.shortcut), QKeySequence::PortableText));
        // The shortcut must work while the edit box has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
      }
      action->setCheckable(item.checkable);
      action->setChecked(item.startsChecked);
      action->setProperty("helpTopic", item.topic);
      actions_.emplace(std::string(item.name), action);
      std::string name(item.name);
      connect(action, &QAction::triggered, this, [this, name, action] {
        // Commands own the check marks: undo the toggle Qt made on its own.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        runCommand(name);
      });
      if (item.separatorAfter) menu->addSeparator();
    }
  }
}

void MainWindow::buildToolBar() {
  for (const ToolButtonSpec& spec : toolBarButtons()) {
    auto* button = new PictureButton(client_);
    button->setObjectName(fromUtf8(spec.name));
    button->setGeometry(spec.left, spec.top, spec.width, spec.height);
    const QSize size(spec.width, spec.height);
    if (spec.look == PressLook::None) {
      button->setPicture(1, languageSignPicture(true));
      button->setPicture(2, languageSignPicture(false));
      button->showElement(2);
    } else {
      button->setPicture(1, buttonPicture(spec.name, size, false));
      button->setPicture(2, buttonPicture(spec.name, size, true));
      // Every picture array but the language sign shows its up picture from the start.
      button->showElement(1);
      connect(button, &PictureButton::pressed, button, [button] { button->showElement(2); });
      std::string command(spec.command);
      // A button whose command sets its picture afterwards comes back up by itself while
      // that command is not there.
      connect(button, &PictureButton::released, button, [this, button, command, look = spec.look] {
        if (look == PressLook::PressedThenUp || !hasCommand(command)) button->showElement(1);
      });
    }
    std::string command(spec.command);
    connect(button, &PictureButton::clicked, this, [this, command] { runCommand(command); });
    buttons_.emplace(std::string(spec.name), button);
  }
}

void MainWindow::buildLines() {
  const QColor colours[6] = {Qt::white, Qt::white, QColor(128, 128, 128), QColor(128, 128, 128),
                             QColor(128, 128, 128), Qt::white};
  for (int i = 0; i < 6; ++i) {
    auto* line = new QFrame(client_);
    line->setObjectName(QString("Line%1").arg(i + 1));
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colours[i]);
    line->setPalette(p);
    line->setAutoFillBackground(true);
    lines_[i] = line;
  }
  lines_[1]->setGeometry(0, 0, 1, ToolBarBottom + 1);  // Line2: left edge
}

QAction* MainWindow::action(std::string_view name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(std::string_view name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

PictureButton* MainWindow::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

QFrame* MainWindow::line(int number) const { return lines_[number - 1]; }

void MainWindow::setCommand(std::string_view name, std::function<void()> command) {
  commands_[std::string(name)] = std::move(command);
}

bool MainWindow::hasCommand(std::string_view name) const {
  auto it = commands_.find(name);
  return it != commands_.end() && it->second;
}

void MainWindow::runCommand(std::string_view name) {
  if (auto it = commands_.find(name); it != commands_.end() && it->second) it->second();
}

bool MainWindow::toolbarChecked() const { return action("OptionToolbar")->isChecked(); }

void MainWindow::keepToolWindowsOnTop() {
  if (toolWindows_.raiseOnTop) toolWindows_.raiseOnTop();
}

void MainWindow::layoutWindow() {
  const int width = client_->width(), height = client_->height();
  if (isMinimized() || width < 80 || height < 35) {
    if (toolWindows_.hideAll) toolWindows_.hideAll();
    return;
  }
  lines_[0]->setGeometry(0, 0, width, 1);
  lines_[2]->setGeometry(0, ToolBarBottom, width, 1);
  lines_[3]->setGeometry(width - 1, 0, 1, ToolBarBottom + 1);
  const QRect kbd = button("KbdButton")->geometry();
  const int separator = (kbd.left() + kbd.width() + button("NewButton")->x()) / 2;
  lines_[4]->setGeometry(separator, 4, 1, 22);
  lines_[5]->setGeometry(separator + 1, 4, 1, 22);
  if (toolbarChecked())
    editArea_->setGeometry(-1, EditAreaTop, width + 2, height - ToolBarBottom);
  else
    editArea_->setGeometry(-1, -1, width + 2, height + 2);
  keepToolWindowsOnTop();
  if (toolWindows_.showAgain) toolWindows_.showAgain();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) layoutWindow();
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  const auto type = event->type();
  if (!frameSeen_ && isVisible() && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
      frameGeometry() != geometry()) {
    frameSeen_ = true;
    if (frameKnown) frameKnown();
  }
  return handled;
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) layoutWindow();
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !reopenPreview)
    keepToolWindowsOnTop();
  QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closeRequested && !closeRequested()) {
    event->ignore();
    return;
  }
  event->accept();
  if (closed) closed();
}

}  // namespace koraven::app
