// The keyword index of the help pages.
#include "platform/qt/help_keyword_index.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

namespace koraven::platform::qt {

// Builds a keyword list from a folder of HTML pages and answers substring searches on it. load()
// replaces the entries: it reads each page it can open as UTF-8, takes the title and the keywords
// out with regular expressions, and adds one entry per keyword. matching() copies entries without
// sorting them, so its result keeps the order load() left.
QString helpPageTitle(const QString& html) {
  static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  auto match = title.match(html);
  if (!match.hasMatch()) return {};
  return QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
}

QStringList helpPageKeywords(const QString& html) {
  // The pattern expects name before content and double quotes around both values; an element
  // written otherwise gives an empty list.
  static const QRegularExpression meta(
      QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression separators(QStringLiteral("[,、]"));
  QStringList keywords;
  auto match = meta.match(html);
  if (!match.hasMatch()) return keywords;
  // Entities are decoded before the split, so a comma written as an entity separates too. From
  // "印刷, 用紙、印刷" the loop keeps 印刷 and 用紙: the repeat is dropped.
  const QString content = QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText();
  for (const QString& part : content.split(separators)) {
    QString keyword = part.simplified();
    if (!keyword.isEmpty() && !keywords.contains(keyword)) keywords << keyword;
  }
  return keywords;
}

void HelpKeywordIndex::load(const QString& folder) {
  entries_.clear();
  QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString html = QString::fromUtf8(file.readAll());
    const QString title = helpPageTitle(html);
    for (const QString& keyword : helpPageKeywords(html)) entries_.push_back({keyword, name, title});
  }
  // A stable sort keeps pages that share a keyword in the file name order of entryList().
  std::stable_sort(entries_.begin(), entries_.end(), [](const HelpKeyword& a, const HelpKeyword& b) {
    return QString::localeAwareCompare(a.keyword, b.keyword) < 0;
  });
}

std::vector<HelpKeyword> HelpKeywordIndex::matching(const QString& text) const {
  const QString wanted = text.trimmed();
  std::vector<HelpKeyword> found;
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(found), [&](const HelpKeyword& e) {
    return e.keyword.contains(wanted, Qt::CaseInsensitive);
  });
  return found;
}

}  // namespace koraven::platform::qt
