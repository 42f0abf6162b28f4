// The help window on the real help pages of the build tree: topics, contents, keyword search, quit.
#include "platform/qt/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "platform/qt/help_keyword_index.h"
#include "platform/qt/help_topics.h"
#include "support/wait_deadline.h"

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

// The test programs live in <build>/tests/, the help pages in <build>/help/.
QString helpFolder() { return QDir(QCoreApplication::applicationDirPath() + "/../help").absolutePath(); }

// Gives an empty string when the page cannot be opened, so a missing page fails the isEmpty() and
// contains() checks of the tests instead of passing unnoticed. fromUtf8 turns bytes that are not
// valid UTF-8 into the replacement character, which the page test at the end looks for.
QString readPage(const QString& name) {
  QFile file(helpFolder() + "/" + name);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Drives a real HelpWindow through winHelp() and its own widgets, then reads the result back from
// the same widgets. The widgets are found by object name, so renaming one in the window breaks
// SetUp and button() here, not the build.
class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on missing pages
    // or on the null widget pointers checked below.
    ASSERT_TRUE(QFileInfo(helpFolder() + "/index.html").isFile()) << helpFolder().toStdString();
    window.setHelpFile((helpFolder() + "/index.html").toStdString());
    browser = window.findChild<QTextBrowser*>("helpBrowser");
    keywordEdit = window.findChild<QLineEdit*>("keywordEdit");
    keywordList = window.findChild<QListWidget*>("keywordList");
    ASSERT_TRUE(browser && keywordEdit && keywordList);
  }
  void TearDown() override { window.close(); }

  // fileName() leaves out the folder and the fragment: a page shown at page_layout.html#topic-8
  // gives "page_layout.html". Tests that care about the anchor look at currentPage() themselves.
  QString shownPage() const { return window.currentPage().fileName(); }
  // Takes the rows in list order. count() includes hidden rows too, so the filter tests pass only
  // if entries that do not match are taken out of the list, not merely hidden.
  QStringList listed() const {
    QStringList items;
    for (int i = 0; i < keywordList->count(); ++i) items << keywordList->item(i)->text();
    return items;
  }
  // Null when the window has no button of that name; ButtonsNavigate asserts each of its names
  // before clicking.
  QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(name); }

  HelpWindow window;
  // These three belong to the window and are valid only after SetUp has found them.
  QTextBrowser* browser = nullptr;
  QLineEdit* keywordEdit = nullptr;
  QListWidget* keywordList = nullptr;
};

TEST_F(HelpWindowTest, ContextOpensThePageOfEachTopic) {
  struct Case {
    int topic;
    QString page;
    QString title;
  };
  const std::vector<Case> cases = {
      {3, "file_menu.html", "ファイル メニュー"},
      {4, "edit_menu.html", "編集メニュー"},
      {5, "search_menu.html", "検索メニュー"},
      {6, "option_menu.html", "オプション メニュー"},
      {7, "help_menu.html", "ヘルプ メニュー"},
      {8, "page_layout.html", "ページ レイアウトの設定"},
      {9, "print_preview.html", "印刷プレビュー"},
      {10, "print.html", "印刷"},
      {11, "text_transfer.html", "テキストの転送"},
      {12, "environment.html", "環境設定"},
      {13, "thai_input.html", "タイ語入力とスクリーン キーボード"},
  };
  // One window serves all the cases, so each topic also has to replace the page and title of the
  // one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    window.winHelp(help::Context, c.topic);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shownPage(), c.page);
    // Topic 8, for example, must end at page_layout.html#topic-8: the page alone is not enough,
    // the jump to the topic's anchor counts too.
    EXPECT_EQ(window.currentPage().fragment(), QString("topic-%1").arg(c.topic));
    EXPECT_EQ(browser->documentTitle(), c.title);
    // The anchor the topic jumps to stands on the page.
    EXPECT_TRUE(readPage(c.page).contains(QString("id=\"topic-%1\"").arg(c.topic)));
  }
}

TEST_F(HelpWindowTest, TopicWithoutPageShowsContents) {
  // The topics with a page run from 3 to 13, so 2 and 14 are the nearest misses on either side; -1
  // covers a negative number.
  for (int topic : {0, 1, 2, 14, 99, -1}) {
    SCOPED_TRACE(topic);
    // Showing page_layout.html first makes sure that index.html is the answer to the second call
    // and not left over from the previous round.
    window.winHelp(help::Context, 8);
    window.winHelp(help::Context, topic);
    EXPECT_EQ(shownPage(), "index.html");
  }
}

