// Loading the program's settings from KORAVEN.INI at start-up and saving them back.
#pragma once

#include <string_view>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/profile_store.h"
#include "settings/settings.h"
#include "settings/settings_host.h"

namespace koraven::settings {

// Shown with mb::IconExclamation when a save fails.
inline constexpr std::string_view kWriteErrorMessage =
    "KORAVEN.INI ファイルへの書き込みでエラーが発生しました";

class SettingsStore {
 public:
  SettingsStore(platform::ProfileStore& profile, platform::MessageBoxes& messages,
                SettingsHost& host, Settings& settings);

  // Reads every key into the settings and the host's windows. Bad values become their
  // defaults and the file is rewritten; a value the window system refuses (an unknown face)
  // abandons reading and puts safe defaults in place, which are then saved. Never throws.
  void loadSettings();

  // Writes every key from the current state, in one replacement of the file, so that a
  // failure or a crash leaves the old file or the new one. A failed write, or any error while
  // gathering the values, writes nothing and shows the write-error message; false then.
  bool saveSettings();

  // True when the file holds a window place (a start without one is a first start).
  bool hasWindowPlace();
  // Writes only the main window's place, as it is now; false when the write failed.
  bool writeWindowPlace();

 private:
  void readGeneralOptions();
  void readTextTransfer();
  void readPageLayout();
  FontSpec readPageFont(std::string_view nameKey, std::string_view sizeKey,
                        std::string_view underlineKey);
  void takeErrorPath();
  bool writeAll();
  std::vector<platform::ProfileEntry> allEntries();
  std::string get(std::string_view section, std::string_view key);

  platform::ProfileStore& profile_;
  platform::MessageBoxes& messages_;
  SettingsHost& host_;
  Settings& settings_;
  bool repair_ = false;
};

}  // namespace koraven::settings
