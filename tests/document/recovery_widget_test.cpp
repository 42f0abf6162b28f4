// Unsaved work through the real window: keys typed, the copy kept a pause later, the editor
// ended without closing, and the next start's Yes puts the text back for Save to write.
#include <gtest/gtest.h>

#include <memory>

#include "document_editor.h"
#include "document/recovery_keeper.h"
#include "recovery_rig.h"

namespace koraven::document::test {
namespace {

using app::test::StartedEditor;
using platform::mb::IdNo;
using platform::mb::IdYes;

constexpr milliseconds Pause = RecoveryKeeper::PauseBeforeCopy;

struct RecoveryWindowTest : ::testing::Test {
  std::unique_ptr<StartedEditor> start(std::string commandLine, std::deque<int> answers = {}) {
    return std::make_unique<StartedEditor>(StartedEditor::Setup{
        .commandLine = std::move(commandLine), .recoveryFolder = shared, .answersAtStart = std::move(answers)});
  }

  TempFolder folder;
  std::string shared = folder.path("state/koraven");
  FolderLook look{shared};
};

TEST_F(RecoveryWindowTest, TypedKeysComeBackAfterAnEditorEndedWithoutClosing) {
  const std::string memo = folder.write("memo.txt", "memo\r\n");
  auto ended = start(memo);
  QTest::keyClick(&ended->edit(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&ended->edit(), "d xbj");
  const std::string typed = ended->edit().text();
  ASSERT_EQ(typed, "memo\r\n\xA1 \xBB\x81\x9B");
  ended->timers.advance(Pause);
  ASSERT_EQ(look.copies().size(), 1u);
  // Gone without its window closing, as a killed editor goes: the copy stays.
  ended.reset();
  ASSERT_EQ(look.copies().size(), 1u);

  auto next = start("", {IdYes});
  ASSERT_EQ(next->messages.shown.size(), 1u);
  EXPECT_EQ(next->edit().text(), typed);
  EXPECT_EQ(next->window().windowTitle().toStdString(), "Koraven - MEMO.TXT");
  EXPECT_TRUE(next->app->document().modified());
  // Save writes it under its name, and the copy is no longer needed.
  QTest::keyClick(&next->edit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(TempFolder::read(memo), "memo\r\n\xA1 \xBB\xD4\xE8");
  EXPECT_TRUE(look.copies().empty());
}

TEST_F(RecoveryWindowTest, ClosingTheWindowAfterThePromptLeavesNothing) {
  for (int answer : {IdNo, IdYes}) {
    SCOPED_TRACE(answer == IdNo ? "No, discarded" : "Yes, saved");
    auto editor = start("");
    QTest::keyClicks(&editor->edit(), "d");
    editor->timers.advance(Pause);
    ASSERT_EQ(look.copies().size(), 1u);
    editor->messages.answers.push_back(answer);
    if (answer == IdYes) editor->dialogs.fileAnswers.push_back(platform::FileDialogResult{folder.path("saved.txt"), 1});
    EXPECT_TRUE(editor->window().close());
    EXPECT_TRUE(look.names().empty());
  }
}

TEST_F(RecoveryWindowTest, NothingIsOfferedWhenNothingWasLeft) {
  auto editor = start("");
  QTest::keyClicks(&editor->edit(), "d");
  editor->timers.advance(Pause);
  // A second editor while the first runs: it sees the first's copy and leaves it alone.
  auto second = start("", {IdYes});
  EXPECT_TRUE(second->messages.shown.empty());
  EXPECT_EQ(second->edit().text(), "\r\n");
  EXPECT_EQ(look.copies().size(), 1u);
}

}  // namespace
}  // namespace koraven::document::test
