// The help window.
#include "platform/qt/help_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>

#include "platform/qt/help_topics.h"

namespace koraven::platform::qt {

namespace {

// Shows help pages in a window that stacks two views, a text browser and a keyword search panel.
// The buttons and outside callers both go through winHelp(), which picks a page, the search or
// closing. showPage() checks the files on disk before it loads one and puts a message in the
// browser when one is missing; showSearch() reads the keyword index at the first search after
// setHelpFile(). Both end in bringUp(). The current widget of pages_ is the one record of which
// view is up, and the back button's meaning depends on it.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The button has no parent yet: it gets one when the row's layout is added to a layout that
// belongs to a widget. The object name is the handle by which it can be found from outside.
QPushButton* addButton(QHBoxLayout* row, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

// Enter in the keyword box opens the chosen topic; the arrow keys move through the list
// without leaving the box, so one can type, pick and open without the mouse.
class KeywordKeys : public QObject {
 public:
  // The list is borrowed and must live as long as the filter; the parent owns the filter.
  KeywordKeys(QListWidget* list, std::function<void()> open, QObject* parent)
      : QObject(parent), list_(list), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Returning true after this keeps the key from reaching the line edit as well.
      open_();
      return true;
    }
    // An empty list is left out because std::clamp needs its upper bound, count - 1, not to be
    // below 0.
    if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && list_->count() > 0) {
      // With no current row, currentRow() is -1, so Down gives 0 and Up gives -2, clamped to 0. On
      // the last of five rows Down gives 5, clamped to 4.
      int row = list_->currentRow() + (key->key() == Qt::Key_Down ? 1 : -1);
      list_->setCurrentRow(std::clamp(row, 0, list_->count() - 1));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* list_;
  std::function<void()> open_;
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Koraven ヘルプ"));
  // The help window never keeps the program running on its own.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(600, 480);

  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  QPushButton* contents = addButton(buttons, "contentsButton", QStringLiteral("目次"));
  QPushButton* search = addButton(buttons, "searchButton", QStringLiteral("キーワード検索"));
  QPushButton* helpOnHelp = addButton(buttons, "helpOnHelpButton", QStringLiteral("ヘルプの使い方"));
  backButton_ = addButton(buttons, "backButton", QStringLiteral("戻る"));
  QPushButton* closeButton = addButton(buttons, "closeButton", QStringLiteral("閉じる"));
  buttons->addStretch();
  layout->addLayout(buttons);

  browser_ = new QTextBrowser;
  browser_->setObjectName(QStringLiteral("helpBrowser"));
  // Links between pages are followed by the browser itself, which keeps the history that the back
  // button walks through; external links are not handed to the desktop.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  searchPanel_ = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPanel_);
  auto* prompt = new QLabel(QStringLiteral("調べたい語句を入力してください(&W):"));
  searchLayout->addWidget(prompt);
  keywordEdit_ = new QLineEdit;
  keywordEdit_->setObjectName(QStringLiteral("keywordEdit"));
  prompt->setBuddy(keywordEdit_);
  searchLayout->addWidget(keywordEdit_);
  keywordList_ = new QListWidget;
  keywordList_->setObjectName(QStringLiteral("keywordList"));
  searchLayout->addWidget(keywordList_);
  auto* showRow = new QHBoxLayout;
  showRow->addStretch();
  QPushButton* showButton = addButton(showRow, "showTopicButton", QStringLiteral("表示(&D)"));
  searchLayout->addLayout(showRow);

  pages_ = new QStackedWidget;
  pages_->addWidget(browser_);
  pages_->addWidget(searchPanel_);
  layout->addWidget(pages_);

  connect(contents, &QPushButton::clicked, this, [this] { winHelp(help::Contents, 0); });
  // No keyword is passed, so the search opens with an empty box and lists the whole index.
  connect(search, &QPushButton::clicked, this, [this] { winHelp(help::PartialKey, 0); });
  connect(helpOnHelp, &QPushButton::clicked, this, [this] { winHelp(help::HelpOnHelp, 0); });
  connect(closeButton, &QPushButton::clicked, this, [this] { winHelp(help::Quit, 0); });
  backButton_->setEnabled(false);
  // From the search panel, back returns to the browser view as it was left; from the browser it
  // goes one step back in the history.
  connect(backButton_, &QPushButton::clicked, this, [this] {
    if (pages_->currentWidget() == searchPanel_) {
      pages_->setCurrentWidget(browser_);
    } else {
      browser_->backward();
    }
  });
  connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);

