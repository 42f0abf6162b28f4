// The one dialog control of Open and Save As: what each use proposes to the next.
#include "document/file_dialog_memory.h"

#include <gtest/gtest.h>

namespace koraven::document {
namespace {

TEST(FileDialogMemory, StartsWithNoNameTheFirstFilterAndTxt) {
  FileDialogMemory memory;
  const auto open = memory.openRequest();
  EXPECT_EQ(open.title, "ファイルを開く");
  EXPECT_EQ(open.filter, "テキストファイル (*.TXT)|*.TXT|CU-Writer ファイル (*.DOC)|*.DOC|すべてのファイル (*.*)|*.*|");
  EXPECT_EQ(open.filterIndex, 1);
  EXPECT_EQ(open.fileName, "");
  EXPECT_EQ(open.defaultExtension, "TXT");
  const auto save = memory.saveAsRequest();
  EXPECT_EQ(save.title, "名前を付けて保存");
  // The original two entries first, so their indexes stay; the text types after them.
  EXPECT_EQ(save.filter,
            "ﾃｷｽﾄ ﾌｧｲﾙ (*.TXT)|*.TXT|すべてのﾌｧｲﾙ (*.*)|*.*|"
            "TIS-620 ﾃｷｽﾄ ﾌｧｲﾙ, CR LF 改行 (*.TXT)|*.TXT|UTF-8 ﾃｷｽﾄ ﾌｧｲﾙ, LF 改行 (*.TXT)|*.TXT|");
  EXPECT_EQ(save.filterIndex, 1);
  EXPECT_EQ(save.defaultExtension, "TXT");
}

TEST(FileDialogMemory, EachUseProposesTheLastNameAndFilter) {
  FileDialogMemory memory;
  memory.openAccepted({"/home/u/Thai Notes/บันทึก.doc", 2});
  EXPECT_EQ(memory.openRequest().fileName, "/home/u/Thai Notes/บันทึก.doc");
  EXPECT_EQ(memory.openRequest().filterIndex, 2);
  // One control: Save As proposes the name just opened, at the same filter position.
  EXPECT_EQ(memory.saveAsRequest().fileName, "/home/u/Thai Notes/บันทึก.doc");
  EXPECT_EQ(memory.saveAsRequest().filterIndex, 2);

  EXPECT_EQ(memory.saveAsAccepted({"/tmp/out.txt", 1}), SaveType::DocumentFormat);
  EXPECT_EQ(memory.openRequest().fileName, "/tmp/out.txt");
  EXPECT_EQ(memory.openRequest().filterIndex, 1);
}

TEST(FileDialogMemory, OpensThirdEntryIsNotProposedToTheShorterSaveAsList) {
  FileDialogMemory memory;
  memory.openAccepted({"/tmp/a", 3});
  EXPECT_EQ(memory.openRequest().filterIndex, 3);
  EXPECT_EQ(memory.saveAsRequest().filterIndex, 1);
}

TEST(FileDialogMemory, TextTypesAreChosenEachTimeNeverProposed) {
  FileDialogMemory memory;
  memory.saveAsAccepted({"/tmp/a.txt", 2});
  EXPECT_EQ(memory.saveAsAccepted({"/tmp/b.txt", 3}), SaveType::Tis620CrLf);
  EXPECT_EQ(memory.saveAsRequest().filterIndex, 2);
  EXPECT_EQ(memory.saveAsAccepted({"/tmp/c.txt", 4}), SaveType::Utf8Lf);
  EXPECT_EQ(memory.saveAsRequest().filterIndex, 2);
  EXPECT_EQ(memory.saveAsRequest().fileName, "/tmp/c.txt");
  EXPECT_EQ(memory.openRequest().filterIndex, 2);
}

}  // namespace
}  // namespace koraven::document
