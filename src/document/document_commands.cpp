// The document's life: new, open, save, save as, the save prompt, and reading and writing.
#include "document/document_commands.h"

#include <optional>

#include "charset/conversion_progress.h"
#include "document/document_messages.h"
#include "document/document_state.h"

namespace koraven::document {
namespace {

using charset::WholeTextConversion;
using program::Command;

constexpr std::string_view NewDocumentText = "\r\n";

std::string trimmedSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A dialog's name ends at a NUL byte, as the file functions would read it.
std::string upToNul(const std::string& path) { return path.substr(0, path.find('\0')); }

FileFormat formatFor(SaveType type, FileFormat current) {
  switch (type) {
    case SaveType::Tis620CrLf: return {TextEncoding::Tis620, LineEnds::CrLf};
    case SaveType::Utf8Lf: return {TextEncoding::Utf8, LineEnds::Lf};
    case SaveType::DocumentFormat: break;
  }
  return current;
}

}  // namespace

DocumentCommands::DocumentCommands(program::FeatureContext& context) : context_(context) {
  context.commands.setHandler(Command::FileNew, [this] { newDocument(); });
  context.commands.setHandler(Command::FileOpen, [this] { openDocument(); });
  context.commands.setHandler(Command::FileSave, [this] { saveDocument(); });
  context.commands.setHandler(Command::FileSaveAs, [this] { saveDocumentAs(); });
}

void DocumentCommands::openAtStart(const std::string& commandLine) {
  auto& document = context_.state.document;
  document.fileName = trimmedSpaces(commandLine);
  // A file that cannot be read leaves an untitled document, so that no later Save writes an
  // empty text over the file that was refused.
  if (document.fileName.empty() || !readDocumentFile()) {
    newDocument();
    return;
  }
  updateCaption();
  document.modified = false;
}

void DocumentCommands::newDocument() {
  if (!saveChangesPrompt()) return;
  context_.editArea.setText(NewDocumentText);
  context_.editArea.setSelStart(0);
  context_.state.document.fileName = program::UntitledName;
  format_ = {};
  updateCaption();
  context_.state.document.modified = false;
}

void DocumentCommands::openDocument() {
  if (!saveChangesPrompt()) return;
  auto& document = context_.state.document;
  const std::optional<platform::FileDialogResult> chosen = context_.platform.dialogs.openFile(dialogs_.openRequest());
  if (!chosen) {
    context_.state.operationCancelled = true;
  } else {
    dialogs_.openAccepted(*chosen);
    const std::string previousName = document.fileName;
    document.fileName = upToNul(chosen->path);
    context_.state.operationCancelled = false;
    if (!readDocumentFile()) {
      const std::string failedName = document.fileName;
      newDocument();
      // Cancelling the fallback's prompt keeps the text that is still in the box under its own
      // name, so that a later Save cannot write it over the file that failed to open.
      if (context_.state.operationCancelled && document.fileName == failedName) {
        document.fileName = previousName;
        updateCaption();
      }
      return;
    }
    document.modified = false;
    updateCaption();
  }
  backToTheEditArea();
}

void DocumentCommands::saveDocument() {
  auto& document = context_.state.document;
  if (document.openedFromDoc || isUntitled(document.fileName)) {
    // A CU-Writer document is never overwritten without the user choosing the name; an
    // untitled one is saved only when there is something to save.
    if (document.openedFromDoc || document.modified) {
      saveDocumentAs();
      if (!context_.state.operationCancelled) document.modified = false;
    }
  } else if (writeDocumentFile(format_)) {
    document.modified = false;
  }
  context_.window.focusEditArea();
}

void DocumentCommands::saveDocumentAs() {
  const std::optional<platform::FileDialogResult> chosen = context_.platform.dialogs.saveFile(dialogs_.saveAsRequest());
  if (!chosen) {
    context_.state.operationCancelled = true;
  } else {
    const SaveType type = dialogs_.saveAsAccepted(*chosen);
    context_.state.document.fileName = upToNul(chosen->path);
    context_.state.operationCancelled = false;
    writeDocumentFile(formatFor(type, format_));
    updateCaption();
  }
  backToTheEditArea();
}

bool DocumentCommands::saveChangesPrompt() {
  context_.state.operationCancelled = false;
  const auto& document = context_.state.document;
  if (!document.modified) return true;
  const int answer = context_.platform.messages.showTitled(
      saveChangesText(document.fileName), platform::mb::YesNoCancel | platform::mb::IconExclamation,
      context_.window.caption());
  if (answer == platform::mb::IdYes) {
    saveDocumentAs();
  } else if (answer != platform::mb::IdNo) {
    context_.state.operationCancelled = true;
  }
  return !context_.state.operationCancelled;
}

bool DocumentCommands::readDocumentFile() {
  auto& platform = context_.platform;
  auto& document = context_.state.document;
  const std::string path = document.fileName;
  std::optional<platform::BusyPointer> busy(std::in_place, platform.system);
  std::string bytes;
  platform::FileStatus status = platform.files.readFile(path, &bytes, MaxFileSize);
  // A name that does not exist yet (typed into the dialog) is created as an empty file.
  if (status.kind() == platform::FileStatus::Kind::NotFound) status = platform.files.writeFile(path, {});
  if (!status.isOk()) {
    busy.reset();
    const bool tooLarge = status.kind() == platform::FileStatus::Kind::TooLarge;
    platform.messages.show(tooLarge ? tooLargeText(path) : std::string(ReadErrorMessage),
                           platform::mb::Ok | platform::mb::IconExclamation);
    context_.state.operationCancelled = true;
    return false;
  }

  const bool fromDoc = isCuWriterName(path);
  FileFormat format;
  if (fromDoc) {
    charset::runConversion(WholeTextConversion::DocText, bytes, context_.progress);
  } else {
    format = recogniseFormat(bytes, thaiProcessing());
    bytes = toEditText(std::move(bytes), format);
  }
  // The edit text is held in the set typing produces.
  if (holdsThaiTrueType()) charset::runConversion(WholeTextConversion::ToThaiTrueType, bytes, context_.progress);
  document.openedFromDoc = fromDoc;
  format_ = format;
  context_.editArea.setText(bytes);
  platform.files.removeStaleTemporaries(path);
  return true;
}

bool DocumentCommands::writeDocumentFile(FileFormat format) {
  auto& platform = context_.platform;
  auto& document = context_.state.document;
  std::optional<platform::BusyPointer> busy(std::in_place, platform.system);
  std::string text = context_.editArea.text();
  if (holdsThaiTrueType()) charset::runConversion(WholeTextConversion::ToTis, text, context_.progress);
  std::size_t unmapped = 0;
  const std::string bytes = toFileBytes(std::move(text), format, &unmapped);
  std::string failure;
  if (unmapped != 0) {
    // Written as U+FFFD they would be lost without the user knowing.
    failure = notUtf8Text(document.fileName, unmapped);
  } else if (const platform::FileStatus status = platform.files.writeFile(document.fileName, bytes); !status.isOk()) {
    failure = writeFailedText(status);
  }
  if (!failure.empty()) {
    busy.reset();
    platform.messages.show(failure, platform::mb::Ok | platform::mb::IconExclamation);
    context_.state.operationCancelled = true;
    return false;
  }
  platform.files.removeStaleTemporaries(document.fileName);
  document.openedFromDoc = false;
  format_ = format;
  return true;
}

void DocumentCommands::updateCaption() { context_.window.setCaption(captionFor(context_.state.document.fileName)); }

void DocumentCommands::backToTheEditArea() {
  context_.window.keepToolWindowsOnTop();
  context_.window.focusEditArea();
}

}  // namespace koraven::document
