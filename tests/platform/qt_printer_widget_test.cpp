// The printer without a print server, and a PDF file as the printer.
#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QByteArray>
#include <QtGlobal>

namespace koraven::platform::qt {
namespace {

// No print server answers here, whether or not one runs on this machine.
const bool kNoPrintServer = (qputenv("CUPS_SERVER", QByteArray("/nonexistent/koraven-test-cups.sock")), true);

TEST(QtPrinter, WithoutAPrintServerThereIsNoPrinter) {
  ASSERT_TRUE(kNoPrintServer);
  QtPrinter printer;
  EXPECT_FALSE(printer.available());
  EXPECT_THROW(printer.page(), NoPrinter);
  EXPECT_THROW(printer.makeQPrinter(), NoPrinter);
}

TEST(QtPrinter, PdfFileIsAnA4PrinterReachingThePaperEdge) {
  QTemporaryDir dir;
  QtPrinter printer(dir.filePath("out.pdf").toStdString());
  EXPECT_TRUE(printer.available());
  const PrinterPage page = printer.page();
  EXPECT_NEAR(page.paperWidth, 11906, 1);  // 210 mm
  EXPECT_NEAR(page.paperHeight, 16838, 1);  // 297 mm
  EXPECT_DOUBLE_EQ(page.drawableWidth, page.paperWidth);
  EXPECT_DOUBLE_EQ(page.drawableHeight, page.paperHeight);

  printer.setPdfFile("");
  EXPECT_THROW(printer.page(), NoPrinter);
}

TEST(QtPrinter, PdfPrinterWritesTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.pdf");
  QtPrinter printer(path.toStdString());
  {
    auto device = printer.makeQPrinter();
    QPainter painter;
    ASSERT_TRUE(painter.begin(device.get()));
    painter.drawText(100, 100, QStringLiteral("ภาษาไทย"));
    ASSERT_TRUE(painter.end());
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
}

}  // namespace
}  // namespace koraven::platform::qt
