// The keyword index of the help pages, read from each page's keywords meta element.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace koraven::platform::qt {

struct HelpKeyword {
  QString keyword;
  QString page;   // file name of the page in the help folder
  QString title;  // the page's title
};

// The title of an HTML page (empty without one).
QString helpPageTitle(const QString& html);
// The keywords of <meta name="keywords" content="a, b、c">.
QStringList helpPageKeywords(const QString& html);

class HelpKeywordIndex {
 public:
  // Reads every *.html page of folder; an unreadable folder gives an empty index.
  void load(const QString& folder);
  const std::vector<HelpKeyword>& entries() const { return entries_; }
  // Entries whose keyword contains text, ignoring case; all for empty text. Sorted by keyword.
  std::vector<HelpKeyword> matching(const QString& text) const;

 private:
  std::vector<HelpKeyword> entries_;
};

}  // namespace koraven::platform::qt
