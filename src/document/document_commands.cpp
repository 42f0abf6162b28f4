// The document's life: new, open, save, save as, the save prompt, and reading and writing.
#include "document/document_commands.h"

#include <optional>

#include "charset/conversion_progress.h"
#include "document/document_messages.h"
#include "document/document_state.h"
#include "document/edit_text_of_file.h"

namespace koraven::document {
namespace {

using charset::WholeTextConversion;
using program::Command;
using program::Outcome;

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

DocumentCommands::DocumentCommands(program::FeatureContext& context, Document& document)
    : context_(context), document_(document) {
  context.commands.setHandler(Command::FileNew, [this] { newDocument(); });
  context.commands.setHandler(Command::FileOpen, [this] { openDocument(); });
  context.commands.setHandler(Command::FileSave, [this] { saveDocument(); });
  context.commands.setHandler(Command::FileSaveAs, [this] { saveDocumentAs(); });
}

void DocumentCommands::openAtStart(const std::string& commandLine) {
  const std::string path = trimmedSpaces(commandLine);
  // A file that cannot be read leaves an untitled document, so that no later Save writes an
  // empty text over the file that was refused.
  if (path.empty() || readDocumentFile(path) != Outcome::Done) newDocument();
}

Outcome DocumentCommands::newDocument() { return newDocument(document_.fileName()); }

Outcome DocumentCommands::newDocument(std::string_view promptNames) {
  if (const Outcome asked = saveChangesPrompt(promptNames); asked != Outcome::Done) return asked;
  context_.editArea.setText(NewDocumentText);
  context_.editArea.setSelStart(0);
  document_.startNew();
  limitEditsToTheFile();
  return Outcome::Done;
}

Outcome DocumentCommands::openDocument() {
  if (const Outcome asked = saveChangesPrompt(); asked != Outcome::Done) return asked;
  const std::optional<platform::FileDialogResult> chosen = context_.platform.dialogs.openFile(dialogs_.openRequest());
  if (!chosen) {
    backToTheEditArea();
    return Outcome::Cancelled;
  }
  dialogs_.openAccepted(*chosen);
  return openChosenFile(upToNul(chosen->path));
}

Outcome DocumentCommands::openDocumentFile(const std::string& path) {
  if (const Outcome asked = saveChangesPrompt(); asked != Outcome::Done) return asked;
  return openChosenFile(path);
}

Outcome DocumentCommands::openChosenFile(const std::string& path) {
  const Outcome outcome = readDocumentFile(path);
  if (outcome != Outcome::Done) {
    // The fallback's prompt names the file that failed; the document keeps its own name
    // until the new one replaces it, so a cancelled prompt leaves it whole, and a later Save
    // cannot write it over the file that failed to open.
    newDocument(path);
    return outcome;
  }
  backToTheEditArea();
  return outcome;
}

Outcome DocumentCommands::saveDocument() {
  Outcome outcome = Outcome::Done;
  if (document_.openedFromDoc() || document_.isUntitled()) {
    // A CU-Writer document is never overwritten without the user choosing the name; an
    // untitled one is saved only when there is something to save.
    if (document_.openedFromDoc() || document_.modified()) outcome = saveDocumentAs();
  } else if (const auto now = changedOnDisk(); now && !askAboutChange(changedOnDiskSaveText(document_.fileName()), *now)) {
    // Another program's work is not written over without the user's word.
    outcome = Outcome::Cancelled;
  } else {
    outcome = writeDocumentFile(document_.format());
  }
  if (outcome == Outcome::Done) document_.markSaved();
  context_.window.focusEditArea();
  return outcome;
}

Outcome DocumentCommands::saveDocumentAs() {
  const std::optional<platform::FileDialogResult> chosen = context_.platform.dialogs.saveFile(dialogs_.saveAsRequest());
  Outcome outcome = Outcome::Cancelled;
  if (chosen) {
    const SaveType type = dialogs_.saveAsAccepted(*chosen);
    document_.setFileName(upToNul(chosen->path));
    outcome = writeDocumentFile(formatFor(type, document_.format()));
  }
  backToTheEditArea();
  return outcome;
}

Outcome DocumentCommands::offerReload() {
  if (document_.modified()) return Outcome::Done;  // the next Save asks
  const auto now = changedOnDisk();
  if (!now || now == askedAbout_) return Outcome::Done;
  if (!askAboutChange(changedOnDiskReloadText(document_.fileName()), *now)) return Outcome::Cancelled;
  const int caret = context_.editArea.selStart();
  const Outcome outcome = readDocumentFile(document_.fileName());
  if (outcome == Outcome::Done) context_.editArea.setSelStart(caret);
  return outcome;
}

std::optional<platform::DiskStamp> DocumentCommands::changedOnDisk() const {
  const std::optional<platform::DiskStamp>& known = document_.diskStamp();
  if (!known) return std::nullopt;
  platform::DiskStamp now;
  if (!context_.platform.files.stampNow(document_.fileName(), &now).isOk() || now == *known) return std::nullopt;
  return now;
}

bool DocumentCommands::askAboutChange(const std::string& text, const platform::DiskStamp& now) {
  askedAbout_ = now;
  const int answer = context_.platform.messages.showTitled(
      text, platform::mb::YesNo | platform::mb::IconExclamation | platform::mb::DefaultSecond, context_.window.caption());
  return answer == platform::mb::IdYes;
}

Outcome DocumentCommands::saveChangesPrompt() { return saveChangesPrompt(document_.fileName()); }

Outcome DocumentCommands::saveChangesPrompt(std::string_view namedAs) {
  if (!document_.modified()) return Outcome::Done;
  const int answer = context_.platform.messages.showTitled(
      saveChangesText(namedAs), platform::mb::YesNoCancel | platform::mb::IconExclamation, context_.window.caption());
  if (answer == platform::mb::IdYes) return saveDocumentAs();
  return answer == platform::mb::IdNo ? Outcome::Done : Outcome::Cancelled;
}

Outcome DocumentCommands::readDocumentFile(const std::string& path) {
  auto& platform = context_.platform;
  std::optional<platform::BusyPointer> busy(std::in_place, platform.system);
  std::string bytes;
  platform::DiskStamp stamp;
  platform::FileStatus status = platform.files.readFile(path, &bytes, MaxFileSize, &stamp);
  // A name that does not exist yet (typed into the dialog) is made a new, empty file; one that
  // another program made meanwhile is that program's file, read as it stands, never emptied.
  if (status.kind() == platform::FileStatus::Kind::NotFound) {
    status = platform.files.createNew(path, &stamp);
    if (status.kind() == platform::FileStatus::Kind::Exists)
      status = platform.files.readFile(path, &bytes, MaxFileSize, &stamp);
  }
  if (!status.isOk()) {
    busy.reset();
    const bool tooLarge = status.kind() == platform::FileStatus::Kind::TooLarge;
    platform.messages.show(tooLarge ? tooLargeText(path) : std::string(ReadErrorMessage),
                           platform::mb::Ok | platform::mb::IconExclamation);
    return Outcome::Failed;
  }

  const bool fromDoc = isCuWriterName(path);
  FileFormat format;
  // The edit text is held in the set typing produces.
  bytes = editTextOfFile(std::move(bytes), path, thaiProcessing(), holdsThaiTrueType(), context_.progress, &format);
  context_.editArea.setText(bytes);
  // After the text: putting it into the box marked the document modified.
  document_.read(path, format, fromDoc, stamp);
  limitEditsToTheFile();
  platform.files.removeStaleTemporaries(path);
  return Outcome::Done;
}

Outcome DocumentCommands::writeDocumentFile(FileFormat format) {
  auto& platform = context_.platform;
  const std::string& path = document_.fileName();
  std::optional<platform::BusyPointer> busy(std::in_place, platform.system);
  std::string text = context_.editArea.text();
  if (holdsThaiTrueType()) charset::runConversion(WholeTextConversion::ToTis, text, context_.progress);
  std::size_t unmapped = 0;
  const std::string bytes = toFileBytes(std::move(text), format, &unmapped);
  std::string failure;
  platform::DiskStamp stamp;
  if (unmapped != 0) {
    // Written as U+FFFD they would be lost without the user knowing.
    failure = notUtf8Text(path, unmapped);
  } else if (bytes.size() > MaxFileSize) {
    // A file the editor would refuse to open again; the text is never cut to fit.
    failure = tooLongToSaveText(path, bytes.size(), MaxFileSize);
  } else if (const platform::FileStatus status = platform.files.writeFile(path, bytes, &stamp); !status.isOk()) {
    failure = writeFailedText(status);
  }
  if (!failure.empty()) {
    busy.reset();
    platform.messages.show(failure, platform::mb::Ok | platform::mb::IconExclamation);
    return Outcome::Failed;
  }
  platform.files.removeStaleTemporaries(path);
  document_.written(format, stamp);
  limitEditsToTheFile();
  return Outcome::Done;
}

void DocumentCommands::restoreDocument(std::string_view text, std::string path, FileFormat format, bool fromDoc,
                                       const std::optional<platform::DiskStamp>& stamp) {
  context_.editArea.setText(text);
  context_.editArea.setSelStart(0);
  document_.restored(std::move(path), format, fromDoc, stamp);
  limitEditsToTheFile();
}

void DocumentCommands::limitEditsToTheFile() {
  context_.editArea.setFileLengthRule(fileLengthRule(document_.format(), MaxFileSize));
}

void DocumentCommands::backToTheEditArea() {
  context_.window.keepToolWindowsOnTop();
  context_.window.focusEditArea();
}

}  // namespace koraven::document
