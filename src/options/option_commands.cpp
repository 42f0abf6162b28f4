// The Option menu's font command and saving the settings.
#include "options/option_commands.h"

#include <stdexcept>

#include "options/recode_edit_text.h"
#include "settings/settings_store.h"

namespace koraven::options {

using program::Command;

// Ties the font and save commands to this object and carries them out. The handlers capture this
// and the members are references, so the object, the context, the edit font and the settings host
// must all be alive whenever a command runs. A chosen font is set, reported through
// editFontChanged and checked for being Far-East, before the text is recoded.
OptionCommands::OptionCommands(program::FeatureContext& context, EditFont& editFont,
                               settings::SettingsHost& settingsHost)
    : context_(context), editFont_(editFont), settingsHost_(settingsHost) {
  context.commands.setHandler(Command::OptionFont, [this] { chooseEditFont(); });
  context.commands.setHandler(Command::OptionSave, [this] { saveSettings(); });
}

void OptionCommands::saveSettings() {
  auto& platform = context_.platform;
  settings::SettingsStore(platform.profile, platform.messages, settingsHost_, context_.settings).saveSettings();
}

void OptionCommands::chooseEditFont() {
  // A copy taken before setFont, so that the old face is still there to compare; a new size or
  // style alone recodes nothing.
  const platform::ControlFont current = editFont_.font();
  platform::FontDialogRequest request{.font = current, .flags = platform::cf::Both | platform::cf::NoSimulations};
  if (auto chosen = context_.platform.dialogs.chooseFont(request)) {
    try {
      platform::BusyPointer busy(context_.platform.system);
      editFont_.setFont(*chosen);
      if (editFontChanged) editFontChanged(editFont_.font());
      editFont_.detectFarEastFont(chosen->face);
      if (editFont_.font().face != current.face)
        recodeEditText(context_.editArea, context_.state.farEastFont, context_.settings.useThaiTrueType,
                       context_.progress);
    } catch (const std::runtime_error&) {
      // A font the window system refuses leaves everything as it was.
    }
  }
  // Reached after a cancelled dialog and a refused font as well.
  context_.window.keepToolWindowsOnTop();
  context_.window.focusEditArea();
}

}  // namespace koraven::options
