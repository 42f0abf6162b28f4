// The Edit menu's commands on the edit box.
#include "edit/edit_commands.h"

#include <cstdio>
#include <ctime>

#include "charset/conversion_progress.h"
#include "charset/lumaset.h"
#include "edit/edit_limit.h"
#include "platform/clipboard.h"
#include "typing/input_engine.h"

namespace koraven::edit {

using program::Command;

EditCommands::EditCommands(program::FeatureContext& context) : context_(context) {
  auto& commands = context.commands;
  commands.setHandler(Command::EditUndo, [this] { sendToFocus("%{BACKSPACE}", false); });
  commands.setHandler(Command::EditCut, [this] { sendToFocus("+{DEL}", true); });
  commands.setHandler(Command::EditCopy, [this] { sendToFocus("^{INSERT}", true); });
  commands.setHandler(Command::CopyKeymap, [this] { copyAsKeymap(); });
  commands.setHandler(Command::CopyTis, [this] { copyAsTis(); });
  commands.setHandler(Command::EditCopyAll, [this] { copyAll(); });
  commands.setHandler(Command::EditPaste, [this] { sendToFocus("+{INSERT}", true); });
  commands.setHandler(Command::PasteKeymap, [this] { pasteKeymap(); });
  commands.setHandler(Command::EditDelete, [this] { sendToFocus("{DEL}", true); });
  commands.setHandler(Command::EditSelectAll, [this] { selectAll(); });
  commands.setHandler(Command::EditDateTime, [this] { insertDateTime(); });
  commands.setHandler(Command::EditRedraw, [this] { redrawEditor(); });
  // What the box refuses itself: a key beeps, as at a full text box; a paste or a drop says why.
  context.editArea.setTooLongHandler([this](bool typed) {
    if (typed) context_.platform.system.beep();
    else sayTooLong(context_);
  });
}

void EditCommands::snap() {
  if (!context_.state.farEastFont) context_.engine.snapSelection(context_.editArea);
}

void EditCommands::sendToFocus(std::string_view keys, bool snapFirst) {
  if (snapFirst) snap();
  context_.platform.keys.sendKeys(keys);
}

void EditCommands::copyAll() {
  // Other programs get the text as the edit box shows it.
  const auto as = context_.state.farEastFont ? platform::ClipboardText::ShiftJis : platform::ClipboardText::Thai;
  context_.platform.clipboard.setBytes(context_.editArea.text(), as);
}

void EditCommands::copyAsKeymap() {
  platform::BusyPointer busy(context_.platform.system);
  snap();
  // The table covers the Thai TrueType variant codes too, so nothing is converted first.
  context_.platform.clipboard.setBytes(charset::translateLumaset(context_.editArea.selText(), charset::keymapCopyTable),
                                       platform::ClipboardText::Latin1);
}

void EditCommands::copyAsTis() {
  platform::BusyPointer busy(context_.platform.system);
  snap();
  std::string text = context_.editArea.selText();
  charset::runConversion(charset::WholeTextConversion::ToTis, text, context_.progress);
  context_.platform.clipboard.setBytes(text, platform::ClipboardText::Thai);
}

void EditCommands::pasteKeymap() {
  platform::BusyPointer busy(context_.platform.system);
  snap();
  const std::string code = context_.platform.clipboard.bytes(platform::ClipboardText::Latin1);
  // Inserted as the table gives it, whether or not the text is held in the Thai TrueType set.
  const std::string text = charset::translateLumaset(code, charset::keymapPasteTable);
  auto& edit = context_.editArea;
  if (fitsOrSay(context_, edit.selStart(), edit.selLength(), text)) edit.setSelText(text);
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
  char text[80];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  auto& edit = context_.editArea;
  if (fitsOrSay(context_, edit.selStart(), edit.selLength(), text)) edit.setSelText(text);
}

void EditCommands::redrawEditor() {
  auto& edit = context_.editArea;
  const int caret = edit.selStart();
  std::string text = edit.text();
  edit.setText("");
  edit.setText(text);
  edit.setSelStart(caret);
  // The line end only where it fits: a full document is redrawn as it is.
  if (!text.ends_with("\r\n") && edit.fitsInFile(edit.textLength(), 0, "\r\n")) {
    edit.setText(text + "\r\n");
    edit.setSelStart(caret);
  }
}

}  // namespace koraven::edit
