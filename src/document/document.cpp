// The one document's state and the caption that follows its name.
#include "document/document.h"

#include <utility>

#include "document/document_state.h"

namespace koraven::document {

// Keeps the name, format, origin, disk stamp and modified mark in step. Transitions that take a
// path call setFileName first, then store the rest and end in tellChanged, so with a new name a
// listener runs twice, the first time beside the old format and mark.
Document::Document(std::function<void(const std::string& caption)> showCaption)
    : showCaption_(std::move(showCaption)) {
  if (showCaption_) showCaption_(captionFor(fileName_));
}

bool Document::isUntitled() const { return document::isUntitled(fileName_); }

void Document::setFileName(std::string path) {
  // The same path keeps its stamp and tells no one.
  if (path == fileName_) return;
  fileName_ = std::move(path);
  diskStamp_.reset();
  if (showCaption_) showCaption_(captionFor(fileName_));
  tellChanged();
}

void Document::read(std::string path, FileFormat format, bool fromDoc, const platform::DiskStamp& stamp) {
  setFileName(std::move(path));
  format_ = format;
  openedFromDoc_ = fromDoc;
  diskStamp_ = stamp;
  modified_ = false;
  tellChanged();
}

void Document::written(FileFormat format, const platform::DiskStamp& stamp) {
  format_ = format;
  openedFromDoc_ = false;
  diskStamp_ = stamp;
  tellChanged();
}

void Document::startNew() {
  setFileName(std::string(program::UntitledName));
  format_ = {};
  // When the name was already the untitled one, setFileName returned early and left the stamp.
  diskStamp_.reset();
  modified_ = false;
  tellChanged();
}

void Document::restored(std::string path, FileFormat format, bool fromDoc,
                        const std::optional<platform::DiskStamp>& stamp) {
  setFileName(std::move(path));
  format_ = format;
  openedFromDoc_ = fromDoc;
  diskStamp_ = stamp;
  modified_ = true;
  tellChanged();
}

}  // namespace koraven::document
