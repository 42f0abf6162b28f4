// The window side of loading and saving the settings, each part answered by the feature owning it.
#pragma once

#include <functional>

#include "program/feature_context.h"
#include "settings/settings_host.h"

namespace koraven::input {
// Joins the settings code to the running window through one object: SettingsParts gathers the
// features, and the adapter keeps that bundle and answers the SettingsHost interface from it. The
// feature classes are only declared ahead here, since references to them need no definition; the
// source file includes the headers its calls need.
class InputCommands;
}
namespace koraven::options {
class EditFont;
}
namespace koraven::transfer {
class TransferCommands;
}

namespace koraven::app {

class ShellCommands;

// The reference members must all be bound when the struct is filled, and they make it impossible
// to assign one SettingsParts to another afterwards.
struct SettingsParts {
  program::EditorWindow& window;
  ShellCommands& shell;
  input::InputCommands& input;
  options::EditFont& editFont;
  transfer::TransferCommands& transfer;
  std::function<void()> queueHelpAtStart;
};

class SettingsHostAdapter : public settings::SettingsHost {
 public:
  // Moving parts transfers the callback, while the references go on naming the same feature
  // objects.
  explicit SettingsHostAdapter(SettingsParts parts) : parts_(std::move(parts)) {}

  double screenWidthTwips() override;
  double screenHeightTwips() override;
  settings::WindowGeometry mainWindowGeometry() override;
  void setMainWindowGeometry(const settings::WindowGeometry& g) override;
  settings::WindowGeometry keyboardWindowGeometry() override;
  void setKeyboardWindowGeometry(const settings::WindowGeometry& g) override;
  void queueHelpAtStart() override;
  platform::ControlFont editFont() override;
  void setEditFont(const platform::ControlFont& font) override;
  void detectFarEastFont(const std::string& face) override;
  platform::ControlFont pageBoxFont() override;
  void checkFace(const std::string& face) override;
  bool toolbarChecked() override;
  void setToolbarChecked(bool checked) override;
  bool keyboardChecked() override;
  void showOnScreenKeyboard() override;
  void setTransferEnabled(bool enabled) override;

 private:
  // Owns the callback but none of the features, which must therefore outlive the adapter.
  SettingsParts parts_;
};

}  // namespace koraven::app
