// The running program: it owns the state and the features, and keeps the start-up order.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/on_screen_keyboard.h"
#include "platform/platform.h"
#include "program/caption_progress.h"
#include "program/commands.h"
#include "program/program_state.h"
#include "settings/settings.h"
#include "typing/thai_key_table.h"

namespace koraven::typing {
class InputEngine;
}
namespace koraven::input {
class InputCommands;
}
namespace koraven::document {
class Document;
class DocumentCommands;
class RecoveryKeeper;
}
namespace koraven::edit {
class EditCommands;
class SearchCommands;
}
namespace koraven::print {
class PrintCommands;
class PageLayoutCommands;
}
namespace koraven::options {
class EditFont;
class OptionCommands;
class EnvironmentCommands;
}
namespace koraven::transfer {
class TransferCommands;
}
namespace koraven::program {
struct FeatureContext;
}

namespace koraven::app {

class MainWindow;
class HelpKeyFilter;
class ShellCommands;
class SettingsHostAdapter;
class TransferLock;
class FileDrop;

class EditorApp {
 public:
  // recoveryFolder is where the copies of unsaved work are kept, shared with the other editors
  // of this user.
  EditorApp(platform::Platform& platform, std::string programDir, std::string recoveryFolder);
  ~EditorApp();

  // Start-up in its fixed order; commandLine is the one file named on the command line, or empty.
  void start(const std::string& commandLine);

  MainWindow& window() { return *window_; }
  settings::Settings& settings() { return settings_; }
  program::ProgramState& state() { return state_; }
  document::Document& document() { return *documentModel_; }
  document::DocumentCommands& documentCommands() { return *document_; }
  document::RecoveryKeeper& recovery() { return *recovery_; }
  const program::Commands& commands() const { return commands_; }
  typing::InputEngine& engine() { return *engine_; }
  input::InputCommands& inputCommands() { return *input_; }
  const typing::ThaiKeyTable& keyTable() const { return keyTable_; }
  bool farEastFont() const { return state_.farEastFont; }
  // Saves the current settings (the OptionSave command).
  void saveSettings();
  // What starts an editor of its own for each of these files (dropped on the window beyond the
  // first); without one they are not opened.
  void setEditorStarter(std::function<void(const std::vector<std::string>&)> starter) {
    startEditors_ = std::move(starter);
  }

 private:
  void wireWindow();
  // What the on-screen keyboard is built from: its window, the key table, the pictures' folder.
  input::OnScreenKeyboardSetup keyboardSetup();

  platform::Platform& platform_;
  std::string programDir_;
  settings::Settings settings_;
  program::ProgramState state_;
  program::Commands commands_;
  typing::ThaiKeyTable keyTable_;
  std::unique_ptr<typing::InputEngine> engine_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<program::CaptionProgress> progress_;
  // The caption follows its name, so it comes after the window.
  std::unique_ptr<document::Document> documentModel_;
  std::unique_ptr<program::FeatureContext> context_;

  std::unique_ptr<input::InputCommands> input_;
  std::unique_ptr<document::DocumentCommands> document_;
  std::unique_ptr<document::RecoveryKeeper> recovery_;
  std::unique_ptr<edit::EditCommands> edit_;
  // Owns the find window, a child of the editor window: it must go before the window does.
  std::unique_ptr<edit::SearchCommands> search_;
  std::unique_ptr<print::PrintCommands> print_;
  // Owns the page layout dialog while it is open, a child of the editor window.
  std::unique_ptr<print::PageLayoutCommands> pageLayout_;
  std::unique_ptr<TransferLock> transferLock_;
  std::unique_ptr<transfer::TransferCommands> transfer_;
  std::unique_ptr<options::EditFont> editFont_;
  std::unique_ptr<ShellCommands> shell_;
  std::unique_ptr<SettingsHostAdapter> settingsHost_;
  std::unique_ptr<options::OptionCommands> options_;
  // Owns the options dialog while it is open, a child of the editor window.
  std::unique_ptr<options::EnvironmentCommands> environment_;
  std::unique_ptr<HelpKeyFilter> helpKeys_;
  std::unique_ptr<FileDrop> fileDrop_;
  std::function<void(const std::vector<std::string>&)> startEditors_;

  bool helpAtStart_ = false;
  // The place written while the window manager's frame was not known yet (the first start).
  std::optional<std::string> unframedPlaceWritten_;
};

}  // namespace koraven::app
