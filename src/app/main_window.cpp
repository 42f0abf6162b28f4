// The editor window: caption, menus, the picture tool bar and the edit box, and its layout.
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/picture_button.h"
#include "app/tool_bar_art.h"
#include "app/tool_bar_pictures.h"
#include "app/utf8_text.h"
#include "document/document_state.h"
#include "program/command_table.h"

namespace koraven::app {
namespace {

using program::Command;
using program::ToolButton;

const QColor WindowGrey(192, 192, 192);

// Pixels from twips, kept within [low, high]: a damaged setting (1e308, say) never overflows.
int pixelsWithin(double twips, double twipsPerPixel, int low, int high) {
  const double pixels = twips / twipsPerPixel;
  if (!std::isfinite(pixels)) return low;
  return static_cast<int>(std::clamp(pixels, double(low), double(high)));
}

}  // namespace

MainWindow::MainWindow(const program::Commands& commands, const program::ProgramState& state,
                       platform::SystemServices& system)
    : commands_(commands), state_(state), system_(system) {
  setObjectName("MainWindow");
  // The help topic F1 opens while no menu is open; 0 opens the contents.
  setProperty("helpContext", 0);
  setWindowTitle(fromUtf8(document::captionFor(program::UntitledName)));
  client_ = new QWidget(this);
  client_->setObjectName("ClientArea");
  QPalette grey = client_->palette();
  grey.setColor(QPalette::Window, WindowGrey);
  client_->setPalette(grey);
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);
  client_->installEventFilter(this);

  buildMenus();
  setChecked(Command::OptionToolbar, state.toolbarShown);
  setChecked(Command::OptionKeyboard, state.keyboard.shown);
  buildToolBar();
  buildLines();

