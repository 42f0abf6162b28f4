// The help engine: a small window showing the program's Japanese help pages.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include "platform/help_engine.h"
#include "platform/qt/help_keyword_index.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace koraven::platform::qt {

// Shows the help pages that stand beside the help index. Context opens the page of a topic
// number (the contents for a number without a page), Contents the index, HelpOnHelp the page
// on using help, PartialKey the keyword search, Quit closes the window. A missing page is
// reported inside the window, naming the file.
class HelpWindow : public QWidget, public HelpEngine {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // path: the help index, "<program dir>/help/index.html"; the other pages stand beside it.
  void setHelpFile(const std::string& path) override;
  void winHelp(int command, int data, const std::string& keyword = {}) override;

  // The page shown (empty while a message stands in its place) and whether the keyword
  // search is showing.
  QUrl currentPage() const;
  bool searchShown() const;

 private:
  void showPage(const QString& page, const QString& anchor = {});
  void showMissing(const QString& file);
  void showSearch(const QString& text);
  void fillKeywords(const QString& text);
  void openSelectedKeyword();
  void bringUp();
  QString helpFolder() const;

  QString helpFile_;
  HelpKeywordIndex index_;
  bool indexLoaded_ = false;

  QTextBrowser* browser_;
  QStackedWidget* pages_;
  QWidget* searchPanel_;
  QLineEdit* keywordEdit_;
  QListWidget* keywordList_;
  QPushButton* backButton_;
};

}  // namespace koraven::platform::qt
