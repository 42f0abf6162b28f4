// The window side of loading and saving the settings, each part answered by the feature owning it.
#include "app/settings_host_adapter.h"

#include "app/shell_commands.h"

#include "input/input_commands.h"
#include "options/edit_font.h"
#include "transfer/transfer_commands.h"

namespace koraven::app {

// Forwards each request of the settings code to the feature that holds the value, keeping no copy
// here, so a getter reports the live state at the moment of the call. Window measures go to the
// editor window, the keyboard's place and visibility to the input commands, fonts to the edit
// font, and the rest to the shell, the transfer commands or a callback.
double SettingsHostAdapter::screenWidthTwips() { return parts_.window.screenWidthTwips(); }
double SettingsHostAdapter::screenHeightTwips() { return parts_.window.screenHeightTwips(); }
settings::WindowGeometry SettingsHostAdapter::mainWindowGeometry() { return parts_.window.geometry(); }
void SettingsHostAdapter::setMainWindowGeometry(const settings::WindowGeometry& g) { parts_.window.setGeometry(g); }

settings::WindowGeometry SettingsHostAdapter::keyboardWindowGeometry() { return parts_.input.keyboardGeometry(); }
void SettingsHostAdapter::setKeyboardWindowGeometry(const settings::WindowGeometry& g) {
  parts_.input.setKeyboardGeometry(g);
}

// Calls the std::function held in parts_; an empty one would throw std::bad_function_call, so it
// has to be filled when the adapter is built.
void SettingsHostAdapter::queueHelpAtStart() { parts_.queueHelpAtStart(); }

platform::ControlFont SettingsHostAdapter::editFont() { return parts_.editFont.font(); }
void SettingsHostAdapter::setEditFont(const platform::ControlFont& font) { parts_.editFont.setFont(font); }
void SettingsHostAdapter::detectFarEastFont(const std::string& face) { parts_.editFont.detectFarEastFont(face); }
// The header and footer boxes start with the edit font.
platform::ControlFont SettingsHostAdapter::pageBoxFont() { return parts_.editFont.font(); }
void SettingsHostAdapter::checkFace(const std::string& face) { parts_.editFont.checkFace(face); }

bool SettingsHostAdapter::toolbarChecked() { return parts_.shell.toolbarShown(); }
// Changes the flag and the check mark only. Unlike toggleToolbar, this neither lays out the window
// nor moves the focus, so the tool bar's new state shows at the window's next layout.
void SettingsHostAdapter::setToolbarChecked(bool checked) { parts_.shell.setToolbarShown(checked); }

bool SettingsHostAdapter::keyboardChecked() { return parts_.input.keyboardShown(); }
void SettingsHostAdapter::showOnScreenKeyboard() { parts_.input.showOnScreenKeyboard(); }

void SettingsHostAdapter::setTransferEnabled(bool enabled) { parts_.transfer.setTransferEnabled(enabled); }

}  // namespace koraven::app
