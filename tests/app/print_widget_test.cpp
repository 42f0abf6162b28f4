// Printing from the real editor: the print dialog driven by clicks and keys, and real pages
// printed into a PDF file, read back with the PDF tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/app_fixture.h"
#include "app/picture_button.h"
#include "app/print_dialog.h"
#include "platform/qt/printing/qt_printer.h"
#include "print/check_printer.h"
#include "print/print_run.h"
#include "support/event_count.h"
#include "support/temp_folder.h"
#include "support/wait_deadline.h"

namespace koraven::app {
namespace {

using koraven::test::waitDeadlineMs;

using program::Command;
using test::StartedEditor;

// Starts open() (which shows the modal print dialog and returns once it is closed) and runs
// act in the dialog once it is up. A dialog that act leaves open is closed, so a failure
// cannot hang.
void inPrintDialog(const std::function<void()>& open, const std::function<void(PrintDialog&)>& act) {
  bool acted = false;
  QDeadlineTimer deadline(waitDeadlineMs());
  std::function<void()> poll = [&] {
    auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (!deadline.hasExpired()) QTimer::singleShot(10, poll);
      return;
    }
    acted = true;
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->close();
    }
  };
  QTimer::singleShot(0, poll);
  open();
  EXPECT_TRUE(acted) << "the dialog did not open";
}

template <typename T>
T* child(QWidget& dialog, const char* name) {
  T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Clicks an option button on its circle.
void choose(QWidget& dialog, const char* name) {
  auto* button = child<QRadioButton>(dialog, name);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void typeInto(QWidget& dialog, const char* box, const QString& text) {
  auto* edit = child<QLineEdit>(dialog, box);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

void pageLayout(settings::Settings& s) { test::firstStartPageLayout(s); }

// More lines than a page holds for each n, each reading "pn".
std::string pagesText(int pages) {
  std::string text;
  for (int p = 1; p <= pages; ++p)
    for (int line = 0; line < 40; ++line) text += "p" + std::to_string(p) + "\r\n";
  return text;
}

TEST(PrintDialog, OpensWithAllPagesAndTheRangeBoxesDisabled) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  inPrintDialog([&] { QTest::keyClick(&editor.window(), Qt::Key_P, Qt::ControlModifier); },
                [](PrintDialog& d) {
                  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("印刷"));
                  EXPECT_TRUE(child<QRadioButton>(d, "AllPages")->isChecked());
                  EXPECT_FALSE(child<QLineEdit>(d, "FromPage")->isEnabled());
                  EXPECT_FALSE(child<QLineEdit>(d, "ToPage")->isEnabled());
                  EXPECT_EQ(child<QLineEdit>(d, "Copies")->text(), QStringLiteral("1"));
                  EXPECT_FALSE(child<QLabel>(d, "PageNoLabel")->isVisible());
                  choose(d, "SpecifyPage");
                  EXPECT_TRUE(child<QLineEdit>(d, "FromPage")->isEnabled());
                  EXPECT_TRUE(child<QLabel>(d, "ToPageCaption")->isEnabled());
                  choose(d, "AllPages");
                  EXPECT_FALSE(child<QLineEdit>(d, "FromPage")->isEnabled());
                  QTest::keyClick(&d, Qt::Key_Escape);
                  EXPECT_FALSE(d.isVisible());
                });
  EXPECT_TRUE(editor.printer.jobs.empty());
}

TEST(PrintDialog, PrintsTheChosenPagesAndCopies) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(pagesText(3));
  inPrintDialog([&] { QTest::mouseClick(editor.window().button(program::ToolButton::PrintButton), Qt::LeftButton); },
                [](PrintDialog& d) {
                  choose(d, "SpecifyPage");
                  typeInto(d, "FromPage", QStringLiteral("2"));
                  typeInto(d, "ToPage", QStringLiteral("3"));
                  typeInto(d, "Copies", QStringLiteral("2"));
                  QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton);
                });
  ASSERT_EQ(editor.printer.jobs.size(), 1u);
  const auto& out = *editor.printer.jobs[0];
  EXPECT_EQ(out.pagesEnded, 4);
  ASSERT_EQ(out.pages.size(), 4u);
  // Pages 2 and 3, then the second copy of both.
  auto textOf = [&out](std::size_t page) {
    std::string text;
    for (const auto& d : out.texts(page)) text += d.text;
    return text;
  };
  EXPECT_NE(textOf(0), textOf(1));
  EXPECT_EQ(textOf(0), textOf(2));
  EXPECT_EQ(textOf(1), textOf(3));
  EXPECT_NE(textOf(0).find("Page 2"), std::string::npos);
  EXPECT_NE(textOf(1).find("Page 3"), std::string::npos);
  EXPECT_TRUE(out.ended);
}

