// The save prompt that guards New, Open and closing the window, through the real window.
#include <gtest/gtest.h>

#include "document_editor.h"

namespace koraven::document::test {
namespace {

using platform::mb::IdCancel;
using platform::mb::IdNo;
using platform::mb::IdYes;
using program::Outcome;

enum class Action { New, Open, Close };
enum class Answer { YesAndSaved, YesButDialogCancelled, No, Cancel };

const char* nameOf(Action a) { return a == Action::New ? "New" : a == Action::Open ? "Open" : "Close"; }
const char* nameOf(Answer a) {
  switch (a) {
    case Answer::YesAndSaved: return "Yes, saved";
    case Answer::YesButDialogCancelled: return "Yes, dialog cancelled";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
  }
  return "";
}

// Every action with every answer, on a named document that was changed.
TEST(SavePrompt, EveryAnswerOnNewOpenAndClose) {
  for (Action action : {Action::New, Action::Open, Action::Close}) {
    for (Answer answer : {Answer::YesAndSaved, Answer::YesButDialogCancelled, Answer::No, Answer::Cancel}) {
      SCOPED_TRACE(testing::Message() << nameOf(action) << ", " << nameOf(answer));
      DocumentEditor d;
      const std::string memo = d.folder.write("memo.txt", "abc\r\n");
      const std::string other = d.folder.write("other.txt", "xyz\r\n");
      const std::string saved = d.folder.path("saved.txt");
      d.open(memo);
      d.type("d");

      d.answerPrompt(answer == Answer::No ? IdNo : answer == Answer::Cancel ? IdCancel : IdYes);
      if (answer == Answer::YesAndSaved) d.answerDialog(saved);
      if (answer == Answer::YesButDialogCancelled) d.cancelDialog();
      if (action == Action::Open) d.answerDialog(other);
      // New and Open as their menu items run them, for the outcome; Close as the window's.
      Outcome outcome = Outcome::Done;
      bool closed = false;
      switch (action) {
        case Action::New: outcome = d.files().newDocument(); break;
        case Action::Open: outcome = d.files().openDocument(); break;
        case Action::Close: closed = d.editor.window().close(); break;
      }

      ASSERT_EQ(d.editor.messages.shown.size(), 1u);
      const auto& prompt = d.editor.messages.shown[0];
      EXPECT_EQ(prompt.text, "ファイル " + memo + " の内容は変更されています。\n\n保存しますか?");
      EXPECT_EQ(prompt.flags, 51);
      EXPECT_EQ(prompt.title, "Koraven - MEMO.TXT");

      // The prompt's Yes is always Save As, also for a named document.
      if (answer == Answer::YesAndSaved) {
        EXPECT_EQ(d.folder.readName("saved.txt"), "\xA1" "abc\r\n");
      } else {
        EXPECT_FALSE(d.folder.exists("saved.txt"));
      }
      EXPECT_EQ(d.folder.readName("memo.txt"), "abc\r\n");

      const bool goesOn = answer == Answer::YesAndSaved || answer == Answer::No;
      if (action != Action::Close) {
        EXPECT_EQ(outcome, goesOn ? Outcome::Done : Outcome::Cancelled);
      }
      if (!goesOn) {
        EXPECT_EQ(d.edit().text(), "\xA1" "abc\r\n");
        EXPECT_EQ(d.document().fileName(), memo);
        EXPECT_TRUE(d.document().modified());
        EXPECT_FALSE(closed);
        continue;
      }
      switch (action) {
        case Action::New:
          EXPECT_EQ(d.edit().text(), "\r\n");
          EXPECT_EQ(d.caption(), "Koraven - (無題)");
          EXPECT_FALSE(d.document().modified());
          break;
        case Action::Open:
          EXPECT_EQ(d.edit().text(), "xyz\r\n");
          EXPECT_EQ(d.caption(), "Koraven - OTHER.TXT");
          EXPECT_FALSE(d.document().modified());
          break;
        case Action::Close: EXPECT_TRUE(closed); break;
      }
    }
  }
}

TEST(SavePrompt, AnUnchangedDocumentIsNotAskedAbout) {
  DocumentEditor d;
  const std::string memo = d.folder.write("memo.txt", "abc\r\n");
  d.open(memo);
  d.press(Qt::Key_N);
  EXPECT_EQ(d.edit().text(), "\r\n");
  EXPECT_TRUE(d.editor.window().close());
  EXPECT_TRUE(d.editor.messages.shown.empty());
}

TEST(SavePrompt, AnUntitledDocumentIsNamedAsUntitled) {
  DocumentEditor d;
  d.type("d");
  d.answerPrompt(IdCancel);
  d.press(Qt::Key_N);
  ASSERT_EQ(d.editor.messages.shown.size(), 1u);
  EXPECT_EQ(d.editor.messages.shown[0].text, "ファイル (無題) の内容は変更されています。\n\n保存しますか?");
  EXPECT_EQ(d.editor.messages.shown[0].title, "Koraven - (無題)");
  EXPECT_EQ(d.edit().text(), "\xA1\r\n");
}

// After a failed open the fallback to a new document asks again while the document is still
// changed, naming the file that failed. No starts the new document; Cancel keeps the changed text
// under its own name, so that a later Save cannot write it over the file that failed to open.
TEST(SavePrompt, TheFallbackAfterAFailedOpenAsksAgain) {
  const struct {
    const char* what;
    int answer;
    bool keepsTheDocument;
  } cases[] = {
      {"No: a new document", IdNo, false},
      {"Cancel: the changed document, under its own name", IdCancel, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    const std::string memo = d.folder.write("memo.txt", "abc\r\n");
    const std::string big = d.folder.write("big.txt", std::string(32001, 'a'));
    d.open(memo);
    d.type("d");
    d.answerPrompt(IdNo);
    d.answerPrompt(platform::mb::IdOk);  // the size message
    d.answerPrompt(c.answer);
    d.answerDialog(big);
    EXPECT_EQ(d.files().openDocument(), Outcome::Failed);
    ASSERT_EQ(d.editor.messages.shown.size(), 3u);
    EXPECT_EQ(d.editor.messages.shown[1].text, "ファイル " + big + " は大きすぎて\r\nKoravenでは扱えません。");
    EXPECT_EQ(d.editor.messages.shown[2].text, "ファイル " + big + " の内容は変更されています。\n\n保存しますか?");
    EXPECT_EQ(d.edit().text(), c.keepsTheDocument ? "\xA1" "abc\r\n" : "\r\n");
    EXPECT_EQ(d.document().fileName(), c.keepsTheDocument ? memo : "(無題)");
    EXPECT_EQ(d.caption(), c.keepsTheDocument ? "Koraven - MEMO.TXT" : "Koraven - (無題)");
    EXPECT_EQ(d.document().modified(), c.keepsTheDocument);
    d.press(Qt::Key_S);  // the kept document goes to its own file; an untouched new one nowhere
    EXPECT_EQ(TempFolder::read(memo), c.keepsTheDocument ? "\xA1" "abc\r\n" : "abc\r\n");
    EXPECT_EQ(TempFolder::read(big), std::string(32001, 'a'));
  }
}

// Yes whose save fails keeps the program and the document: the message says why.
TEST(SavePrompt, YesWithAFailedSaveStopsTheAction) {
  DocumentEditor d;
  d.type("d");
  d.answerPrompt(IdYes);
  d.answerDialog(d.folder.path("out.txt"));
  d.editor.files.failAt = platform::fake::FaultyFileSystem::FailAt::Rename;
  EXPECT_FALSE(d.editor.window().close());
  ASSERT_EQ(d.editor.messages.shown.size(), 2u);
  EXPECT_TRUE(d.editor.messages.shown[1].text.starts_with("ファイル " + d.folder.path("out.txt") + " を保存できませんでした。"));
  EXPECT_TRUE(d.folder.names().empty());
  EXPECT_TRUE(d.document().modified());
}

}  // namespace
}  // namespace koraven::document::test
