// The yardstick of the print benchmarks: a bare Qt program's printing of a plain text, with
// nothing of Koraven in it.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace koraven::bench {

// The text laid out by QTextDocument in font and printed with QTextDocument::print to an A4
// PDF file with margins of marginMm on every side.
void printWithTextDocument(const QString& text, const QFont& font, double marginMm, const QString& pdfFile);

// A QPrintPreviewDialog of the same printing, shown (not modal); the caller deletes it.
QWidget* showTextDocumentPreview(const QString& text, const QFont& font, double marginMm);
// Its next page, as the tool bar's button turns it.
void nextPreviewPage(QWidget& preview);
// The widget the preview's pages are painted in.
QWidget* previewPagesView(QWidget& preview);

}  // namespace koraven::bench
