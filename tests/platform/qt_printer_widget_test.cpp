// The printer without a print server: the PDF file as the destination, and a stand-in file in
// place of the print system.
#include "platform/qt/printing/qt_printer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QImage>
#include <QPrinter>
#include <QProcess>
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

// Between the pages of a job the print check asks only whether the destination is still there;
// the job itself knows its page.
TEST(QtPrinter, ThePdfFileAndTheStandInAreAlwaysThereAndTheirJobsKnowTheirPage) {
  QTemporaryDir dir;
  const std::string standIn = dir.filePath("stand-in.pdf").toStdString();
  struct Case {
    const char* name;
    std::string standIn;
    PrintDestination destination;
    bool present;
  };
  const Case cases[] = {
      {"the PDF file", "", {.pdfFile = dir.filePath("a.pdf").toStdString()}, true},
      {"the PDF file beside a stand-in", standIn, {.pdfFile = dir.filePath("a.pdf").toStdString()}, true},
      {"the stand-in queue", standIn, {.queue = standIn}, true},
      {"another queue beside a stand-in", standIn, {.queue = "Office"}, false},
      {"a queue the print system does not list", "", {.queue = "Office"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtPrinter printer(c.standIn);
    EXPECT_EQ(printer.present(c.destination), c.present);
    if (!c.present) continue;
    PrintStatus status = PrintStatus::StartFailed;
    auto job = printer.startJob(c.destination, "title", status);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->page(), printer.page(c.destination));
    expectA4ToTheEdge(job->page());
    job->abort();
  }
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

// A cell drawn again is drawn from the glyphs of its first drawing: every copy of it, one inch
// after the one before, looks the same on the rendered page, in the plain and the underlined
// body font, first drawing included.
TEST(QtPrinter, ACellDrawnAgainOnThePageLooksAsItsFirstDrawing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cells.pdf");
  QtPrinter printer;
  PrintStatus status = PrintStatus::StartFailed;
  auto job = printer.startJob({.pdfFile = path.toStdString()}, "title", status);
  ASSERT_NE(job, nullptr);
  const char* const cells[] = {"\xBB\xD9\xE9", "\xB9\xE9\xD3", "\xC7\xD1\xCA", "W"};
  const bool underlined[] = {false, true};
  for (int row = 0; row < 8; ++row) {
    job->setFont({.face = "Loma", .size = 14, .underline = underlined[row / 4]});
    for (int copy = 0; copy < 4; ++copy) job->drawText(720 + 1440.0 * copy, 720 + 720.0 * row, cells[row % 4]);
  }
  ASSERT_EQ(job->endPage(), PrintStatus::Ok);
  ASSERT_EQ(job->end(), PrintStatus::Ok);
  // At 600 dots per inch an inch is 600 whole pixels: the copies fall on the same fractions, and
  // a glyph a 64th of a point off shows.
  constexpr int Dpi = 600;
  QProcess render;
  render.start("pdftoppm", {"-r", QString::number(Dpi), "-gray", "-singlefile", "-W", QString::number(Dpi * 9 / 2), "-H",
                            QString::number(Dpi * 5), path, dir.filePath("page")});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QImage page(dir.filePath("page.pgm"));
  ASSERT_FALSE(page.isNull());
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    const QRect first(Dpi * 2 / 5, Dpi * 2 / 5 + Dpi / 2 * row, Dpi, Dpi / 2);
    const QImage original = page.copy(first);
    int ink = 0;
    for (int y = 0; y < original.height(); ++y)
      for (int x = 0; x < original.width(); ++x) ink += qGray(original.pixel(x, y)) < 128;
    EXPECT_GT(ink, Dpi) << "nothing drawn";
    for (int copy = 1; copy < 4; ++copy) EXPECT_TRUE(page.copy(first.translated(Dpi * copy, 0)) == original) << copy;
  }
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