TEST(PrintDialog, ARefusedRangeKeepsTheDialogOpenWithTheFocusOnFromPage) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText("text");
  editor.messages.answers.clear();
  inPrintDialog([&] { editor.app->commands().run(Command::FilePrint); },
                [&](PrintDialog& d) {
                  choose(d, "SpecifyPage");
                  typeInto(d, "FromPage", QStringLiteral("3"));
                  typeInto(d, "ToPage", QStringLiteral("2"));
                  QTest::keyClick(child<QLineEdit>(d, "ToPage"), Qt::Key_Return);  // OK is the default
                  ASSERT_EQ(editor.messages.shown.size(), 1u);
                  EXPECT_EQ(editor.messages.shown[0].text, print::InvalidPagesMessage);
                  EXPECT_TRUE(d.isVisible());
                  EXPECT_TRUE(child<QLineEdit>(d, "FromPage")->hasFocus());
                  QTest::mouseClick(child<QPushButton>(d, "CancelButton"), Qt::LeftButton);
                });
  EXPECT_TRUE(editor.printer.jobs.empty());
}

TEST(PrintDialog, CancelDuringTheJobStopsItAndTheDialogCloses) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(pagesText(5));
  inPrintDialog([&] { editor.app->commands().run(Command::FilePrint); },
                [&](PrintDialog& d) {
                  // Cancel is clicked while page 2 is composed, between its lines.
                  editor.system.onProcessEvents = [&] {
                    auto* page = d.findChild<QLabel*>(QStringLiteral("PageNoLabel"));
                    if (page->text() == QString::fromUtf8("ページ: 2")) {
                      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("印刷中"));
                      EXPECT_FALSE(child<QPushButton>(d, "OkButton")->isVisible());
                      child<QPushButton>(d, "CancelButton")->click();
                      editor.system.onProcessEvents = nullptr;
                    }
                  };
                  QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton);
                });
  ASSERT_EQ(editor.printer.jobs.size(), 1u);
  EXPECT_EQ(editor.printer.jobs[0]->pagesEnded, 1);
  EXPECT_TRUE(editor.printer.jobs[0]->ended);
}

using koraven::test::EventCount;

// The percentage changes with every line and the events are let through after every line: the
// label shows the progress while the job runs, but is not painted (and the display waited for)
// nor the dialog laid out again once a line.
TEST(PrintDialog, ThePercentageShowsWhilePrintingWithoutARepaintOrALayoutForEachLine) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  constexpr int Pages = 6;
  editor.edit().setText(pagesText(Pages));
  QString shownOnPage3;
  int paints = -1, layouts = -1;
  inPrintDialog([&] { editor.app->commands().run(Command::FilePrint); },
                [&](PrintDialog& d) {
                  auto* percent = child<QLabel>(d, "PercentLabel");
                  auto* page = child<QLabel>(d, "PageNoLabel");
                  EventCount painted(percent, QEvent::Paint), laidOut(&d, QEvent::LayoutRequest);
                  editor.system.onProcessEvents = [&] {
                    QCoreApplication::processEvents();
                    if (shownOnPage3.isEmpty() && page->text() == QString::fromUtf8("ページ: 3")) shownOnPage3 = percent->text();
                  };
                  QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton);
                  paints = painted.count;
                  layouts = laidOut.count;
                });
  editor.system.onProcessEvents = nullptr;
  ASSERT_EQ(editor.printer.jobs.size(), 1u);
  EXPECT_GE(editor.printer.jobs[0]->pagesEnded, 3);
  EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^\\d+% 完了$")).match(shownOnPage3).hasMatch()) << shownOnPage3.toStdString();
  EXPECT_GE(paints, 1);
  EXPECT_LT(paints * 4, Pages * 40) << paints << " paints";
  EXPECT_LT(layouts * 4, Pages * 40) << layouts << " layouts";
}

