// The one document: its name, how its file holds the text, where it came from, whether it has
// changed, and what its file was on disk when last read or written. The text itself stays in
// the edit box; the caption follows the name.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "document/file_format.h"
#include "platform/file_system.h"
#include "program/document_view.h"

namespace koraven::document {

class Document final : public program::DocumentView {
 public:
  // showCaption gets the window caption for the name: once now, then once for each change of it.
  explicit Document(std::function<void(const std::string& caption)> showCaption);

  const std::string& fileName() const override { return fileName_; }
  bool isUntitled() const;
  // The text changed since it was last read, written or created.
  bool modified() const { return modified_; }
  // Read from a CU-Writer document: saving always asks for a name.
  bool openedFromDoc() const { return openedFromDoc_; }
  // How the file holds the text; what a plain Save writes again.
  FileFormat format() const { return format_; }
  // The file under the name as it was when the document last read or wrote it; none for an
  // untitled document or a name nothing has been read from or written to yet.
  const std::optional<platform::DiskStamp>& diskStamp() const { return diskStamp_; }

  // The one way the name changes. A new name tells the caption and forgets the disk stamp,
  // which belonged to the file under the old name.
  void setFileName(std::string path);

  // Every change of the edit text.
  void markModified() {
    modified_ = true;
    tellChanged();
  }
  // The text is the one saved.
  void markSaved() {
    modified_ = false;
    tellChanged();
  }

  // The text of the file at path is in the edit box now: read in format, from a CU-Writer
  // document or not, as stamp was on disk. Unmodified.
  void read(std::string path, FileFormat format, bool fromDoc, const platform::DiskStamp& stamp);
  // The edit text was written under the name in format, as stamp now is on disk; it is a plain
  // text file from now on. The modified mark is the caller's to clear: Save clears it, Save As
  // from the menu does not.
  void written(FileFormat format, const platform::DiskStamp& stamp);
  // A new, untitled, unmodified document in the first format, with no file. Where the last
  // one came from is kept: a new document after a CU-Writer one still saves through Save As.
  void startNew();
  // The unsaved text of a document is back in the edit box, as a recovery copy kept it: under
  // its name, in its format, from where it came, with the stamp its file had then; modified,
  // so that Save writes it.
  void restored(std::string path, FileFormat format, bool fromDoc, const std::optional<platform::DiskStamp>& stamp);

  // listener is called after every transition above (each change of the text included), to
  // read the state from; empty for none.
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  void tellChanged() {
    if (changed_) changed_();
  }

  std::function<void(const std::string&)> showCaption_;
  std::function<void()> changed_;
  std::string fileName_{program::UntitledName};
  bool modified_ = false;
  bool openedFromDoc_ = false;
  FileFormat format_;
  std::optional<platform::DiskStamp> diskStamp_;
};

}  // namespace koraven::document
