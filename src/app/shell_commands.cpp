// The window's own commands: leaving, the tool-bar switch, the help and the About box.
#include "app/shell_commands.h"

#include "app/other_dialog.h"

namespace koraven::app {

using program::Command;

// Binds the shell's menu commands to handlers at construction; afterwards they run whenever the
// command table calls them. Several handlers capture this, so the object must stay alive, at the
// same address, for as long as they can be called. The tool-bar switch keeps its state in the
// shared context, not in this class.
ShellCommands::ShellCommands(program::FeatureContext& context, QWidget& owner) : context_(context), owner_(owner) {
  auto& commands = context.commands;
  auto& help = context.platform.help;
  commands.setHandler(Command::FileExit, [this] { context_.window.closeWindow(); });
  commands.setHandler(Command::OptionToolbar, [this] { toggleToolbar(); });
  commands.setHandler(Command::HelpContents, [&help] { help.winHelp(platform::help::Contents, 0); });
  commands.setHandler(Command::HelpSearch, [&help] { help.winHelp(platform::help::PartialKey, 0, ""); });
  commands.setHandler(Command::HelpHelp, [&help] { help.winHelp(platform::help::HelpOnHelp, 0); });
  commands.setHandler(Command::HelpAbout, [this] {
    showAboutBox(owner_);
    context_.window.keepToolWindowsOnTop();
  });
}

void ShellCommands::setToolbarShown(bool shown) {
  context_.state.toolbarShown = shown;
  context_.window.setChecked(Command::OptionToolbar, shown);
}

// The flag is flipped before layout() so that the window is arranged for the new state; the focus
// then goes to the edit area.
void ShellCommands::toggleToolbar() {
  setToolbarShown(!toolbarShown());
  context_.window.layout();
  context_.window.focusEditArea();
}

}  // namespace koraven::app
