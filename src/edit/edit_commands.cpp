// The Edit menu's commands on the edit box.
#include "edit/edit_commands.h"

#include <cstdio>
#include <ctime>

#include "input/input_engine.h"

namespace koraven::edit {

using program::Command;

EditCommands::EditCommands(program::FeatureContext& context) : context_(context) {
  auto& commands = context.commands;
  commands.setHandler(Command::EditUndo, [this] { sendToFocus("%{BACKSPACE}", false); });
  commands.setHandler(Command::EditCut, [this] { sendToFocus("+{DEL}", true); });
  commands.setHandler(Command::EditCopy, [this] { sendToFocus("^{INSERT}", true); });
  commands.setHandler(Command::EditPaste, [this] { sendToFocus("+{INSERT}", true); });
  commands.setHandler(Command::EditDelete, [this] { sendToFocus("{DEL}", true); });
  commands.setHandler(Command::EditSelectAll, [this] { selectAll(); });
  commands.setHandler(Command::EditDateTime, [this] { insertDateTime(); });
  commands.setHandler(Command::EditRedraw, [this] { redrawEditor(); });
}

void EditCommands::snap() {
  if (!context_.state.farEastFont) context_.engine.snapSelection(context_.editArea);
}

void EditCommands::sendToFocus(std::string_view keys, bool snapFirst) {
  if (snapFirst) snap();
  context_.platform.keys.sendKeys(keys);
}

void EditCommands::selectAll() {
  auto& edit = context_.editArea;
  edit.setSelStart(0);
  edit.setSelLength(edit.textLength());
}

void EditCommands::insertDateTime() {
  snap();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  context_.editArea.setSelText(text);
}

void EditCommands::redrawEditor() {
  auto& edit = context_.editArea;
  const int caret = edit.selStart();
  std::string text = edit.text();
  edit.setText("");
  edit.setText(text);
  edit.setSelStart(caret);
  if (!text.ends_with("\r\n")) {
    edit.setText(text + "\r\n");
    edit.setSelStart(caret);
  }
}

}  // namespace koraven::edit
