// Keeps a recovery copy of a modified document, a few seconds after typing pauses.
#include "document/recovery_keeper.h"

#include <utility>

#include "document/edit_text_set.h"

namespace koraven::document {

RecoveryKeeper::RecoveryKeeper(program::FeatureContext& context, Document& document, std::string folder)
    : context_(context), document_(document), folder_(context.platform.files, std::move(folder)) {
  pause_ = context.platform.timers.make([this] { keepCopy(); });
  longest_ = context.platform.timers.make([this] { keepCopy(); });
  document_.setChangeListener([this] { documentChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() { document_.setChangeListener({}); }

void RecoveryKeeper::documentChanged() {
  if (!document_.modified()) {
    pause_->stop();
    longest_->stop();
    folder_.discard();
    return;
  }
  pause_->start(PauseBeforeCopy);
  if (!longest_->isRunning()) longest_->start(LongestWithoutCopy);
}

RecoveryCopy RecoveryKeeper::copyOfTheDocument() const {
  // A name given relative to the folder the editor was started in would lead elsewhere from
  // the folder of the next start.
  return {.fileName = document_.isUntitled() ? document_.fileName() : platform::absolutePath(document_.fileName()),
          .format = document_.format(),
          .fromDoc = document_.openedFromDoc(),
          .diskStamp = document_.diskStamp(),
          .heldInThaiTrueType = editTextHeldInThaiTrueType(context_),
          .keptAt = std::chrono::time_point_cast<std::chrono::seconds>(context_.platform.clock.wallTime()),
          .text = context_.editArea.text()};
}

void RecoveryKeeper::keepCopy() {
  pause_->stop();
  longest_->stop();
  if (!document_.modified()) return;
  // A copy that could not be written (a full disk, a folder we may not write) is tried again
  // later, without a message in the middle of typing.
  if (!folder_.keep(recoveryCopyBytes(copyOfTheDocument())).isOk()) longest_->start(LongestWithoutCopy);
}

void RecoveryKeeper::closedCleanly() {
  pause_->stop();
  longest_->stop();
  folder_.leave();
}

void RecoveryKeeper::restoredFrom(RecoveryFolder::LeftCopy copy) {
  pause_->stop();
  longest_->stop();
  folder_.adopt(std::move(copy));
}

}  // namespace koraven::document