TEST(PrintDialog, WhilePrintingCancelIsCentredAndTheFileIsNamedAsTheCaptionNamesIt) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(pagesText(2));
  editor.app->document().setFileName("/home/user/Notes/long.txt");
  bool seen = false;
  inPrintDialog([&] { editor.app->commands().run(Command::FilePrint); },
                [&](PrintDialog& d) {
                  editor.system.onProcessEvents = [&] {
                    auto* page = d.findChild<QLabel*>(QStringLiteral("PageNoLabel"));
                    if (seen || page->text() != QString::fromUtf8("ページ: 2")) return;
                    seen = true;
                    auto* cancel = child<QPushButton>(d, "CancelButton");
                    ASSERT_TRUE(cancel->isVisible());
                    const QRect place = cancel->geometry();
                    EXPECT_LE(std::abs(place.center().x() - d.width() / 2), 1) << place.x() << " " << d.width();
                    // At the top, above the progress labels.
                    EXPECT_LT(place.bottom(), child<QLabel>(d, "FileNameLabel")->y());
                    EXPECT_LE(place.top(), 12);
                    EXPECT_EQ(child<QLabel>(d, "FileNameLabel")->text(), QStringLiteral("LONG.TXT"));
                  };
                  QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton);
                });
  editor.system.onProcessEvents = nullptr;
  EXPECT_TRUE(seen);
  // The path keeps its case.
  EXPECT_EQ(editor.app->document().fileName(), "/home/user/Notes/long.txt");
  ASSERT_EQ(editor.printer.jobs.size(), 1u);
  EXPECT_EQ(editor.printer.jobs[0]->pagesEnded, 2);
}

// A settings file without the spacings reads them as 1 and says so in the file: lines print
// below each other, not all over the first.
TEST(PrintDialog, ASettingsFileWithoutSpacingsPrintsEachLineBelowTheOneBefore) {
  std::string ini = test::QuietIni;
  for (const std::string key : {"LineSpace=1\r\n", "ParagraphSpace=1\r\n"}) {
    ASSERT_NE(ini.find(key), std::string::npos);
    ini.erase(ini.find(key), key.size());
  }
  StartedEditor editor(ini);
  EXPECT_EQ(editor.app->settings().lineSpace, 1);
  EXPECT_EQ(editor.app->settings().paragraphSpace, 1);
  EXPECT_NE(editor.profile.text.find("LineSpace=1\r\n"), std::string::npos) << editor.profile.text;
  EXPECT_NE(editor.profile.text.find("ParagraphSpace=1\r\n"), std::string::npos);
  editor.edit().setText("one\r\ntwo which wraps " + std::string(200, 'w') + "\r\nline three");
  inPrintDialog([&] { editor.app->commands().run(Command::FilePrint); },
                [](PrintDialog& d) { QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton); });
  ASSERT_EQ(editor.printer.jobs.size(), 1u);
  // The first cell of each line (at the text area's left edge), top to bottom.
  const auto cells = editor.printer.jobs[0]->texts(0);
  ASSERT_FALSE(cells.empty());
  const double left = cells[0].x;
  std::vector<std::pair<double, std::string>> lineStarts;
  for (const auto& d : cells)
    if (d.x == left && d.text.size() == 1) lineStarts.emplace_back(d.y, d.text);
  ASSERT_GE(lineStarts.size(), 4u);
  EXPECT_EQ(lineStarts[0].second, "o");
  EXPECT_EQ(lineStarts[1].second, "t");
  EXPECT_EQ(lineStarts.back().second, "l");
  for (std::size_t i = 1; i < lineStarts.size(); ++i) EXPECT_GT(lineStarts[i].first, lineStarts[i - 1].first) << i;
}

// pdftotext's text of one page as a reader of the PDF gets it.
std::string pageUtf8(const std::string& pdf, int page) {
  const std::string command = "pdftotext -enc UTF-8 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                              " '" + pdf + "' -";
  std::string utf8;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) utf8.append(buffer, n);
    pclose(pipe);
  }
  return utf8;
}

// The same in NFC without white space.
std::string pageText(const std::string& pdf, int page) {
  QString text = QString::fromStdString(pageUtf8(pdf, page)).normalized(QString::NormalizationForm_C);
  text.removeIf([](QChar c) { return c.isSpace(); });
  return text.toStdString();
}

