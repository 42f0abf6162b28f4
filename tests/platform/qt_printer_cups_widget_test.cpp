// The printer on a real print server of the test's own: its reachable area is the printer's own,
// the whole sheet for a queue whose description says so, less its strips for one that has them.
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtGlobal>

#include "platform/qt/printing/qt_printer.h"
#include "support/wait_deadline.h"

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

constexpr double TwipsPerPoint = 20;
const char* const PdfQueueDescription = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

bool writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Runs a CUPS client tool against the private server; true when it succeeded.
bool runTool(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(waitDeadlineMs(2))) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  if (output) *output = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A print server in a folder of its own, listening on a socket there: the machine's own server,
// if any, is neither seen nor changed. Two queues of the PDF driver: "Edge" as its description
// comes (A4 reachable to the edge), "Strips" with the reachable area cut by 18 pt at the sides
// and 36 pt at the top and bottom.
class PrivatePrintServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir(QStringLiteral("/tmp/koraven-cups-XXXXXX"));
    server_ = new QProcess;
    failure_ = start();
  }
  static void TearDownTestSuite() {
    if (server_->state() != QProcess::NotRunning) {
      server_->terminate();
      if (!server_->waitForFinished(waitDeadlineMs())) server_->kill();
      server_->waitForFinished();
    }
    delete server_;
    delete folder_;
  }
  void SetUp() override { ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString(); }

  static bool makeDefault(const QString& queue) { return runTool("lpadmin", {"-d", queue}); }

 private:
  static QString start() {
    if (!folder_->isValid()) return "no folder for the print server";
    if (!QFile::exists(PdfQueueDescription)) return QString("no %1").arg(PdfQueueDescription);
    const QString d = folder_->path();
    for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
      if (!QDir(d).mkpath(sub)) return "cannot make the server's folders";
    const QByteArray root = d.toUtf8();
    const QString socket = d + "/socket";
    if (!writeFile(d + "/cupsd.conf", "Listen " + socket.toUtf8() +
                                          "\nLogLevel warn\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"))
      return "cannot write cupsd.conf";
    // The server runs as whoever runs the tests: its administrators are that user's group, and
    // the queues print into /dev/null, since the PDF back end runs for root only.
    const ::group* ours = ::getgrgid(::getegid());
    const QByteArray group = ours ? QByteArray(ours->gr_name) : QByteArray("root");
    if (!writeFile(d + "/cups-files.conf", "ServerRoot " + root + "\nSystemGroup " + group + "\nFileDevice Yes\nRequestRoot " + root + "/spool\nCacheDir " + root +
                                               "/cache\nStateDir " + root + "/state\nTempDir " + root +
                                               "/tmp\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
                                               "/log/access_log\nPageLog " + root +
                                               "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"))
      return "cannot write cups-files.conf";
    QFile description(PdfQueueDescription);
    if (!description.open(QIODevice::ReadOnly)) return "cannot read the PDF queue's description";
    QByteArray strips = description.readAll();
    strips.replace("*ImageableArea A4/A4: \"0 0 595 842\"", "*ImageableArea A4/A4: \"18 36 577 806\"");
    if (!writeFile(d + "/strips.ppd", strips)) return "cannot write strips.ppd";

    qputenv("CUPS_SERVER", socket.toUtf8());
    server_->start("/usr/sbin/cupsd", {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!server_->waitForStarted(waitDeadlineMs())) return "cupsd did not start";
    QDeadlineTimer deadline(waitDeadlineMs(3));
    QByteArray answer;
    while (!(runTool("lpstat", {"-r"}, &answer) && answer.startsWith("scheduler is running"))) {
      if (deadline.hasExpired() || server_->state() == QProcess::NotRunning) return "cupsd does not answer";
      QThread::msleep(20);
    }
    if (!runTool("lpadmin", {"-p", "Edge", "-E", "-v", "file:///dev/null", "-P", PdfQueueDescription}) ||
        !runTool("lpadmin", {"-p", "Strips", "-E", "-v", "file:///dev/null", "-P", d + "/strips.ppd"}))
      return "lpadmin could not add the queues";
    return {};
  }

  static inline QTemporaryDir* folder_ = nullptr;
  static inline QProcess* server_ = nullptr;
  static inline QString failure_;
};

TEST_F(PrivatePrintServer, AQueueReachingTheWholeSheetHasNoUnreachableStrip) {
  ASSERT_TRUE(makeDefault("Edge"));
  QtPrinter printer;
  ASSERT_FALSE(printer.queues().empty());
  EXPECT_EQ(printer.queues().front(), "Edge");  // the default first
  const PrinterPage page = printer.page({.queue = "Edge"});
  EXPECT_NEAR(page.paperWidth, 595 * TwipsPerPoint, 20);
  EXPECT_NEAR(page.paperHeight, 842 * TwipsPerPoint, 20);
  EXPECT_NEAR(page.drawableWidth, page.paperWidth, 1);
  EXPECT_NEAR(page.drawableHeight, page.paperHeight, 1);
}

TEST_F(PrivatePrintServer, AQueueWithStripsReachesTheAreaItsDescriptionGives) {
  ASSERT_TRUE(makeDefault("Strips"));
  QtPrinter printer;
  EXPECT_EQ(printer.queues().front(), "Strips");
  const PrinterPage page = printer.page({.queue = "Strips"});
  EXPECT_NEAR(page.paperWidth - page.drawableWidth, 2 * 18 * TwipsPerPoint, 20);
  EXPECT_NEAR(page.paperHeight - page.drawableHeight, 2 * 36 * TwipsPerPoint, 20);
}

}  // namespace
}  // namespace koraven::platform::qt
