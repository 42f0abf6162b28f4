// Save as an ordinary user meets file permissions (root may write any file, so a suite run as
// root saves as "nobody" in a child process): a file the user may not write is refused with
// the reason, and a writable file in a folder the user may not write is saved in place.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/document.h"
#include "document/document_commands.h"
#include "support/feature_rig.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace koraven::document {
namespace {

namespace fs = std::filesystem;
using koraven::test::TempFolder;

struct SaveRig : koraven::testing::DialogFeatureRig {
  Document document{nullptr};
  DocumentCommands files{context, document};
};

// Opens path, puts text in front of it, saves: the outcome and any message, as the user.
std::string openEditSave(const koraven::test::OrdinaryUser& user, const std::string& path) {
  return user.run([&] {
    SaveRig rig;
    if (rig.files.readDocumentFile(path) != program::Outcome::Done) return std::string("(not opened)");
    rig.edit.setSelStart(0);
    rig.edit.setSelText("new ");
    rig.files.textChanged();
    const program::Outcome outcome = rig.files.saveDocument();
    std::string report = outcome == program::Outcome::Done ? "saved" : "not saved";
    for (const auto& shown : rig.messages.shown) report += " | " + shown.text;
    if (rig.document.modified()) report += " | still modified";
    return report;
  });
}

class SavePermissions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!user.available()) GTEST_SKIP() << "run as root on a system without a \"nobody\" account";
    user.own(folder.dir(), 0755);
    fs::create_directory(folder.path("shut"));
  }
  static ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  koraven::test::OrdinaryUser user;
  TempFolder folder;
};

TEST_F(SavePermissions, AFileTheUserMayNotWriteIsRefusedWithTheReason) {
  const std::string path = folder.write("protected.txt", "old\r\n");
  user.own(path, 0444);
  EXPECT_EQ(openEditSave(user, path), "not saved | ファイル " + path +
                                          " を保存できませんでした。\n\n"
                                          "このファイルへの書き込みは許可されていません (Permission denied)。"
                                          " | still modified");
  EXPECT_EQ(TempFolder::read(path), "old\r\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"protected.txt", "shut"}));
}

TEST_F(SavePermissions, AWritableFileInAFolderTheUserMayNotWriteIsSavedInPlace) {
  const std::string path = folder.write("shut/memo.txt", "old\r\n");
  user.own(path, 0644);
  user.own(folder.path("shut"), 0555);
  const ino_t before = inodeOf(path);
  EXPECT_EQ(openEditSave(user, path), "saved");
  EXPECT_EQ(TempFolder::read(path), "new old\r\n");
  EXPECT_EQ(inodeOf(path), before);  // the same file, written in place
  user.own(folder.path("shut"), 0755);
}

}  // namespace
}  // namespace koraven::document
