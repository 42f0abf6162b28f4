// The document's life: new, reading the file named at start-up, the save prompt, the caption.
#pragma once

#include <string>

#include "program/feature_context.h"

namespace koraven::document {

class DocumentCommands {
 public:
  // Registers its commands with context.commands.
  explicit DocumentCommands(program::FeatureContext& context);

  // Start-up: the file named on the command line, or a new untitled document.
  void openAtStart(const std::string& commandLine);
  void newDocument();
  // Asks whether to save a modified document; false when the user cancelled.
  bool saveChangesPrompt();
  // Loads the document's file into the edit box; false (and operationCancelled) on failure,
  // after the message that says why.
  bool readDocumentFile();
  void updateCaption();
  // Every change of the edit text marks the document modified.
  void textChanged() { context_.state.document.modified = true; }

 private:
  program::FeatureContext& context_;
};

}  // namespace koraven::document
