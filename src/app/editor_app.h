// The running program: its state, the editor window and the commands behind its menus.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "charset/conversion_progress.h"
#include "document/document_state.h"
#include "input/input_engine.h"
#include "input/thai_key_table.h"
#include "platform/platform.h"
#include "print/check_printer.h"
#include "settings/settings.h"
#include "settings/settings_host.h"

namespace koraven::app {

class MainWindow;
class HelpKeyFilter;

class EditorApp : private settings::SettingsHost, private charset::ConversionProgress {
 public:
  EditorApp(platform::Platform& platform, std::string programDir);
  ~EditorApp() override;

  // Start-up in its fixed order; commandLine is the whole command-line text.
  void start(const std::string& commandLine);

  MainWindow& window() { return *window_; }
  settings::Settings& settings() { return settings_; }
  document::DocumentState& document() { return document_; }
  input::InputEngine& engine() { return *engine_; }
  const input::ThaiKeyTable& keyTable() const { return keyTable_; }
  bool farEastFont() const { return farEastFont_; }
  // Saves the current settings (the OptionSave command).
  void saveSettings();
  // The find window's boxes take the editor font (capped there) once that window exists.
  std::function<void(const platform::ControlFont&)> copyFontToFindBoxes;

 private:
  void wireCommands();
  void onThaiModeChanged(bool thaiOn);
  void updateCaption();
  void newDocument();
  void readStartFile();
  bool saveChangesPrompt();

  // Commands of the editor window itself.
  void toggleToolbar();
  void toggleOnScreenKeyboard();
  void selectAll();
  void insertDateTime();
  void redrawEditor();
  void fitWindowToPrintWidth();
  bool checkPrinter();
  void chooseEditFont();
  void sendToFocus(std::string_view keys, bool snapFirst);

  // SettingsHost
  double screenWidthTwips() override;
  double screenHeightTwips() override;
  settings::WindowGeometry mainWindowGeometry() override;
  void setMainWindowGeometry(const settings::WindowGeometry& g) override;
  settings::WindowGeometry keyboardWindowGeometry() override;
  void setKeyboardWindowGeometry(const settings::WindowGeometry& g) override { keyboardGeometry_ = g; }
  void queueHelpAtStart() override { helpAtStart_ = true; }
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

  // ConversionProgress: the hourglass and a caption text while the whole text converts.
  void begin(std::string_view caption) override;
  void end() override;

  platform::Platform& platform_;
  std::string programDir_;
  settings::Settings settings_;
  document::DocumentState document_;
  input::ThaiKeyTable keyTable_;
  bool farEastFont_ = false;
  std::unique_ptr<input::InputEngine> engine_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<HelpKeyFilter> helpKeys_;
  std::optional<settings::WindowGeometry> keyboardGeometry_;  // until the settings give one
  std::optional<settings::WindowGeometry> pendingGeometry_;  // set before the frame was known
  bool helpAtStart_ = false;
  std::string savedCaption_;
};

}  // namespace koraven::app
