// The options dialog as the options logic sees it; its widget lives with the application.
#pragma once

#include <string>
#include <vector>

#include "options/environment_options.h"

namespace koraven::options {

// What the dialog's buttons ask for.
class EnvironmentEvents {
 public:
  virtual ~EnvironmentEvents() = default;
  virtual void okClicked() = 0;
  // The cancel button, Esc, or the close box of the dialog's frame.
  virtual void cancelClicked() = 0;
  // One of the transfer-mode option buttons was chosen.
  virtual void transferModeClicked() = 0;
};

// The modal dialog with the keyboard type, the toggle key, the transfer settings and paste key,
// the print line breaking, the Thai TrueType set, the redraw option, and OK, Cancel and Help.
class EnvironmentWindow {
 public:
  EnvironmentWindow() = default;
  EnvironmentWindow(const EnvironmentWindow&) = delete;
  EnvironmentWindow& operator=(const EnvironmentWindow&) = delete;
  virtual ~EnvironmentWindow() = default;

  // Empties both lists and fills them with these items.
  virtual void setListItems(const std::vector<std::string>& toggleKeys, const std::vector<std::string>& pasteKeys) = 0;
  virtual EnvironmentValues values() const = 0;
  virtual void setValues(const EnvironmentValues& values) = 0;
  // The paste-key frame with its check boxes, label and list; the two transfer check boxes.
  virtual void setTransferControlsEnabled(const TransferControls& enabled) = 0;

  // Centres the dialog over the editor window and shows it modally; returns once it is closed.
  virtual void showModal() = 0;
  virtual void closeDialog() = 0;
};

}  // namespace koraven::options
