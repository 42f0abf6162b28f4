// Message boxes as the user meets them: Japanese buttons, title, icon, parent, and the answer clicked.
#include "platform/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_translations.h"
#include "support/wait_deadline.h"

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

// What was on the screen, copied while the box was up, because show() returns only after the box
// has closed.
struct SeenBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<QString> buttons;  // sorted: the row order is the desktop's button-box policy
  QString defaultButton;
  QWidget* parent = nullptr;
};

// Stands for the Esc key in place of a label; it must differ from every button text.
inline constexpr char kEscape[] = "<Esc>";

class QtMessageBoxesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installJapaneseTranslations(*qApp); }

  // Shows text with flags; when the box is up, records it and clicks the button labelled
  // `answer` (or presses Esc for kEscape). Returns show()'s result (showTitled's with a title).
  int showAndAnswer(const std::string& text, int flags, const QString& answer, const char* title = nullptr) {
    // Shared between this function and the timer's lambda, which fills it while show() blocks
    // below.
    auto seen = std::make_shared<SeenBox>();
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // Stopped before the box is answered, so that a tick arriving during the click cannot record
      // and answer it twice.
      poll->stop();
      poll->deleteLater();
      seen->title = box->windowTitle();
      seen->text = box->text();
      seen->icon = box->icon();
      seen->parent = box->parentWidget();
      // The labels are taken with their "&" mnemonic marks, so an expected label has to contain
      // them too.
      for (auto* b : box->buttons()) seen->buttons.push_back(b->text());
      std::sort(seen->buttons.begin(), seen->buttons.end());
      if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
      if (answer == kEscape) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        for (auto* b : box->buttons())
          if (b->text() == answer) QTest::mouseClick(b, Qt::LeftButton);
      }
      if (box->isVisible()) box->done(-1);  // never hang the test on a wrong label
    });
    poll->start(10);
    // The polling timer is already running here, because this call does not return until the box
    // has been answered. After it, the record is complete and can be copied to last.
    const int id = title ? boxes.showTitled(text, flags, title) : boxes.show(text, flags);
    last = *seen;
    return id;
  }

  static std::vector<QString> sorted(std::vector<QString> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  QtMessageBoxes boxes;
  SeenBox last;
};

const QString kOk = "OK", kYes = "はい(&Y)", kNo = "いいえ(&N)", kCancel = "キャンセル";

// The low part of the flags picks the buttons: 0 is OK, 1 adds Cancel, 3 is Yes, No and Cancel, 4
// is Yes and No. Esc answers as Cancel where there is one, and as OK where that is the only
// button.
TEST_F(QtMessageBoxesTest, ButtonsFollowTheFlagsInJapaneseAndAnswerTheClickedId) {
  const struct {
    int flags;
    std::vector<QString> buttons;
    QString answer;
    int id;
  } cases[] = {
      {48, {kOk}, kOk, mb::IdOk},
      {48, {kOk}, kEscape, mb::IdOk},
      {48 + 1, {kOk, kCancel}, kCancel, mb::IdCancel},
      {48 + 1, {kOk, kCancel}, kEscape, mb::IdCancel},
      {48 + 3, {kYes, kNo, kCancel}, kYes, mb::IdYes},
      {48 + 3, {kYes, kNo, kCancel}, kNo, mb::IdNo},
      {48 + 3, {kYes, kNo, kCancel}, kCancel, mb::IdCancel},
      {48 + 3, {kYes, kNo, kCancel}, kEscape, mb::IdCancel},
      {48 + 4, {kYes, kNo}, kNo, mb::IdNo},
      {48 + 4, {kYes, kNo}, kYes, mb::IdYes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " answer " << c.answer.toStdString());
    EXPECT_EQ(showAndAnswer("保存しますか?", c.flags, c.answer), c.id);
    EXPECT_EQ(last.buttons, sorted(c.buttons));
    EXPECT_EQ(last.title, "Koraven");
    EXPECT_EQ(last.text, "保存しますか?");
    EXPECT_EQ(last.icon, QMessageBox::Warning);
  }
}

// The icon comes from 16, 32, 48 or 64, and 0 shows none. 0x100 makes the second button the
// default and 0x200 the third, so 32 + 3 + 0x100 is a question with No preselected.
TEST_F(QtMessageBoxesTest, IconAndDefaultButtonComeFromTheFlags) {
  const struct {
    int flags;
    QMessageBox::Icon icon;
    QString defaultButton;
  } cases[] = {
      {0 + 3, QMessageBox::NoIcon, kYes},
      {16 + 3, QMessageBox::Critical, kYes},
      {32 + 3 + 0x100, QMessageBox::Question, kNo},
      {48 + 3 + 0x200, QMessageBox::Warning, kCancel},
      {64 + 3, QMessageBox::Information, kYes},
      {48 + 0x200, QMessageBox::Warning, kOk},  // no third button: the first stays default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    showAndAnswer("x", c.flags, kEscape);
    EXPECT_EQ(last.icon, c.icon);
    EXPECT_EQ(last.defaultButton, c.defaultButton);
  }
}

// The Thai text and the two line feeds in a row must both come through; the box may neither
// re-encode the text nor join its lines.
TEST_F(QtMessageBoxesTest, TextIsUtf8AndKeepsItsLineFeeds) {
  const std::string text = "プリンタが設定されていません。\n\nภาษาไทย";
  showAndAnswer(text, 48, kOk);
  EXPECT_EQ(last.text, QString::fromUtf8(text.c_str()));
}

// Same buttons and answer as for an untitled box with these flags; only the title differs, which
// would otherwise be "Koraven".
TEST_F(QtMessageBoxesTest, ATitledBoxCarriesItsOwnTitle) {
  EXPECT_EQ(showAndAnswer("保存しますか?", 48 + 3, kNo, "Koraven - MEMO.TXT"), mb::IdNo);
  EXPECT_EQ(last.title, "Koraven - MEMO.TXT");
  EXPECT_EQ(last.buttons, sorted({kYes, kNo, kCancel}));
}

TEST_F(QtMessageBoxesTest, BoxSitsOverTheActiveWindow) {
  QWidget window;
  window.show();
  QApplication::setActiveWindow(&window);
  // The box can take its parent from the active window only once the window system has really
  // activated it, so this is waited for before showing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, waitDeadlineMs()));
  showAndAnswer("x", 48, kOk);
  EXPECT_EQ(last.parent, &window);
}

}  // namespace
}  // namespace koraven::platform::qt
