// The editor window: caption, menus, the picture tool bar and the edit box, and its layout.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/qt/byte_text_box.h"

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

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();

  QAction* action(std::string_view name) const;
  QMenu* menu(std::string_view name) const;
  PictureButton* button(std::string_view name) const;
  platform::qt::ByteTextBox* editArea() const { return editArea_; }
  QWidget* clientArea() const { return client_; }
  QFrame* line(int number) const;  // Line1 ... Line6

  // The command a menu item or a tool-bar button runs, by command name.
  void setCommand(std::string_view name, std::function<void()> command);
  void runCommand(std::string_view name);
  bool hasCommand(std::string_view name) const;

  void setToolWindowHooks(ToolWindowHooks hooks) { toolWindows_ = std::move(hooks); }
  void keepToolWindowsOnTop();
  // The layout rule, run on every resize and once at start-up.
  void layoutWindow();

  bool toolbarChecked() const;
  // Asked before the window closes; false keeps it open.
  std::function<bool()> closeRequested;
  // Runs once the window has closed.
  std::function<void()> closed;
  // Runs once, when the window manager's frame around the shown window first becomes known.
  std::function<void()> frameKnown;
  bool reopenPreview = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void buildLines();

  QWidget* client_ = nullptr;
  platform::qt::ByteTextBox* editArea_ = nullptr;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  std::map<std::string, PictureButton*, std::less<>> buttons_;
  std::map<std::string, std::function<void()>, std::less<>> commands_;
  QFrame* lines_[6] = {};
  ToolWindowHooks toolWindows_;
  bool frameSeen_ = false;
};

}  // namespace koraven::app
