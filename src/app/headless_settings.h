// The settings as a run without windows reads them: the editor's settings file, never written,
// and a settings host that keeps only the edit font and the Far-East flag.
#pragma once

#include <string>

#include "platform/font_catalog.h"
#include "platform/profile_store.h"
#include "program/program_state.h"
#include "settings/settings_host.h"

namespace koraven::app {

// Reads through to a store and writes nothing: loading the settings repairs a bad file, which a
// run from the command line must leave as it is for the editor.
class ReadOnlyProfile : public platform::ProfileStore {
 public:
  explicit ReadOnlyProfile(platform::ProfileStore& store) : store_(store) {}
  std::string getString(std::string_view section, std::string_view key, std::string_view fallback,
                        int bufferSize) override {
    return store_.getString(section, key, fallback, bufferSize);
  }
  int putString(std::string_view, std::string_view, std::string_view) override { return 1; }

 private:
  platform::ProfileStore& store_;
};

// The host of the settings without a window: the edit font as loaded, the Far-East flag into
// the program state, windows and menus nowhere.
class HeadlessSettingsHost : public settings::SettingsHost {
 public:
  HeadlessSettingsHost(platform::FontCatalog& fonts, program::ProgramState& state) : fonts_(fonts), state_(state) {}

  double screenWidthTwips() override { return 1024 * 15; }
  double screenHeightTwips() override { return 768 * 15; }
  settings::WindowGeometry mainWindowGeometry() override { return {}; }
  void setMainWindowGeometry(const settings::WindowGeometry&) override {}
  settings::WindowGeometry keyboardWindowGeometry() override { return {}; }
  void setKeyboardWindowGeometry(const settings::WindowGeometry&) override {}
  void queueHelpAtStart() override {}
  platform::ControlFont editFont() override { return font_; }
  void setEditFont(const platform::ControlFont& font) override;
  void detectFarEastFont(const std::string& face) override;
  platform::ControlFont pageBoxFont() override { return font_; }
  void checkFace(const std::string& face) override;
  bool toolbarChecked() override { return true; }
  void setToolbarChecked(bool) override {}
  bool keyboardChecked() override { return false; }
  void showOnScreenKeyboard() override {}
  void setTransferEnabled(bool) override {}

 private:
  platform::FontCatalog& fonts_;
  program::ProgramState& state_;
  platform::ControlFont font_{"Arial", 12};
};

}  // namespace koraven::app
