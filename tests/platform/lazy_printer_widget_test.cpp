// The printer the editor uses: the printing module loaded from the program's folder on the first
// call that needs it, and what printing does when the module is missing or not the right one.
#include "platform/qt/lazy_printer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace koraven::platform::qt {
namespace {

// No print server answers here, whether or not one runs on this machine.
const bool kNoPrintServer = (qputenv("CUPS_SERVER", QByteArray("/nonexistent/koraven-test-cups.sock")), true);

// The folder the build puts the real module in, beside the programs.
const std::string BuiltModuleFolder = KORAVEN_PRINTING_MODULE_DIR;
// Folders holding a koraven-printing.so that is no module for this editor.
const std::string TestModules = KORAVEN_TEST_MODULES_DIR;

std::string pdfText(const std::string& pdf) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdf), "-"});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return "(pdftotext failed)";
  return pdftotext.readAllStandardOutput().toStdString();
}

TEST(LazyPrinter, LoadsTheModuleOnlyWhenAskedAndPrintsRealPagesThroughIt) {
  ASSERT_TRUE(kNoPrintServer);
  koraven::test::TempFolder folder;
  const std::string standIn = folder.path("printer.pdf");
  LazyPrinter printer(BuiltModuleFolder, standIn);
  EXPECT_FALSE(printer.loaded());
  EXPECT_EQ(printer.queues(), std::vector<std::string>{standIn});
  EXPECT_TRUE(printer.loaded());
  EXPECT_EQ(printer.unavailableReason(), "");

  PrintStatus status = PrintStatus::EndFailed;
  auto job = printer.startJob({.queue = standIn}, "Koraven - letter.txt", status);
  ASSERT_EQ(status, PrintStatus::Ok);
  ASSERT_TRUE(job);
  job->setFont({.face = "Loma", .size = 14});
  job->drawText(720, 720, "\xCA\xC7\xD1\xCA\xB4\xD5");  // "สวัสดี"
  ASSERT_EQ(job->end(), PrintStatus::Ok);
  job.reset();
  EXPECT_NE(pdfText(standIn).find("สวัสดี"), std::string::npos) << pdfText(standIn);
}

// The module's own failure reaches the editor as the type it knows.
TEST(LazyPrinter, AQueueThatIsNotThereThrowsNoPrinterAcrossTheModule) {
  ASSERT_TRUE(kNoPrintServer);
  LazyPrinter printer(BuiltModuleFolder);
  EXPECT_THROW(printer.page({.queue = "Office"}), NoPrinter);
  EXPECT_FALSE(printer.present({.queue = "Office"}));
  EXPECT_TRUE(printer.present(PrintDestination{}));
  EXPECT_EQ(printer.unavailableReason(), "");  // no printer, but printing itself works
}

TEST(LazyPrinter, AModuleThatIsMissingOrNotTheRightOneLeavesNothingToPrintAndSaysWhy) {
  koraven::test::TempFolder folder;
  std::ofstream(folder.path("koraven-printing.so")) << "not a library\n";
  const struct {
    const char* what;
    std::string folder;
    const char* reasonHas;
  } cases[] = {
      {"missing", folder.path("empty"), "No such file"},
      {"not a library", folder.dir().string(), "koraven-printing.so"},
      {"another interface", TestModules + "/stale", "built as koraven-printing 0 of 0.9"},
      {"no entry points", TestModules + "/no-entry", "not a printing module"},
      {"a folder that is not absolute", "build", "the program's folder is not known"},
      {"no folder", "", "the program's folder is not known"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LazyPrinter printer(c.folder, folder.path("printer.pdf"));
    EXPECT_TRUE(printer.queues().empty());
    const std::string reason = printer.unavailableReason();
    EXPECT_NE(reason.find(c.folder + "/koraven-printing.so"), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
    EXPECT_THROW(printer.page(PrintDestination{}), NoPrinter);
    EXPECT_FALSE(printer.present(PrintDestination{}));
    PrintStatus status = PrintStatus::Ok;
    EXPECT_EQ(printer.startJob({.pdfFile = folder.path("out.pdf")}, "Koraven", status), nullptr);
    EXPECT_EQ(status, PrintStatus::StartFailed);
    EXPECT_FALSE(printer.loaded());
    EXPECT_FALSE(koraven::test::fs::exists(folder.path("out.pdf")));
  }
}

// Only the program's folder is looked in: the current folder's module is not loaded in its place.
TEST(LazyPrinter, TheCurrentFolderDoesNotStandInForTheProgramsFolder) {
  koraven::test::TempFolder folder;
  const std::string previous = koraven::test::fs::current_path().string();
  koraven::test::fs::current_path(BuiltModuleFolder);
  LazyPrinter printer(folder.path("empty"));
  EXPECT_TRUE(printer.queues().empty());
  koraven::test::fs::current_path(previous);
  EXPECT_FALSE(printer.unavailableReason().empty());
}

}  // namespace
}  // namespace koraven::platform::qt
