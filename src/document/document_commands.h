// The document's life: new, open, save, save as, the save prompt, and reading and writing.
#pragma once

#include <cstddef>
#include <string>

#include "document/file_dialog_memory.h"
#include "document/file_format.h"
#include "program/feature_context.h"

namespace koraven::document {

inline constexpr std::size_t MaxFileSize = 32000;  // bytes on disk, whatever the encoding

class DocumentCommands {
 public:
  // Registers FileNew, FileOpen, FileSave and FileSaveAs with context.commands.
  explicit DocumentCommands(program::FeatureContext& context);

  // Start-up: the file named on the command line, or a new untitled document.
  void openAtStart(const std::string& commandLine);

  void newDocument();
  void openDocument();
  void saveDocument();
  void saveDocumentAs();

  // Asks whether to save a modified document; false (and operationCancelled) when the user
  // cancelled or the save did not happen.
  bool saveChangesPrompt();

  // Loads the document's file into the edit box; false (and operationCancelled) on failure,
  // after the message that says why. A name that does not exist yet is created empty.
  bool readDocumentFile();
  // Saves the edit text under the document's name in format; false (and operationCancelled)
  // on failure, after the message that says why.
  bool writeDocumentFile(FileFormat format);

  void updateCaption();
  // Every change of the edit text marks the document modified.
  void textChanged() { context_.state.document.modified = true; }

  // How the document's file holds its text, kept until it is saved as another type or a new
  // document starts.
  FileFormat fileFormat() const { return format_; }

 private:
  bool thaiProcessing() const { return !context_.state.farEastFont; }
  bool holdsThaiTrueType() const { return thaiProcessing() && context_.settings.useThaiTrueType; }
  void backToTheEditArea();

  program::FeatureContext& context_;
  FileDialogMemory dialogs_;
  FileFormat format_;
};

}  // namespace koraven::document
