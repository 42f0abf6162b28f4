// The printer without a print server: the PDF file as the destination, and a stand-in file in
// place of the print system.
#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtGlobal>

namespace koraven::platform::qt {
namespace {

// No print server answers here, whether or not one runs on this machine.
const bool kNoPrintServer = (qputenv("CUPS_SERVER", QByteArray("/nonexistent/koraven-test-cups.sock")), true);

constexpr PrinterPage A4ToTheEdge{11906, 16838, 11906, 16838};

void expectA4ToTheEdge(const PrinterPage& page) {
  EXPECT_NEAR(page.paperWidth, A4ToTheEdge.paperWidth, 1);  // 210 mm
  EXPECT_NEAR(page.paperHeight, A4ToTheEdge.paperHeight, 1);  // 297 mm
  EXPECT_DOUBLE_EQ(page.drawableWidth, page.paperWidth);
  EXPECT_DOUBLE_EQ(page.drawableHeight, page.paperHeight);
}

TEST(QtPrinter, WithoutAPrintServerThereIsNoQueueButThePdfFileAnswers) {
  ASSERT_TRUE(kNoPrintServer);
  QtPrinter printer;
  EXPECT_TRUE(printer.queues().empty());
  EXPECT_THROW(printer.page({.queue = "Office"}), NoPrinter);
  EXPECT_THROW(printer.makeQPrinter({.queue = "Office"}), NoPrinter);
  expectA4ToTheEdge(printer.page(PrintDestination{}));
}

TEST(QtPrinter, AStandInFileIsTheOnlyQueueAndPrintsLikeThePdfFile) {
  QTemporaryDir dir;
  const std::string standIn = dir.filePath("out.pdf").toStdString();
  QtPrinter printer(standIn);
  ASSERT_EQ(printer.queues(), std::vector<std::string>{standIn});
  expectA4ToTheEdge(printer.page({.queue = standIn}));
  EXPECT_THROW(printer.page({.queue = "Office"}), NoPrinter);

  printer.setStandInPdf("");
  EXPECT_TRUE(printer.queues().empty());
  EXPECT_THROW(printer.page({.queue = standIn}), NoPrinter);
}

TEST(QtPrinter, APdfJobWritesTheFileOnlyWhenItEnds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.pdf");
  QtPrinter printer;
  PrintStatus status = PrintStatus::StartFailed;
  auto job = printer.startJob({.pdfFile = path.toStdString()}, "title", status);
  ASSERT_EQ(status, PrintStatus::Ok);
  ASSERT_NE(job, nullptr);
  job->setFont({"Loma", 12});
  job->drawText(100, 100, "\xC0\xD2\xC9\xD2\xE4\xB7\xC2");
  EXPECT_EQ(job->endPage(), PrintStatus::Ok);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(job->end(), PrintStatus::Ok);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  job.reset();
  // Nothing else beside it: the temporary file is gone.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(QtPrinter, AnAbortedPdfJobLeavesNoFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.pdf");
  QtPrinter printer;
  PrintStatus status = PrintStatus::StartFailed;
  auto job = printer.startJob({.pdfFile = path.toStdString()}, "title", status);
  ASSERT_NE(job, nullptr);
  job->setFont({"Loma", 12});
  job->drawText(100, 100, "text");
  job->endPage();
  job->abort();
  job.reset();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(QtPrinter, APdfJobIntoAFolderThatCannotBeWrittenDoesNotStart) {
  QtPrinter printer;
  PrintStatus status = PrintStatus::Ok;
  auto job = printer.startJob({.pdfFile = "/nonexistent-folder/out.pdf"}, "title", status);
  EXPECT_EQ(job, nullptr);
  EXPECT_EQ(status, PrintStatus::StartFailed);
}

}  // namespace
}  // namespace koraven::platform::qt
