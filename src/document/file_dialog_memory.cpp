// The file dialogs of the document commands: filters, titles, and the name and filter each
// use leaves for the next.
#include "document/file_dialog_memory.h"

namespace koraven::document {
namespace {

constexpr int OpenEntries = 3;
constexpr int SaveAsSharedEntries = 2;  // the entries of the original Save As list
constexpr int Tis620TypeIndex = 3, Utf8TypeIndex = 4;

platform::FileDialogRequest request(std::string_view title, std::string_view filter, int filterIndex,
                                    const std::string& fileName) {
  return {.title = std::string(title),
          .filter = std::string(filter),
          .filterIndex = filterIndex,
          .fileName = fileName,
          .defaultExtension = std::string(DefaultExtension)};
}

}  // namespace

platform::FileDialogRequest FileDialogMemory::openRequest() const {
  return request(OpenTitle, OpenFilter, filterIndex_ <= OpenEntries ? filterIndex_ : 1, fileName_);
}

platform::FileDialogRequest FileDialogMemory::saveAsRequest() const {
  // Open's third entry has no place in the shorter Save As list.
  return request(SaveAsTitle, SaveAsFilter, filterIndex_ <= SaveAsSharedEntries ? filterIndex_ : 1, fileName_);
}

void FileDialogMemory::openAccepted(const platform::FileDialogResult& result) {
  fileName_ = result.path;
  if (result.filterIndex >= 1 && result.filterIndex <= OpenEntries) filterIndex_ = result.filterIndex;
}

SaveType FileDialogMemory::saveAsAccepted(const platform::FileDialogResult& result) {
  fileName_ = result.path;
  switch (result.filterIndex) {
    case Tis620TypeIndex: return SaveType::Tis620CrLf;
    case Utf8TypeIndex: return SaveType::Utf8Lf;
    default:
      if (result.filterIndex >= 1 && result.filterIndex <= SaveAsSharedEntries) filterIndex_ = result.filterIndex;
      return SaveType::DocumentFormat;
  }
}

}  // namespace koraven::document
