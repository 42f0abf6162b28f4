// A settings host with a 9600 x 7200-twip screen that records what loading did to it, and in
// which order.
#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings_host.h"

namespace koraven::settings::testing {

class FakeSettingsHost : public SettingsHost {
 public:
  double screenWidthTwips() override { return 9600; }
  double screenHeightTwips() override { return 7200; }
  WindowGeometry mainWindowGeometry() override { return mainWindow; }
  void setMainWindowGeometry(const WindowGeometry& g) override {
    calls.push_back("main window");
    mainWindow = g;
  }
  WindowGeometry keyboardWindowGeometry() override { return keyboardWindow; }
  void setKeyboardWindowGeometry(const WindowGeometry& g) override {
    calls.push_back("keyboard window");
    keyboardWindow = g;
  }
  void queueHelpAtStart() override {
    calls.push_back("help");
    ++helpQueued;
  }

  platform::ControlFont editFont() override {
    if (editFontFails) throw std::runtime_error("edit box gone");
    return edit;
  }
  void setEditFont(const platform::ControlFont& font) override {
    calls.push_back("edit font " + font.face + " " + std::to_string(static_cast<int>(font.size)));
    refuse(font.face);
    edit = font;
  }
  void detectFarEastFont(const std::string& face) override {
    calls.push_back("far east " + face);
    farEastChecks.push_back(face);
  }
  platform::ControlFont pageBoxFont() override { return pageBox; }
  void checkFace(const std::string& face) override {
    calls.push_back("check face " + face);
    refuse(face);
  }

  bool toolbarChecked() override { return toolbar; }
  void setToolbarChecked(bool checked) override {
    calls.push_back(checked ? "tool bar on" : "tool bar off");
    toolbar = checked;
  }
  bool keyboardChecked() override { return keyboardShown; }
  void showOnScreenKeyboard() override {
    calls.push_back("show keyboard");
    keyboardShown = true;
  }
  void setTransferEnabled(bool enabled) override {
    calls.push_back(enabled ? "transfer on" : "transfer off");
    transferEnabled = enabled;
  }

  // Like the window system: no font without a name, and none of the refused ones.
  void refuse(const std::string& face) const {
    if (face.empty() || std::count(refused.begin(), refused.end(), face))
      throw std::runtime_error("face refused: " + face);
  }

  WindowGeometry mainWindow{600, 450, 9000, 6000};
  WindowGeometry keyboardWindow{300, 4000, 5175, 1500};
  int helpQueued = 0;
  platform::ControlFont edit{"", 9, false, false, false};  // the box before settings apply
  platform::ControlFont pageBox{"Tahoma", 9, false, false, false};
  std::vector<std::string> refused;
  std::vector<std::string> farEastChecks;
  bool toolbar = true;
  bool keyboardShown = false;
  std::optional<bool> transferEnabled;
  bool editFontFails = false;      // the edit box can no longer be asked for its font
  std::vector<std::string> calls;  // what was done to the windows, in order
};

}  // namespace koraven::settings::testing
