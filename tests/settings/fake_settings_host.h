// A settings host with a 9600 x 7200-twip screen that records what loading did to it.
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
  void setMainWindowGeometry(const WindowGeometry& g) override { mainWindow = g; }
  WindowGeometry keyboardWindowGeometry() override { return keyboardWindow; }
  void setKeyboardWindowGeometry(const WindowGeometry& g) override { keyboardWindow = g; }
  void queueHelpAtStart() override { ++helpQueued; }

  platform::ControlFont editFont() override { return edit; }
  void setEditFont(const platform::ControlFont& font) override {
    checkFace(font.face);
    edit = font;
  }
  void detectFarEastFont(const std::string& face) override { farEastChecks.push_back(face); }
  platform::ControlFont pageBoxFont() override { return pageBox; }
  // Like the window system: no font without a name, and none of the refused ones.
  void checkFace(const std::string& face) override {
    if (face.empty() || std::count(refused.begin(), refused.end(), face))
      throw std::runtime_error("face refused: " + face);
  }

  bool toolbarChecked() override { return toolbar; }
  void setToolbarChecked(bool checked) override { toolbar = checked; }
  bool keyboardChecked() override { return keyboardShown; }
  void showOnScreenKeyboard() override { keyboardShown = true; }
  void setTransferEnabled(bool enabled) override { transferEnabled = enabled; }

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
};

}  // namespace koraven::settings::testing
