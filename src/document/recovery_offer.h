// At start, the work that editors left unsaved is offered back.
#pragma once

#include "document/document_commands.h"
#include "document/recovery_keeper.h"
#include "program/feature_context.h"
#include "program/outcome.h"

namespace koraven::document {

// Each copy that an editor no longer running left behind is offered (Yes/No), the newest
// first, until one is taken: Yes puts its text back byte for byte into the edit box under the
// document's name, marked modified, and the copy becomes this editor's; No removes it. A copy
// that cannot be read is set aside with a message. Copies still held by a running editor are
// never offered; the ones left after a Yes wait for the next start. Done when a copy was
// restored, Cancelled when there was none or each was declined.
program::Outcome offerLeftCopies(program::FeatureContext& context, DocumentCommands& documents, RecoveryKeeper& keeper);

}  // namespace koraven::document