  editArea_ = new platform::qt::ByteTextBox(client_);
  editArea_->setObjectName("EditArea");
  // What a screen reader calls the document's text.
  editArea_->setAccessibleName(fromUtf8("本文"));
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
  for (const program::MenuSpec& spec : program::menuTable()) {
    QMenu* menu = menuBar()->addMenu(fromUtf8(spec.caption));
    menu->setObjectName(fromUtf8(spec.name));
    menu->setProperty("helpTopic", spec.topic);
    menus_[static_cast<std::size_t>(spec.id)] = menu;
  }
  for (const program::CommandSpec& item : program::commandTable()) {
    // A tool-bar-only command still has an action, so every command can be looked up.
    auto* action = item.menu ? menu(*item.menu)->addAction(fromUtf8(item.caption)) : new QAction(this);
    action->setObjectName(fromUtf8(item.name));
    if (!item.shortcut.empty()) {
      action->setShortcut(QKeySequence(fromUtf8(item.shortcut), QKeySequence::PortableText));
      // The shortcut must work while the edit box has the focus.
      action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setCheckable(item.checkable);
    action->setChecked(item.startsChecked);
    action->setProperty("helpTopic", item.topic);
    actions_[program::indexOf(item.id)] = action;
    connect(action, &QAction::triggered, this, [this, id = item.id, action] {
      // Commands own the check marks: undo the toggle Qt made on its own.
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      runCommand(id);
    });
    if (item.separatorAfter) menu(*item.menu)->addSeparator();
  }
}

void MainWindow::buildToolBar() {
  // Drawn for the screen's device pixels, so a scaled window shows them sharp.
  const qreal ratio = devicePixelRatioF();
  for (const program::ToolButtonSpec& spec : program::toolButtonTable()) {
    auto* button = new PictureButton(client_);
    button->setObjectName(fromUtf8(spec.name));
    button->setGeometry(spec.left, spec.top, spec.width, spec.height);
    // Named as its menu item, without the item's access key, which is no key of the button.
    const QString caption = fromUtf8(program::plainCaption(program::commandSpec(spec.tooltipOf).caption));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    const QSize size(spec.width, spec.height);
    if (spec.look == program::PressLook::None) {
      button->setPicture(1, [name = spec.name, ratio] { return toolBarLanguageSign(name, true, ratio); });
      button->setPicture(2, [name = spec.name, ratio] { return toolBarLanguageSign(name, false, ratio); });
      button->showElement(2);
    } else {
      button->setPicture(1, [name = spec.name, size, ratio] { return toolBarButtonPicture(name, size, false, ratio); });
      button->setPicture(2, [name = spec.name, size, ratio] { return toolBarButtonPicture(name, size, true, ratio); });
      // Every picture array but the language sign shows its up picture from the start.
      button->showElement(1);
      connect(button, &PictureButton::pressed, button, [button] { button->showElement(2); });
      // A button whose command sets its picture afterwards comes back up by itself while
      // that command is not there.
      connect(button, &PictureButton::released, button, [this, button, spec] {
        if (spec.look == program::PressLook::PressedThenUp || !commands_.hasHandler(spec.command))
          button->showElement(1);
      });
    }
    connect(button, &PictureButton::clicked, this, [this, command = spec.command] { runCommand(command); });
    buttons_[static_cast<std::size_t>(spec.id)] = button;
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
  lines_[1]->setGeometry(0, 0, 1, program::ToolBarBottom + 1);  // Line2: left edge
}

QFrame* MainWindow::line(int number) const { return lines_[number - 1]; }

std::string MainWindow::caption() const { return windowTitle().toStdString(); }

void MainWindow::setCaption(const std::string& caption) { setWindowTitle(fromUtf8(caption)); }

void MainWindow::setChecked(Command command, bool checked) { action(command)->setChecked(checked); }

void MainWindow::setEnabled(Command command, bool enabled) { action(command)->setEnabled(enabled); }

void MainWindow::showButtonElement(ToolButton id, int element) { button(id)->showElement(element); }

void MainWindow::setButtonEnabled(ToolButton id, bool enabled) { button(id)->setEnabled(enabled); }

double MainWindow::screenWidthTwips() const {
  return system_.systemMetric(platform::sm::CxScreen) * system_.twipsPerPixelX();
}

double MainWindow::screenHeightTwips() const {
  return system_.systemMetric(platform::sm::CyScreen) * system_.twipsPerPixelY();
}

settings::WindowGeometry MainWindow::geometry() const {
  // Until the window manager has framed the window, the outer place is the one asked for.
  if (!frameSeen_ && pendingPlace_) return *pendingPlace_;
  const QRect frame = frameGeometry();
  const double x = system_.twipsPerPixelX(), y = system_.twipsPerPixelY();
  return {frame.x() * x, frame.y() * y, frame.width() * x, frame.height() * y};
}

void MainWindow::setGeometry(const settings::WindowGeometry& place) {
  if (!frameSeen_) pendingPlace_ = place;
  applyPlace(place);
}

void MainWindow::applyPlace(const settings::WindowGeometry& place) {
  const double x = system_.twipsPerPixelX(), y = system_.twipsPerPixelY();
  const int screenWidth = system_.systemMetric(platform::sm::CxScreen);
  const int screenHeight = system_.systemMetric(platform::sm::CyScreen);
  // The saved size is the outer size; the window manager's frame is what is known of it now.
  QSize frameExtra = frameGeometry().size() - QMainWindow::geometry().size();
  if (frameExtra.isEmpty() || isMaximized()) frameExtra = frameExtra_;
  // The window stays on the screen: no wider or taller than it, its corner on it.
  const int width = pixelsWithin(place.width, x, 1, std::max(1, screenWidth));
  const int height = pixelsWithin(place.height, y, 1, std::max(1, screenHeight));
  move(pixelsWithin(place.left, x, 0, std::max(0, screenWidth - 1)),
       pixelsWithin(place.top, y, 0, std::max(0, screenHeight - 1)));
  resize(std::max(1, width - frameExtra.width()), std::max(1, height - frameExtra.height()));
}

void MainWindow::keepToolWindowsOnTop() {
  if (toolWindows_.raiseOnTop) toolWindows_.raiseOnTop();
}

void MainWindow::layoutWindow() {
  const int width = client_->width(), height = client_->height();
  if (isMinimized() || width < 80 || height < 35) {
    if (toolWindows_.hideAll) toolWindows_.hideAll();
    return;
  }
  const int toolBarBottom = program::ToolBarBottom;
  lines_[0]->setGeometry(0, 0, width, 1);
  lines_[2]->setGeometry(0, toolBarBottom, width, 1);
  lines_[3]->setGeometry(width - 1, 0, 1, toolBarBottom + 1);
  const QRect kbd = button(ToolButton::KbdButton)->QWidget::geometry();
  const int separator = (kbd.left() + kbd.width() + button(ToolButton::NewButton)->x()) / 2;
  lines_[4]->setGeometry(separator, 4, 1, 22);
  lines_[5]->setGeometry(separator + 1, 4, 1, 22);
  if (state_.toolbarShown)
    editArea_->setGeometry(-1, program::EditAreaTop, width + 2, height - toolBarBottom);
  else
    editArea_->setGeometry(-1, -1, width + 2, height + 2);
  keepToolWindowsOnTop();
  if (toolWindows_.showAgain) toolWindows_.showAgain();
}

void MainWindow::afterFirstPaint(std::function<void()> task) {
  firstPaintTasks_.push_back(std::move(task));
  if (painted_) QTimer::singleShot(0, this, &MainWindow::runFirstPaintTasks);
}

void MainWindow::runFirstPaintTasks() {
  painted_ = true;
  for (auto& task : std::exchange(firstPaintTasks_, {})) task();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) layoutWindow();
  // Once the paint is over, so what waited for it does not delay what the user first sees.
  if (watched == client_ && event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    QTimer::singleShot(0, this, &MainWindow::runFirstPaintTasks);
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  const auto type = event->type();
  if (type == QEvent::Show && !painted_) {
    // A window shown minimised is not painted, yet its icon belongs in the task list.
    QTimer::singleShot(500, this, [this] {
      if (!firstPaintTasks_.empty()) runFirstPaintTasks();
    });
  }
  const bool placed = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show;
  if (placed && isVisible() && !isMaximized() && !isFullScreen() && frameGeometry() != QMainWindow::geometry())
    frameExtra_ = frameGeometry().size() - QMainWindow::geometry().size();
  if (!frameSeen_ && isVisible() && placed && frameGeometry() != QMainWindow::geometry()) {
    frameSeen_ = true;
    // A place set before the frame was known could not allow for it; now it can.
    if (pendingPlace_) applyPlace(*std::exchange(pendingPlace_, std::nullopt));
    if (frameKnown) frameKnown();
  }
  return handled;
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) layoutWindow();
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !(previewReopening && previewReopening()))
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
