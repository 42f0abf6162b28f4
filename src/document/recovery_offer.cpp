// At start, the work that editors left unsaved is offered back.
#include "document/recovery_offer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "charset/conversion_progress.h"
#include "document/edit_text_set.h"
#include "document/recovery_messages.h"

namespace koraven::document {
namespace {

using Kind = platform::FileStatus::Kind;
using program::Outcome;

struct Offer {
  RecoveryFolder::LeftCopy held;
  RecoveryCopy copy;
};

// The text in the set the edit box holds it in now: the Thai TrueType setting or the edit font
// may have changed since the copy was kept.
std::string inTodaysSet(program::FeatureContext& context, RecoveryCopy& copy) {
  const bool heldNow = editTextHeldInThaiTrueType(context);
  if (copy.heldInThaiTrueType && !heldNow)
    charset::runConversion(charset::WholeTextConversion::ToTis, copy.text, context.progress);
  else if (!copy.heldInThaiTrueType && heldNow)
    charset::runConversion(charset::WholeTextConversion::ToThaiTrueType, copy.text, context.progress);
  return std::move(copy.text);
}

void restore(program::FeatureContext& context, DocumentCommands& documents, RecoveryKeeper& keeper, Offer offer) {
  const std::string text = inTodaysSet(context, offer.copy);
  documents.restoreDocument(text, offer.copy.fileName, offer.copy.format, offer.copy.fromDoc, offer.copy.diskStamp);
  keeper.restoredFrom(std::move(offer.held));
}

}  // namespace

Outcome offerLeftCopies(program::FeatureContext& context, DocumentCommands& documents, RecoveryKeeper& keeper) {
  auto& platform = context.platform;
  RecoveryFolder& folder = keeper.folder();
  std::vector<Offer> offers;
  for (RecoveryFolder::LeftCopy& held : folder.holdLeftCopies()) {
    const std::string path = folder.copyPath(held.id);
    std::string bytes;
    const platform::FileStatus status = platform.files.readFile(path, &bytes, MaxRecoveryCopySize);
    if (status.kind() == Kind::NotFound) {
      folder.remove(std::move(held));  // taken care of by another editor meanwhile
      continue;
    }
    std::optional<RecoveryCopy> copy = status.isOk() ? readRecoveryCopy(bytes) : std::nullopt;
    if (!copy) {
      const std::string setAsideAt = folder.setAside(std::move(held));
      platform.messages.show(damagedCopyText(path, setAsideAt), platform::mb::Ok | platform::mb::IconExclamation);
      continue;
    }
    offers.push_back({std::move(held), std::move(*copy)});
  }
  std::stable_sort(offers.begin(), offers.end(),
                   [](const Offer& a, const Offer& b) { return a.copy.keptAt > b.copy.keptAt; });

  for (Offer& offer : offers) {
    const int answer = platform.messages.show(restoreOfferText(offer.copy.fileName, offer.copy.keptAt),
                                              platform::mb::YesNoCancel | platform::mb::IconExclamation);
    // Cancel, Esc or the box's close button decide nothing: this copy and the ones not yet
    // offered stay for the next start (let go here).
    if (answer != platform::mb::IdYes && answer != platform::mb::IdNo) return Outcome::Cancelled;
    if (answer == platform::mb::IdYes) {
      restore(context, documents, keeper, std::move(offer));
      context.window.focusEditArea();
      // The others stay for the next start: this editor holds one document.
      return Outcome::Done;
    }
    folder.remove(std::move(offer.held));
  }
  return Outcome::Cancelled;
}

}  // namespace koraven::document
