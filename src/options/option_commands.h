// The Option menu's font command and saving the settings.
#pragma once

#include <functional>

#include "options/edit_font.h"
#include "platform/control_font.h"
#include "program/feature_context.h"
#include "settings/settings_host.h"

namespace koraven::options {

class OptionCommands {
 public:
  // Registers its commands with context.commands; settingsHost is the window side the save reads.
  OptionCommands(program::FeatureContext& context, EditFont& editFont, settings::SettingsHost& settingsHost);

  // The font dialog; a new face is recoded into the set the text is to be held in.
  void chooseEditFont();
  void saveSettings();

  // Told every new edit font (the find window's boxes follow it).
  std::function<void(const platform::ControlFont&)> editFontChanged;

 private:
  program::FeatureContext& context_;
  EditFont& editFont_;
  settings::SettingsHost& settingsHost_;
};

}  // namespace koraven::options