TEST_F(HelpWindowTest, ContentsLinkEveryPageThatExists) {
  window.winHelp(help::Contents, 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(shownPage(), "index.html");
  EXPECT_EQ(browser->documentTitle(), "Koraven ヘルプ 目次");
  EXPECT_EQ(window.windowTitle(), "Koraven ヘルプ");

  // Capture 1 is the file and capture 3 the anchor without its "#": href="print.html#topic-10"
  // gives "print.html" and "topic-10". A link that begins with "#" does not match, as the file
  // part needs at least one character.
  static const QRegularExpression link("href=\"([^\"#]+)(#([^\"]+))?\"");
  QStringList linked;
  for (auto it = link.globalMatch(readPage("index.html")); it.hasNext();) {
    auto match = it.next();
    SCOPED_TRACE(match.captured(0).toStdString());
    const QString page = readPage(match.captured(1));
    // Every link that matches has to name a readable file in the help folder; a link to anywhere
    // else stops the test here.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(helpPageTitle(page).isEmpty());
    if (!match.captured(3).isEmpty()) {
      EXPECT_TRUE(page.contains("id=\"" + match.captured(3) + "\""));
    }
    linked << match.captured(1);
  }
  // The other direction: a page added to the folder but not linked from the contents fails here.
  // The contents page itself need not be linked.
  for (const QString& page : QDir(helpFolder()).entryList({"*.html"})) {
    if (page != "index.html") {
      EXPECT_TRUE(linked.contains(page)) << page.toStdString();
    }
  }
}

TEST_F(HelpWindowTest, HelpOnHelpShowsHowToUseHelp) {
  window.winHelp(help::HelpOnHelp, 0);
  EXPECT_EQ(shownPage(), "using_help.html");
  EXPECT_EQ(browser->documentTitle(), "ヘルプの使い方");
}

TEST_F(HelpWindowTest, PartialKeyShowsEveryKeywordAndFiltersAsOneTypes) {
  window.winHelp(help::PartialKey, 0);
  ASSERT_TRUE(window.searchShown());
  const QStringList all = listed();
  EXPECT_TRUE(all.contains("余白"));
  EXPECT_TRUE(all.contains("Lumaset - 編集メニュー"));
  EXPECT_TRUE(all.contains("Lumaset - タイ語の文字セット"));
  EXPECT_TRUE(all.contains("NEC PC-9801 - 環境設定"));

  // The keys arrive one at a time, so the list is narrowed three times; matching ignores case, as
  // "tis" has to find "TIS".
  QTest::keyClicks(keywordEdit, "tis");
  const QStringList found = listed();
  EXPECT_FALSE(found.isEmpty());
  EXPECT_LT(found.size(), all.size());
  for (const QString& item : found) EXPECT_TRUE(item.contains("TIS", Qt::CaseInsensitive)) << item.toStdString();
  EXPECT_TRUE(found.contains("タイ語標準文字セット(TIS)"));

  // Typing adds to what is already in the field, so the filter is now "tiszzz", which no keyword
  // contains.
  QTest::keyClicks(keywordEdit, "zzz");
  EXPECT_TRUE(listed().isEmpty());
  QTest::keyClick(keywordEdit, Qt::Key_Return);  // nothing to open: the search stays
  EXPECT_TRUE(window.searchShown());
}

TEST_F(HelpWindowTest, EnterOpensTheChosenKeyword) {
  // The text passed with PartialKey lands in the edit field and filters the list at once, without
  // a key press.
  window.winHelp(help::PartialKey, 0, "とじしろ");
  EXPECT_EQ(keywordEdit->text(), "とじしろ");
  ASSERT_EQ(listed(), QStringList{"とじしろ"});
  // No row was picked by hand, so Return has to open the match that the filter left.
  QTest::keyClick(keywordEdit, Qt::Key_Return);
  EXPECT_FALSE(window.searchShown());
  EXPECT_EQ(shownPage(), "page_layout.html");
}

TEST_F(HelpWindowTest, ArrowKeysPickAndDoubleClickOpens) {
  window.winHelp(help::PartialKey, 0);
  // setText() emits textChanged but not textEdited, so the filter has to follow textChanged to
  // work here.
  keywordEdit->setText("ズーム");
  ASSERT_EQ(listed(), QStringList{"ズーム"});
  // Asking again while the search is open replaces the earlier text; were it kept or added to, the
  // four DOS/V entries would not be listed.
  window.winHelp(help::PartialKey, 0, "DOS/V");
  ASSERT_EQ(listed().size(), 4);  // 101 and 106, on two pages each
  // The key goes to the edit field, which keeps the focus, yet moves the row in the list. It ends
  // at row 1 because the first match, row 0, is already current.
  QTest::keyClick(keywordEdit, Qt::Key_Down);
  EXPECT_EQ(keywordList->currentRow(), 1);

  QListWidgetItem* item = keywordList->item(0);
  // The row carries the file name of its page in UserRole. It is copied before the clicks, so that
  // the expected page does not depend on what they do to the list.
  const QString page = item->data(Qt::UserRole).toString();
  QRect rect = keywordList->visualItemRect(item);
  // visualItemRect() is in viewport coordinates; if the row were scrolled out of view, the clicks
  // below would miss it.
  ASSERT_TRUE(keywordList->viewport()->rect().contains(rect.center()));
  // A plain click goes first, as in a real double click: an item view acts on a double click only
  // over the item that was pressed last.
  QTest::mouseClick(keywordList->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(keywordList->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_FALSE(window.searchShown());
  EXPECT_EQ(shownPage(), page);
}

TEST_F(HelpWindowTest, ButtonsNavigate) {
  struct Expected {
    const char* name;
    QString caption;
  };
  for (const auto& b : std::vector<Expected>{{"contentsButton", "目次"},
                                             {"searchButton", "キーワード検索"},
                                             {"helpOnHelpButton", "ヘルプの使い方"},
                                             {"backButton", "戻る"},
                                             {"closeButton", "閉じる"}}) {
    ASSERT_TRUE(button(b.name)) << b.name;
    EXPECT_EQ(button(b.name)->text(), b.caption);
  }
  // The history runs page_layout, index, back to page_layout, then using_help; each step below
  // relies on the one before, so their order matters.
  window.winHelp(help::Context, 8);
  QTest::mouseClick(button("contentsButton"), Qt::LeftButton);
  EXPECT_EQ(shownPage(), "index.html");
  QTest::mouseClick(button("backButton"), Qt::LeftButton);
  EXPECT_EQ(shownPage(), "page_layout.html");
  QTest::mouseClick(button("helpOnHelpButton"), Qt::LeftButton);
  EXPECT_EQ(shownPage(), "using_help.html");
  QTest::mouseClick(button("searchButton"), Qt::LeftButton);
  EXPECT_TRUE(window.searchShown());
  // With the search open, Back closes it and returns to the page beneath. It does not go one page
  // further back to page_layout.html.
  QTest::mouseClick(button("backButton"), Qt::LeftButton);
  EXPECT_FALSE(window.searchShown());
  EXPECT_EQ(shownPage(), "using_help.html");
  QTest::mouseClick(button("closeButton"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(HelpWindowTest, QuitClosesTheWindow) {
  window.winHelp(help::Quit, 0);  // not open: nothing to do
  EXPECT_FALSE(window.isVisible());
  window.winHelp(help::Context, 10);
  ASSERT_TRUE(window.isVisible());
  window.winHelp(help::Quit, 0);
  EXPECT_FALSE(window.isVisible());
  window.winHelp(help::Contents, 0);  // and it comes back
  EXPECT_TRUE(window.isVisible());
}

// A click as the window system delivers it, so a window a modal dialog blocks does not get it.
void clickThroughTheWindow(QWidget* widget) {
  QWidget* top = widget->window();
  // The click goes to the native window, so its position is that of the widget's centre in
  // top-level coordinates. windowHandle() needs the window to have been shown before.
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
}

// Help asked for from a modal dialog (its help button, F1) can be read and closed while the
// dialog stays open; the dialog is still usable too.
TEST_F(HelpWindowTest, OpenedFromAModalDialogItIsNotBlockedByIt) {
  QDialog dialog;
  auto* dialogButton = new QPushButton(QStringLiteral("OK"), &dialog);
  bool dialogClicked = false, helpClosedWithTheDialogOpen = false;
  QObject::connect(dialogButton, &QPushButton::clicked, [&] { dialogClicked = true; });
  // exec() blocks, so the steps are queued and run from the dialog's own event loop, once it is
  // open and modal. The captured locals outlive them, because exec() returns before they go out of
  // scope.
  QTimer::singleShot(0, &dialog, [&] {
    window.winHelp(help::Contents, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, waitDeadlineMs()));
    clickThroughTheWindow(button("closeButton"));
    // Recorded on the spot: after accept() the dialog is closed and the two states could no longer
    // be told apart.
    helpClosedWithTheDialogOpen = !window.isVisible() && dialog.isVisible();
    // Help is opened again so that the dialog's button is tried with the help window showing, and
    // so that the help is seen to outlive the dialog.
    window.winHelp(help::Contents, 0);
    clickThroughTheWindow(dialogButton);
    dialog.accept();
  });
  dialog.exec();
  EXPECT_TRUE(helpClosedWithTheDialogOpen);
  EXPECT_TRUE(dialogClicked);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(HelpWindowTest, MissingHelpFileIsReportedInTheWindow) {
  const QString missing = helpFolder() + "/../no-such-help/index.html";
  window.setHelpFile(missing.toStdString());
  // The search is included: without pages there are no keywords to offer, so PartialKey has to
  // show the message too rather than an empty search.
  for (int command : {help::Context, help::Contents, help::HelpOnHelp, help::PartialKey}) {
    SCOPED_TRACE(command);
    window.winHelp(command, 8);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.searchShown());
    EXPECT_TRUE(window.currentPage().isEmpty());
    EXPECT_TRUE(browser->toPlainText().contains("見つかりません"));
    // The message must hold the path exactly as it was set, with its "/../" still in it; a tidied
    // path would not match.
    EXPECT_TRUE(browser->toPlainText().contains(missing)) << browser->toPlainText().toStdString();
  }
  // Once the pages are there again, help works.
  window.setHelpFile((helpFolder() + "/index.html").toStdString());
  window.winHelp(help::Context, 8);
  EXPECT_EQ(shownPage(), "page_layout.html");
}

TEST_F(HelpWindowTest, MissingTopicPageNamesThatPage) {
  // A folder with the contents page and nothing else, so the help file is found but the page of
  // topic 9 is not. The expected name shows that pages are looked for beside the help file.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(helpFolder() + "/index.html", dir.filePath("index.html")));
  window.setHelpFile(dir.filePath("index.html").toStdString());
  window.winHelp(help::Context, 9);
  EXPECT_TRUE(browser->toPlainText().contains(dir.filePath("print_preview.html")));
  window.winHelp(help::Contents, 0);
  EXPECT_EQ(shownPage(), "index.html");
}

TEST(HelpPages, EveryPageIsUtf8WithTitleAndKeywords) {
  const QStringList pages = QDir(helpFolder()).entryList({"*.html"});
  // Without a lower bound, an empty or wrong folder would let the loop below pass with nothing
  // checked.
  ASSERT_GE(pages.size(), 12);
  for (const QString& name : pages) {
    SCOPED_TRACE(name.toStdString());
    const QString page = readPage(name);
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
    EXPECT_FALSE(page.contains(QChar::ReplacementCharacter));
    EXPECT_FALSE(helpPageTitle(page).isEmpty());
    EXPECT_FALSE(helpPageKeywords(page).isEmpty());
  }
}

TEST(HelpKeywordIndex, ReadsTitleAndKeywords) {
  // One sample for several rules: entities are decoded, blanks around the title and keywords go,
  // both "," and "、" separate, empty entries are dropped, and the second 余白 is not listed again.
  const QString html =
      "<html><head><meta charset=\"utf-8\"><title> ページ &amp; 印刷 </title>"
      "<meta name=\"keywords\" content=\"余白, とじしろ、 行間 ,, 余白\"></head></html>";
  EXPECT_EQ(helpPageTitle(html), "ページ & 印刷");
  EXPECT_EQ(helpPageKeywords(html), (QStringList{"余白", "とじしろ", "行間"}));
  EXPECT_TRUE(helpPageKeywords("<html><title>x</title></html>").isEmpty());
  EXPECT_TRUE(helpPageTitle("<html></html>").isEmpty());
}

}  // namespace
}  // namespace koraven::platform::qt
