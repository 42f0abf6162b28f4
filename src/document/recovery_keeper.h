// Keeps a recovery copy of a modified document, so that a crash, a kill or a power cut loses
// no more than the last few seconds of typing.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/recovery_copy.h"
#include "document/recovery_folder.h"
#include "platform/timer.h"
#include "program/feature_context.h"

namespace koraven::document {

// The copy is written once typing pauses, never on every key: each change of the text starts
// the pause over. Typing on without a pause still has its copy written at the latest
// LongestWithoutCopy after the first change not in it. The copy goes when the document holds no
// unsaved change any more (saved, read, new) and when the editor closes after its save prompt.
class RecoveryKeeper {
 public:
  static constexpr std::chrono::milliseconds PauseBeforeCopy{3000};
  static constexpr std::chrono::milliseconds LongestWithoutCopy{30000};

  // Listens to document from now on; copies go into folder.
  RecoveryKeeper(program::FeatureContext& context, Document& document, std::string folder);
  ~RecoveryKeeper();
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  // The window has closed after the save prompt: whatever the answer was, the copy goes.
  void closedCleanly();

  RecoveryFolder& folder() { return folder_; }
  // The document was just restored from copy, held: it becomes this editor's copy as it stands.
  void restoredFrom(RecoveryFolder::LeftCopy copy);

 private:
  // The copy of the document as it stands now, kept at the clock's time of day.
  RecoveryCopy copyOfTheDocument() const;
  void documentChanged();
  void keepCopy();

  program::FeatureContext& context_;
  Document& document_;
  RecoveryFolder folder_;
  std::unique_ptr<platform::Timer> pause_, longest_;
};

}  // namespace koraven::document
