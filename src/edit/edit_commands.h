// The Edit menu's commands on the edit box: the standard editing keys, the Thai clipboard
// commands, select all, date, redraw.
#pragma once

#include <string_view>

#include "program/feature_context.h"

namespace koraven::edit {

class EditCommands {
 public:
  // Registers its commands with context.commands.
  explicit EditCommands(program::FeatureContext& context);

  // The whole text onto the clipboard, unconverted, whatever is selected.
  void copyAll();
  // The selection as Lumaset code, as TIS-620, and Lumaset code from the clipboard in place of
  // the selection; each under the hourglass, after snapping.
  void copyAsKeymap();
  void copyAsTis();
  void pasteKeymap();

  void selectAll();
  void insertDateTime();
  // Refills the box and ends the text with CR LF when it does not end so.
  void redrawEditor();

 private:
  // Moves the selection off the middle of a Thai cell, unless the edit font is a Far-East one.
  void snap();
  // The box's own keystroke for the command, after snapping when the command works on the selection.
  void sendToFocus(std::string_view keys, bool snapFirst);

  program::FeatureContext& context_;
};

}  // namespace koraven::edit
