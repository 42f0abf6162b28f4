// QTextDocument::print and QPrintPreviewDialog as any Qt program uses them.
#include "bare_qt_print.h"

#include <QAbstractScrollArea>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>

namespace koraven::bench {

namespace {

void setUp(QPrinter& printer, double marginMm) {
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
}

// Keeps the previewed text alive as long as the dialog: the dialog is its parent and deletes it,
// and the document inside goes with it.
struct PreviewDocument : QObject {
  QTextDocument document;
};

}  // namespace

void printWithTextDocument(const QString& text, const QFont& font, double marginMm, const QString& pdfFile) {
  QTextDocument document;
  document.setDefaultFont(font);
  document.setPlainText(text);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdfFile);
  // The page layout must be set before print, which breaks the text into pages for the printer it
  // is given.
  setUp(printer, marginMm);
  document.print(&printer);
}

QWidget* showTextDocumentPreview(const QString& text, const QFont& font, double marginMm) {
  auto* dialog = new QPrintPreviewDialog;
  auto* source = new PreviewDocument;
  source->setParent(dialog);
  source->document.setDefaultFont(font);
  source->document.setPlainText(text);
  // Set before show, since the dialog asks for its first pages when it appears and they must
  // already have these margins.
  setUp(*dialog->printer(), marginMm);
  // With source as the context object the connection ends when source goes, so the lambda cannot
  // run on a deleted document. Each request prints the whole document anew.
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, source,
                   [source](QPrinter* printer) { source->document.print(printer); });
  dialog->resize(900, 1000);
  dialog->show();
  return dialog;
}

void nextPreviewPage(QWidget& preview) {
  auto* pages = preview.findChild<QPrintPreviewWidget*>();
  pages->setCurrentPage(pages->currentPage() + 1);
}

QWidget* previewPagesView(QWidget& preview) {
  // A scroll area paints its content in its viewport, so paint events have to be watched there.
  // The result is null if the pages widget holds no scroll area.
  auto* view = preview.findChild<QPrintPreviewWidget*>()->findChild<QAbstractScrollArea*>();
  return view ? view->viewport() : nullptr;
}

}  // namespace koraven::bench
