// The document's life: new, reading the file named at start-up, the save prompt, the caption.
#include "document/document_commands.h"

#include "charset/conversion_progress.h"
#include "document/document_state.h"

namespace koraven::document {
namespace {

using program::Command;

constexpr std::string_view NewDocumentText = "\r\n";
constexpr std::size_t MaxFileSize = 32000;
constexpr std::string_view ReadErrorMessage = "ファイル読み込み中に エラーが発生しました。";

std::string trimmedSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string tooLargeMessage(const std::string& fileName) {
  return "ファイル " + fileName + " は大きすぎて\r\n" + std::string(ProductName) + "では扱えません。";
}

}  // namespace

DocumentCommands::DocumentCommands(program::FeatureContext& context) : context_(context) {
  context.commands.setHandler(Command::FileNew, [this] { newDocument(); });
}

void DocumentCommands::openAtStart(const std::string& commandLine) {
  auto& document = context_.state.document;
  document.fileName = trimmedSpaces(commandLine);
  if (document.fileName.empty()) {
    newDocument();
    return;
  }
  if (!readDocumentFile()) {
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
  updateCaption();
  context_.state.document.modified = false;
}

bool DocumentCommands::saveChangesPrompt() {
  // Saving documents comes with the document commands; until then nothing is asked.
  context_.state.operationCancelled = false;
  return true;
}

bool DocumentCommands::readDocumentFile() {
  auto& platform = context_.platform;
  auto& document = context_.state.document;
  std::string bytes;
  platform::FileStatus status;
  {
    platform::BusyPointer busy(platform.system);
    status = platform.files.readFile(document.fileName, &bytes, MaxFileSize);
  }
  // A name that does not exist yet starts an empty document under that name.
  if (!status.isOk() && status.kind() != platform::FileStatus::Kind::NotFound) {
    const bool tooLarge = status.kind() == platform::FileStatus::Kind::TooLarge;
    platform.messages.show(tooLarge ? tooLargeMessage(document.fileName) : std::string(ReadErrorMessage),
                           platform::mb::IconExclamation);
    context_.state.operationCancelled = true;
    return false;
  }
  // The edit text is held in the set typing produces.
  if (!context_.state.farEastFont && context_.settings.useThaiTrueType)
    charset::runConversion(charset::WholeTextConversion::ToThaiTrueType, bytes, context_.progress);
  context_.editArea.setText(bytes);
  return true;
}

void DocumentCommands::updateCaption() { context_.window.setCaption(captionFor(context_.state.document.fileName)); }

}  // namespace koraven::document