  connect(keywordEdit_, &QLineEdit::textChanged, this, &HelpWindow::fillKeywords);
  // The filter sees the keys before the line edit does, and has the window as its parent, so it is
  // deleted with it.
  keywordEdit_->installEventFilter(new KeywordKeys(keywordList_, [this] { openSelectedKeyword(); }, this));
  connect(keywordList_, &QListWidget::itemActivated, this, [this] { openSelectedKeyword(); });
  connect(showButton, &QPushButton::clicked, this, &HelpWindow::openSelectedKeyword);
}

void HelpWindow::setHelpFile(const std::string& path) {
  helpFile_ = QString::fromStdString(path);
  // The next search reads the index again from the new folder; a page already on show stays until
  // another is asked for.
  indexLoaded_ = false;
}

// topicNumber counts for Context only and keyword for PartialKey only. Topic 5 opens
// search_menu.html at topic-5; topic 14 is not in the table and opens the contents. Other commands
// do nothing.
void HelpWindow::winHelp(int command, int topicNumber, const std::string& keyword) {
  switch (command) {
    case help::Context:
      if (const HelpTopic* topic = findHelpTopic(topicNumber)) {
        showPage(fromView(topic->page), fromView(topic->anchor));
      } else {
        showPage(fromView(HelpContentsPage));
      }
      break;
    case help::Contents: showPage(fromView(HelpContentsPage)); break;
    case help::HelpOnHelp: showPage(fromView(HelpOnHelpPage)); break;
    case help::PartialKey: showSearch(QString::fromStdString(keyword)); break;
    case help::Quit: close(); break;
    default: break;
  }
}

QUrl HelpWindow::currentPage() const {
  return pages_->currentWidget() == browser_ ? browser_->source() : QUrl();
}

// Closing the window leaves the search panel as the current widget, so visibility has to be asked
// as well.
bool HelpWindow::searchShown() const { return isVisible() && pages_->currentWidget() == searchPanel_; }

QString HelpWindow::helpFolder() const { return QFileInfo(helpFile_).absolutePath(); }

void HelpWindow::showPage(const QString& page, const QString& anchor) {
  // The index stands for the help file as a whole: without it, nothing beside it is trusted.
  const QFileInfo index(helpFile_);
  // The contents page is the help file itself, whatever its name; other pages are looked up in its
  // folder.
  const QFileInfo file(page == fromView(HelpContentsPage) ? helpFile_ : index.dir().filePath(page));
  // The browser comes to the front before the checks, because the message for a missing file is
  // shown in it too.
  pages_->setCurrentWidget(browser_);
  if (helpFile_.isEmpty() || !index.isFile()) {
    showMissing(helpFile_);
  } else if (!file.isFile()) {
    showMissing(file.filePath());
  } else {
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
  }
  bringUp();
}

void HelpWindow::showMissing(const QString& file) {
  browser_->clearHistory();
  // With an empty source, currentPage() reports no page while the message is up.
  browser_->setSource(QUrl());
  browser_->setHtml(QStringLiteral("<h2>ヘルプを表示できません</h2><p>ヘルプ ファイル「%1」が見つかりません。"
                                   "Koraven を入れ直すか、ファイルがプログラムのフォルダーの help "
                                   "フォルダーにあることを確かめてください。</p>")
                        .arg(file.toHtmlEscaped()));
}

void HelpWindow::showSearch(const QString& text) {
  // Without the index file there is nothing to search; showPage() makes the same check and puts up
  // the message.
  if (helpFile_.isEmpty() || !QFileInfo(helpFile_).isFile()) {
    showPage(fromView(HelpContentsPage));
    return;
  }
  if (!indexLoaded_) {
    index_.load(helpFolder());
    indexLoaded_ = true;
  }
  pages_->setCurrentWidget(searchPanel_);
  // Back is enabled even with no history, since here it leads to the browser view.
  backButton_->setEnabled(true);
  keywordEdit_->setText(text);
  // setText() emits textChanged only when the text differs. Opening the search with the text
  // already in the box, such as an empty one the first time, would otherwise leave the list
  // unfilled.
  fillKeywords(text);
  bringUp();
  keywordEdit_->setFocus();
  // With the text selected, typing replaces it.
  keywordEdit_->selectAll();
}

void HelpWindow::fillKeywords(const QString& text) {
  keywordList_->clear();
  const auto found = index_.matching(text);
  for (const HelpKeyword& entry : found) {
    // A keyword that several pages carry names the page, so the entries can be told apart.
    bool shared = std::count_if(found.begin(), found.end(), [&](const HelpKeyword& other) {
                    return other.keyword == entry.keyword;
                  }) > 1;
    // If two found entries have the keyword 印刷, each is shown as "印刷 - " and its page's title; a
    // keyword found once stands alone. The label is for reading only: the page to open travels in
    // UserRole.
    auto* item = new QListWidgetItem(shared ? entry.keyword + QStringLiteral(" - ") + entry.title : entry.keyword);
    item->setData(Qt::UserRole, entry.page);
    keywordList_->addItem(item);
  }
  // Selecting the first row lets Enter open a topic straight after typing.
  if (keywordList_->count() > 0) keywordList_->setCurrentRow(0);
}

void HelpWindow::openSelectedKeyword() {
  QListWidgetItem* item = keywordList_->currentItem();
  // There is no current item when nothing matched.
  if (!item) return;
  showPage(item->data(Qt::UserRole).toString());
  // The search had enabled the button regardless of history. Now that the browser is showing, the
  // button follows the history again, read after showPage() has changed it.
  backButton_->setEnabled(browser_->isBackwardAvailable());
}

void HelpWindow::bringUp() {
  // Help asked for from a modal dialog is read beside it, as a help program of its own would
  // be: a window that has the dialog as its transient parent is not blocked by it.
  // Without a dialog it is a window of its own again, never held by one that has gone.
  QWidget* modal = QApplication::activeModalWidget();
  // Creates the native window if there is none yet; before that windowHandle() is null, as on the
  // first call.
  winId();
  windowHandle()->setTransientParent(modal && modal != this ? modal->window()->windowHandle() : nullptr);
  show();
  raise();
  activateWindow();
}

}  // namespace koraven::platform::qt
