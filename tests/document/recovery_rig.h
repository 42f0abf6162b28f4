// A document on fakes with its recovery keeper, over a real folder shared by the editors of one
// test: typing, the fake clock's timers, and what the folder holds.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/document_commands.h"
#include "document/recovery_copy.h"
#include "document/recovery_keeper.h"
#include "document/recovery_offer.h"
#include "support/feature_rig.h"
#include "support/temp_folder.h"

namespace koraven::document::test {

using koraven::test::TempFolder;
using std::chrono::milliseconds;

// What the folder of copies holds, by kind of name.
struct FolderLook {
  explicit FolderLook(std::string folder) : path(std::move(folder)) {}
  std::vector<std::string> names(std::string_view kind = {}) const {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(kind)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  std::vector<std::string> copies() const { return names(".copy"); }
  std::optional<RecoveryCopy> copy(const std::string& name) const {
    return readRecoveryCopy(TempFolder::read(path + "/" + name));
  }
  // The folder's one copy; none when there is not exactly one.
  std::optional<RecoveryCopy> onlyCopy() const {
    const auto all = copies();
    return all.size() == 1 ? copy(all[0]) : std::nullopt;
  }
  std::string path;
};

// One editor: its document, its edit box and its keeper, over folder.
struct RecoveryRig : koraven::testing::DialogFeatureRig {
  explicit RecoveryRig(std::string folder) : look(folder), keeper(context, document, std::move(folder)) {}

  // Typed at the caret, as the box's change notification marks it.
  void type(std::string_view bytes) {
    edit.setSelText(bytes);
    document.markModified();
  }
  // Reads path in as the Open command leaves it: the text, then the document unmodified.
  void open(const std::string& path, std::string_view text) {
    edit.setText(text);
    document.markModified();
    document.read(path, {}, false, {});
  }
  void wait(milliseconds ms) { timers.advance(ms); }
  program::Outcome offer() { return offerLeftCopies(context, documents, keeper); }

  Document document{{}};
  DocumentCommands documents{context, document};
  FolderLook look;
  RecoveryKeeper keeper;
};

}  // namespace koraven::document::test
