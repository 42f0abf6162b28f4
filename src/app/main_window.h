// The editor window: caption, menus, the picture tool bar and the edit box, and its layout.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/byte_text_box.h"
#include "platform/system_services.h"
#include "program/command.h"
#include "program/commands.h"
#include "program/editor_window.h"
#include "program/program_state.h"

class QAction;
class QMenu;
class QFrame;

namespace koraven::app {

class PictureButton;

// The tool windows that follow the editor window (find window, on-screen keyboard).
struct ToolWindowHooks {
  std::function<void()> hideAll;      // the editor is minimised or too small
  std::function<void()> showAgain;    // back to a usable size: show those meant to be shown
  std::function<void()> raiseOnTop;   // raise the visible ones without activating them
};

class MainWindow : public QMainWindow, public program::EditorWindow {
  Q_OBJECT
 public:
  // Menu items and tool-bar buttons run their command through commands; the tool bar's and the
  // on-screen keyboard's check marks and the layout show state.
  MainWindow(const program::Commands& commands, const program::ProgramState& state, platform::SystemServices& system);

  QAction* action(program::Command command) const { return actions_[program::indexOf(command)]; }
  QMenu* menu(program::Menu menu) const { return menus_[static_cast<std::size_t>(menu)]; }
  PictureButton* button(program::ToolButton button) const {
    return buttons_[static_cast<std::size_t>(button)];
  }
  platform::qt::ByteTextBox* editArea() const { return editArea_; }
  QWidget* clientArea() const { return client_; }
  QFrame* line(int number) const;  // Line1 ... Line6

  void runCommand(program::Command command) { commands_.run(command); }

  void setToolWindowHooks(ToolWindowHooks hooks) { toolWindows_ = std::move(hooks); }
  // The layout rule, run on every resize and once at start-up.
  void layoutWindow();
  // Runs task once the window has been painted for the first time (at once if it has been):
  // what the first sight of the window does not show waits for it. A window shown without
  // being painted (minimised) runs its tasks a moment after it was shown.
  void afterFirstPaint(std::function<void()> task);

  // Asked before the window closes; false keeps it open.
  std::function<bool()> closeRequested;
  // Runs once the window has closed.
  std::function<void()> closed;
  // Runs once, when the window manager's frame around the shown window first becomes known.
  std::function<void()> frameKnown;
  // True while the preview closes only to open again at another zoom: the tool windows stay put.
  std::function<bool()> previewReopening;

  // program::EditorWindow
  std::string caption() const override;
  void setCaption(const std::string& caption) override;
  void setChecked(program::Command command, bool checked) override;
  void setEnabled(program::Command command, bool enabled) override;
  void showButtonElement(program::ToolButton button, int element) override;
  void setButtonEnabled(program::ToolButton button, bool enabled) override;
  settings::WindowGeometry geometry() const override;
  void setGeometry(const settings::WindowGeometry& place) override;
  double screenWidthTwips() const override;
  double screenHeightTwips() const override;
  bool isMinimizedOrMaximized() const override { return isMinimized() || isMaximized(); }
  void showNormal() override { QMainWindow::showNormal(); }
  platform::ControlFont editFont() const override { return editArea_->boxFont(); }
  void setEditFont(const platform::ControlFont& font) override { editArea_->setBoxFont(font); }
  void setFarEastMode(bool farEast) override { editArea_->setFarEastMode(farEast); }
  void layout() override { layoutWindow(); }
  void keepToolWindowsOnTop() override;
  void focusEditArea() override { editArea_->setFocus(); }
  void closeWindow() override { close(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void buildLines();
  void applyPlace(const settings::WindowGeometry& place);
  void runFirstPaintTasks();

  const program::Commands& commands_;
  const program::ProgramState& state_;
  platform::SystemServices& system_;
  QWidget* client_ = nullptr;
  platform::qt::ByteTextBox* editArea_ = nullptr;
  std::array<QAction*, program::CommandCount> actions_{};
  std::array<QMenu*, program::MenuCount> menus_{};
  std::array<PictureButton*, program::ToolButtonCount> buttons_{};
  QFrame* lines_[6] = {};
  ToolWindowHooks toolWindows_;
  std::vector<std::function<void()>> firstPaintTasks_;
  bool painted_ = false;
  bool frameSeen_ = false;
  // The frame's extra size when last seen around a normal window: right after leaving the
  // maximised state the window manager has not framed the window again yet.
  QSize frameExtra_;
  // A place set before the window manager's frame was known; applied again once it is.
  std::optional<settings::WindowGeometry> pendingPlace_;
};

}  // namespace koraven::app
