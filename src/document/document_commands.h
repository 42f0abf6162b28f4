// The document's life: new, open, save, save as, the save prompt, and reading and writing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/edit_text_set.h"
#include "document/file_dialog_memory.h"
#include "document/file_format.h"
#include "program/feature_context.h"
#include "program/outcome.h"

namespace koraven::document {

// Bytes on disk, whatever the encoding: the longest file read, written, or made by editing.
inline constexpr std::size_t MaxFileSize = 32000;

// Each operation returns how it ended: Done, Cancelled (the prompt's Cancel or a file dialog
// closed without a name) or Failed (a file that could not be read or written, after the
// message that says why).
class DocumentCommands {
 public:
  // Registers FileNew, FileOpen, FileSave and FileSaveAs with context.commands; document is the
  // one it keeps.
  DocumentCommands(program::FeatureContext& context, Document& document);

  // Start-up: the file named on the command line, or a new untitled document.
  void openAtStart(const std::string& commandLine);

  program::Outcome newDocument();
  program::Outcome openDocument();
  // Open with the file named instead of the one the dialog gives (a file dropped on the window):
  // the save prompt, then the same reading and the same fallback.
  program::Outcome openDocumentFile(const std::string& path);
  program::Outcome saveDocument();
  program::Outcome saveDocumentAs();

  // Asks whether to save a modified document: Done when there was nothing to save, the
  // answer was No, or Yes and the save happened.
  program::Outcome saveChangesPrompt();

  // Loads the file at path into the edit box and makes it the document: Done or Failed. A name
  // that does not exist yet is created empty. On failure the document is left as it was.
  program::Outcome readDocumentFile(const std::string& path);
  // Saves the edit text under the document's name in format: Done or Failed.
  program::Outcome writeDocumentFile(FileFormat format);

  // The window became active, another program perhaps having worked on the file meanwhile:
  // when the file under the name is no longer the one the document last read or wrote and
  // the document holds no changes of its own, offers to read it again (Yes/No, No the
  // default), once for each change found. Done when there was nothing to offer or the file
  // was read again, Cancelled when the user kept the text, Failed when reading failed.
  program::Outcome offerReload();

  // Unsaved work comes back (a recovery copy taken at start): text into the edit box, the caret
  // at its start, and the document as the copy kept it, modified, so that Save writes it.
  void restoreDocument(std::string_view text, std::string path, FileFormat format, bool fromDoc,
                       const std::optional<platform::DiskStamp>& stamp);

  // Every change of the edit text marks the document modified.
  void textChanged() { document_.markModified(); }

  const Document& document() const { return document_; }

 private:
  program::Outcome saveChangesPrompt(std::string_view namedAs);
  program::Outcome newDocument(std::string_view promptNames);
  program::Outcome openChosenFile(const std::string& path);
  bool thaiProcessing() const { return !context_.state.farEastFont; }
  bool holdsThaiTrueType() const { return editTextHeldInThaiTrueType(context_); }
  void backToTheEditArea();
  // No edit may make the document's file longer than the editor opens, counted in its format.
  void limitEditsToTheFile();
  // What lies under the name now, when it is not the file the document last read or wrote. A
  // file that has gone is no change: writing it again loses nothing, and there is nothing to read.
  std::optional<platform::DiskStamp> changedOnDisk() const;
  // Asks text (Yes/No, No the default) about the change found as now; true for Yes. The same
  // change is not offered for reading again afterwards.
  bool askAboutChange(const std::string& text, const platform::DiskStamp& now);

  program::FeatureContext& context_;
  Document& document_;
  FileDialogMemory dialogs_;
  // The last change on disk the user was asked about.
  std::optional<platform::DiskStamp> askedAbout_;
};

}  // namespace koraven::document