int pdfPages(const std::string& pdf) {
  const std::string command = "pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'";
  int pages = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%d", &pages) != 1) pages = -1;
    pclose(pipe);
  }
  return pages;
}

// The editor on fake services but a real printer: the print system's (none answers in these
// tests) or, with a stand-in file, one printer that prints into that PDF file.
struct PdfEditor {
  explicit PdfEditor(const std::string& standIn) : printer(standIn) {
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/koraven-test-cups.sock"));
    app.start("");
    app.window().activateWindow();
    QApplication::setActiveWindow(&app.window());
    app.window().editArea()->setFocus();
    QTest::qWait(0);
  }
  platform::fake::FakeServices fakes{test::QuietIni};
  platform::qt::QtPrinter printer;
  platform::Platform services{.profile = fakes.profile,
                              .messages = fakes.messages,
                              .dialogs = fakes.dialogs,
                              .fonts = fakes.fonts,
                              .help = fakes.help,
                              .system = fakes.system,
                              .keys = fakes.keys,
                              .clipboard = fakes.clipboard,
                              .printer = printer,
                              .files = fakes.files,
                              .desktop = fakes.desktop,
                              .clock = fakes.clock,
                              .timers = fakes.timers};
  koraven::test::TempFolder state;
  EditorApp app{services, "/nonexistent-program-dir", state.path("koraven")};
};

TEST(PrintToPdf, RealPagesCarryTheThaiTextTheHeaderAndTheFooter) {
  koraven::test::TempFolder folder;
  const std::string pdf = folder.path("out.pdf");
  PdfEditor editor(pdf);
  EditorApp& app = editor.app;
  auto& fakes = editor.fakes;
  pageLayout(app.settings());
  app.document().setFileName(folder.path("Thai Letter.TXT"));
  // "ภาษาไทย สวัสดี" and "น้ำ" (a tone mark and SARA AM), then enough lines for a second page.
  std::string text = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \xCA\xC7\xD1\xCA\xB4\xD5\r\n\xB9\xE9\xD3\r\n";
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i + 1) + "\r\n";
  text += "THE END";
  app.window().editArea()->setText(text);

  inPrintDialog([&] { app.commands().run(Command::FilePrint); },
                [](PrintDialog& d) { QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton); });
  ASSERT_TRUE(fakes.messages.shown.empty()) << fakes.messages.shown[0].text;
  const int pages = pdfPages(pdf);
  ASSERT_GE(pages, 2);
  const std::string first = pageText(pdf, 1);
  EXPECT_NE(first.find("ภาษาไทยสวัสดี"), std::string::npos) << first;
  EXPECT_NE(first.find("น้ำ"), std::string::npos) << first;
  EXPECT_NE(first.find("thailetter.txt"), std::string::npos) << first;  // the header "&f"
  EXPECT_NE(first.find("Page1"), std::string::npos) << first;
  EXPECT_NE(first.find("line1"), std::string::npos);
  const std::string last = pageText(pdf, pages);
  EXPECT_NE(last.find("THEEND"), std::string::npos) << last;
  EXPECT_NE(last.find("Page" + std::to_string(pages)), std::string::npos) << last;
  EXPECT_EQ(last.find("line1l"), std::string::npos);
}

// The file's name is printed whole, whatever its characters: Thai, Japanese, accented Latin
// (upper case for &F, lower case for &f), and a backslash, which is part of a name here.
TEST(PrintToPdf, TheHeaderAndFooterPrintEveryCharacterOfTheFileName) {
  koraven::test::TempFolder folder;
  const std::string pdf = folder.path("out.pdf");
  PdfEditor editor(pdf);
  pageLayout(editor.app.settings());
  editor.app.settings().headerText = "[&f]";
  editor.app.settings().footerText = "\xE0\xC5\xA2 &p <&F>";  // "เลข" (number) before the page number
  editor.app.document().setFileName(folder.path("ไทย 日本 Été\\a.txt"));
  editor.app.window().editArea()->setText("body");
  inPrintDialog([&] { editor.app.commands().run(Command::FilePrint); },
                [](PrintDialog& d) { QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton); });
  ASSERT_TRUE(editor.fakes.messages.shown.empty()) << editor.fakes.messages.shown[0].text;
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string page = pageText(pdf, 1);
  EXPECT_NE(page.find("[ไทย日本été\\a.txt]"), std::string::npos) << page;
  EXPECT_NE(page.find("เลข1<ไทย日本ÉTÉ\\A.TXT>"), std::string::npos) << page;
  EXPECT_NE(page.find("body"), std::string::npos) << page;
}

