// The common dialogs as Qt's own (non-native) file and font dialogs.
#pragma once

#include "platform/dialogs.h"

namespace koraven::platform::qt {

// Modal over the active window. File dialogs: Qt's own widgets (the same on every desktop), the
// filter notation converted by toQtFilters and matched case-insensitively, the descriptions
// shown as written; Open accepts a name that does not exist yet (the caller creates it) and adds
// the default extension only to such a name; Save adds it to a name without one, then confirms
// overwriting. The caller keeps the last name and filter and passes them in the next request.
// Font dialog: the chosen family, size and styles; underline only with cf::Effects; with
// cf::LimitSize the size is clamped to [minSize, maxSize].
class QtDialogs : public Dialogs {
 public:
  std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
  std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
  std::optional<ControlFont> chooseFont(const FontDialogRequest& request) override;
};

}  // namespace koraven::platform::qt