// A machine without a printer: Ctrl+P says so and offers the PDF file; Yes opens the dialog with
// it chosen, OK asks for the file's name, and the PDF is written there with the document's text.
TEST(PrintToPdf, WithoutAPrinterTheDialogPrintsIntoThePdfFileNamedInSaveAs) {
  koraven::test::TempFolder folder;
  PdfEditor editor("");
  auto& fakes = editor.fakes;
  pageLayout(editor.app.settings());
  editor.app.document().setFileName(folder.path("letter.txt"));
  editor.app.window().editArea()->setText("\xCA\xC7\xD1\xCA\xB4\xD5 \xBB\xE8\xD2\xE4\xC1\xE9");  // "สวัสดี ป่าไม้"
  fakes.messages.answers = {platform::mb::IdYes};
  const std::string pdf = folder.path("chosen.pdf");
  fakes.dialogs.fileAnswers = {platform::FileDialogResult{pdf, 1}};
  inPrintDialog([&] { QTest::keyClick(&editor.app.window(), Qt::Key_P, Qt::ControlModifier); },
                [](PrintDialog& d) {
                  auto* printer = child<QComboBox>(d, "PrinterCombo");
                  ASSERT_EQ(printer->count(), 1);
                  EXPECT_EQ(printer->currentText(), QString::fromUtf8("PDF ファイル"));
                  QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton);
                });
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_EQ(fakes.messages.shown[0].text, print::NoPrinterPdfMessage);
  ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(fakes.dialogs.fileRequests[0].fileName, folder.path("letter.pdf"));
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string page = pageText(pdf, 1);
  EXPECT_NE(page.find("สวัสดีป่าไม้"), std::string::npos) << page;
  EXPECT_NE(page.find("letter.txt"), std::string::npos) << page;
}

// With a printer, the PDF file is chosen in the list by its keys; Save As cancelled returns to
// the dialog, and the printer prints nothing.
TEST(PrintToPdf, ThePdfFileIsChosenBesideThePrinterWithTheKeyboard) {
  koraven::test::TempFolder folder;
  const std::string standIn = folder.path("printer.pdf");
  PdfEditor editor(standIn);
  auto& fakes = editor.fakes;
  pageLayout(editor.app.settings());
  editor.app.window().editArea()->setText("body");
  const std::string pdf = folder.path("file.pdf");
  fakes.dialogs.fileAnswers = {std::nullopt, platform::FileDialogResult{pdf, 1}};
  inPrintDialog([&] { editor.app.commands().run(Command::FilePrint); },
                [&](PrintDialog& d) {
                  auto* printer = child<QComboBox>(d, "PrinterCombo");
                  ASSERT_EQ(printer->count(), 2);
                  EXPECT_EQ(printer->itemText(0).toStdString(), standIn);
                  EXPECT_EQ(printer->currentIndex(), 0);
                  QTest::keyClick(&d, Qt::Key_N, Qt::AltModifier);  // プリンタ(&N)
                  ASSERT_TRUE(printer->hasFocus());
                  QTest::keyClick(printer, Qt::Key_Down);
                  EXPECT_EQ(printer->currentText(), QString::fromUtf8("PDF ファイル"));
                  QTest::keyClick(printer, Qt::Key_Return);  // OK is the default
                  EXPECT_TRUE(d.isVisible());
                  EXPECT_TRUE(child<QPushButton>(d, "OkButton")->isVisible());
                  QTest::mouseClick(child<QPushButton>(d, "OkButton"), Qt::LeftButton);
                });
  EXPECT_EQ(fakes.dialogs.fileRequests.size(), 2u);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(standIn)));
  ASSERT_EQ(pdfPages(pdf), 1);
  EXPECT_NE(pageText(pdf, 1).find("body"), std::string::npos);
}

}  // namespace
}  // namespace koraven::app
